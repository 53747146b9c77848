/*
 * Builds a random but seeded contest and writes it out twice: once as one Cabrillo-style log per
 * sending station, and once as a CSV giving the verdict each logged QSO line deserves.
 * Simulator::run goes through its steps in a fixed order: stations, then QSOs sorted by minute,
 * then the two sides of each QSO with their copying errors, then the logs, then the truth file.
 * The log writer numbers each side's line, and the truth file reads those numbers. Every draw
 * comes from one mt19937_64 seeded from ContestSimulation, so the same settings give the same
 * files. Stations below s_.stations are regular; the rest are casual, make a few QSOs and never
 * send a log.
 */
#include "tests/support/simulated_contest.h"

#include "facts/section_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace stats::test {
namespace {

namespace fs = std::filesystem;

// 07:00 UTC on Sunday 3 March 2024, in minutes of the day; the part lasts four hours.
constexpr int kStart = 7 * 60;
constexpr int kEnd = 11 * 60;
constexpr std::string_view kDate = "2024-03-03";

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // The bound must be above zero; the result lies in 0..bound-1.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }
    // The top 53 bits scaled by 2^-53 give a double in [0, 1), so p = 0 is never true and p = 1 is
    // always true.
    bool chance(double p) { return static_cast<double>(engine_() >> 11) * 0x1.0p-53 < p; }
    char letter() { return static_cast<char>('A' + below(26)); }

  private:
    std::mt19937_64 engine_;
};

// A station is regular or casual only by its index. Its serial counts up by one per QSO in
// logSides.
struct Station {
    std::string call;
    bool belgian = false;
    bool qrp = false;
    bool sends = true;   // sends its log
    std::string section; // Belgian stations
    int clockOffset = 0; // minutes added to every time it logs
    int serial = 0;      // the last serial it sent
};

// One side of a QSO as its station logs it.
struct Side {
    std::size_t station = 0;
    std::size_t partner = 0;
    std::size_t qso = 0; // the QSO both sides share
    int minute = 0;      // as logged
    std::string call;    // as logged
    int sentSerial = 0;
    int receivedSerial = 0;
    std::string receivedSection;
    bool logged = true;
    std::size_t line = 0;
};

struct Qso {
    std::size_t a = 0;
    std::size_t b = 0;
    int minute = 0;
    // sides holds the positions in sides_ of a's entry and b's entry, so writeTruth can reach the
    // other side of a QSO.
    std::array<std::size_t, 2> sides{}; // into the list of sides: a's, then b's
};

class Simulator {
  public:
    explicit Simulator(const ContestSimulation& s) : s_(s), random_(s.seed) {}

    // The steps must run in this order, and only once per Simulator, because each step adds to the
    // lists the next one reads.
    SimulatedContest run(const fs::path& logs, const fs::path& truth) {
        makeStations();
        makeQsos();
        logSides();
        SimulatedContest written = writeLogs(logs);
        writeTruth(truth);
        return written;
    }

  private:
    // A call is a prefix, a digit from 1 to 9 and two or three letters, for example "ON" + '4' +
    // "ABC". The loop draws again until calls_ shows the call is new.
    std::string newCall(bool belgian) {
        static constexpr std::array<std::string_view, 14> kForeign = {
            "DL", "PA", "F", "G", "OK", "SP", "I", "OE", "EA", "LY", "OZ", "SM", "HA", "YO"};
        for (;;) {
            std::string call =
                belgian ? std::string("ON") : std::string(kForeign[random_.below(kForeign.size())]);
            call += static_cast<char>('1' + random_.below(9));
            const std::size_t letters = 2 + random_.below(2);
            for (std::size_t i = 0; i < letters; ++i) {
                call += random_.letter();
            }
            if (calls_.insert(call).second) {
                return call;
            }
        }
    }

    void makeStations() {
        const std::size_t total = s_.stations + s_.casualStations;
        // Indices from s_.stations up are casual and never send a log. Only Belgian stations can
        // be QRP or have a section, which is drawn from the first kThreeLetterSectionCount table
        // entries.
        for (std::size_t i = 0; i < total; ++i) {
            Station station;
            const bool casual = i >= s_.stations;
            station.belgian = !random_.chance(s_.foreignShare);
            station.call = newCall(station.belgian);
            station.sends = !casual && !random_.chance(s_.silentShare);
            station.qrp = station.belgian && random_.chance(s_.qrpShare);
            if (station.belgian) {
                // Any section but UBA, which only the national stations send.
                do {
                    station.section = SectionTable[random_.below(kThreeLetterSectionCount)];
                } while (station.section == "UBA");
            }
            if (random_.chance(s_.clockOffsetShare)) {
                // Most clocks drift by minutes; a few are set wrong by a quarter of an hour or so.
                const int size = random_.chance(0.9) ? 1 + static_cast<int>(random_.below(3))
                                                     : 10 + static_cast<int>(random_.below(20));
                station.clockOffset = random_.chance(0.5) ? size : -size;
            }
            stations_.push_back(std::move(station));
        }
    }

    int randomMinute() {
        // Outside the contest hours the minute is one of the five before kStart (06:55 to 06:59)
        // or one of the five from kEnd on. Inside, it falls in [kStart, kEnd).
        if (random_.chance(s_.outsideHoursShare)) {
            return random_.chance(0.5) ? kStart - 1 - static_cast<int>(random_.below(5))
                                       : kEnd + static_cast<int>(random_.below(5));
        }
        return kStart + static_cast<int>(random_.below(kEnd - kStart));
    }

    // A partner for a: anyone for a Belgian station; a Belgian one for a foreign station, but
    // for a few of its QSOs.
    std::size_t partnerFor(std::size_t a) {
        // Partners come only from the regular stations. There must be at least one other station
        // to draw, and a Belgian one for a foreign station's Belgian-only draw, or the loop never
        // ends.
        const bool belgianOnly = !stations_[a].belgian && !random_.chance(s_.foreignPairShare);
        for (;;) {
            const std::size_t b = random_.below(s_.stations);
            if (b != a && (!belgianOnly || stations_[b].belgian)) {
                return b;
            }
        }
    }

    void addQso(std::size_t a, std::size_t b, int minute) {
        Qso qso{a, b, minute, {}};
        qsos_.push_back(qso);
    }

    void makeQsos() {
        // Each QSO counts for both of its stations, hence the halving: 100 stations at 20 QSOs
        // each give 1000 QSOs. Repeat QSOs count toward this total as well.
        const std::size_t pairs = s_.stations * s_.qsosPerStation / 2;
        std::unordered_set<std::uint64_t> worked;
        while (qsos_.size() < pairs) {
            const std::size_t a = random_.below(s_.stations);
            const std::size_t b = partnerFor(a);
            // Packing the smaller index above the larger makes (a, b) and (b, a) one key, so each
            // pair is drawn only once. The indices must fit in 32 bits.
            const std::uint64_t key = std::uint64_t{std::min(a, b)} << 32 | std::max(a, b);
            if (!worked.insert(key).second) {
                continue;
            }
            const int minute = randomMinute();
            addQso(a, b, minute);
            if (random_.chance(s_.dupeShare) && minute < kEnd - 20) {
                // The repeat falls between minute + 10 and kEnd - 6. For example, minute 600 gives
                // a draw below 45, so the repeat lands at 610 to 654.
                addQso(a, b, minute + 10 + static_cast<int>(random_.below(kEnd - minute - 15)));
            }
        }
        // Casual stations call two or three stations each.
        for (std::size_t c = s_.stations; c < stations_.size(); ++c) {
            for (std::size_t n = 2 + random_.below(2); n > 0; --n) {
                std::size_t b = random_.below(s_.stations);
                // The partner is drawn again while both stations are foreign. These QSOs skip the
                // worked set, so a casual station may call the same partner twice.
                while (!stations_[b].belgian && !stations_[c].belgian) {
                    b = random_.below(s_.stations);
                }
                addQso(c, b, kStart + static_cast<int>(random_.below(kEnd - kStart)));
            }
        }
        // Sorting by minute makes the serials handed out in logSides rise with time. A stable sort
        // keeps the drawing order among equal minutes, so one seed always gives one order.
        std::stable_sort(qsos_.begin(), qsos_.end(),
                         [](const Qso& x, const Qso& y) { return x.minute < y.minute; });
    }

    std::string miscopiedCall(const std::string& call) {
        // One character of the area digit or the suffix: the country stays the same.
        const std::size_t digit = call.find_first_of("0123456789");
        // Only the area digit or a later character changes, so the prefix, and with it the
        // country, stays. Every call from newCall has a digit.
        const std::size_t at = digit + random_.below(call.size() - digit);
        std::string copy = call;
        while (copy == call) {
            copy = call;
            copy[at] = at == digit ? static_cast<char>('1' + random_.below(9)) : random_.letter();
        }
        return copy;
    }

    static std::string sectionOtherThan(const std::string& section, Random& random) {
        for (;;) {
            // UBA is excluded here as in makeStations, so a miscopied section never becomes UBA.
            const std::string_view other = SectionTable[random.below(kThreeLetterSectionCount)];
            if (other != section && other != "UBA") {
                return std::string(other);
            }
        }
    }

    int miscopiedSerial(int serial) {
        for (;;) {
            char text[8];
            std::snprintf(text, sizeof text, "%03d", serial);
            // One of the three digits is replaced, for example 12 → "012" → "092" → 92. The loop
            // rejects copies that are unchanged or zero.
            text[random_.below(3)] = static_cast<char>('0' + random_.below(10));
            const int copy = std::atoi(text);
            if (copy != serial && copy > 0) {
                return copy;
            }
        }
    }

    void logSides() {
        for (std::size_t q = 0; q < qsos_.size(); ++q) {
            Qso& qso = qsos_[q];
            const int missingSide =
                random_.chance(s_.missingError) ? static_cast<int>(random_.below(2)) : -1;
            // Each station's serial is raised before use, so its first QSO sends 1. The side at
            // index 1 - side receives the other station's serial.
            std::array<int, 2> serials = {++stations_[qso.a].serial, ++stations_[qso.b].serial};
            for (int side = 0; side < 2; ++side) {
                const std::size_t own = side == 0 ? qso.a : qso.b;
                const std::size_t other = side == 0 ? qso.b : qso.a;
                Side entry;
                entry.station = own;
                entry.partner = other;
                entry.qso = q;
                entry.logged = side != missingSide;
                // The logged minute carries the station's own clock offset, while the QSO keeps
                // the true minute that writeTruth judges.
                entry.minute = qso.minute + stations_[own].clockOffset;
                entry.sentSerial = serials[static_cast<std::size_t>(side)];
                const Station& them = stations_[other];
                entry.call = random_.chance(s_.callError) ? miscopiedCall(them.call) : them.call;
                const int sent = serials[static_cast<std::size_t>(1 - side)];
                entry.receivedSerial =
                    random_.chance(s_.serialError) ? miscopiedSerial(sent) : sent;
                if (them.belgian) {
                    entry.receivedSection = random_.chance(s_.sectionError)
                                                ? sectionOtherThan(them.section, random_)
                                                : them.section;
                }
                qso.sides[static_cast<std::size_t>(side)] = sides_.size();
                sides_.push_back(std::move(entry));
            }
        }
    }

    static std::string fileName(const std::string& call) {
        std::string name = call;
        // A '/' in a call would otherwise become a folder separator in the file name.
        std::replace(name.begin(), name.end(), '/', '-');
        return name + ".log";
    }

    SimulatedContest writeLogs(const fs::path& folder) {
        fs::create_directories(folder);
        std::vector<std::vector<std::size_t>> byStation(stations_.size());
        for (std::size_t i = 0; i < sides_.size(); ++i) {
            if (sides_[i].logged) {
                byStation[sides_[i].station].push_back(i);
            }
        }
        SimulatedContest written;
        for (std::size_t s = 0; s < stations_.size(); ++s) {
            const Station& station = stations_[s];
            if (!station.sends) {
                continue;
            }
            std::string text =
                "START-OF-LOG: 3.0\nCONTEST: UBA-SPRING-CW\nCALLSIGN: " + station.call +
                "\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: 80M\n"
                "CATEGORY-MODE: CW\nCATEGORY-POWER: " +
                (station.qrp ? "QRP" : "LOW") +
                "\nLOCATION: " + (station.belgian ? station.section : "DX") +
                "\nCREATED-BY: ubaspring contest simulation\n";
            std::size_t line = 9;
            for (const std::size_t i : byStation[s]) {
                Side& side = sides_[i];
                side.line = ++line;
                const Station& them = stations_[side.partner];
                // Minutes wrap into 0..1439, so a logged minute of -3 is written as 2357 on the
                // same date.
                const int minute = ((side.minute % 1440) + 1440) % 1440;
                char sent[16];
                std::snprintf(sent, sizeof sent, "%03d", side.sentSerial);
                char received[16];
                std::snprintf(received, sizeof received, "%03d", side.receivedSerial);
                char qso[160];
                std::snprintf(qso, sizeof qso,
                              "QSO:  %4d CW %s %02d%02d %-13s 599 %-3s %-3s %-13s 599 %-3s %-3s\n",
                              3510 + static_cast<int>(side.qso % 40), std::string(kDate).c_str(),
                              minute / 60, minute % 60, station.call.c_str(), sent,
                              station.belgian ? station.section.c_str() : "", side.call.c_str(),
                              received, them.belgian ? side.receivedSection.c_str() : "");
                text += qso;
                ++written.qsoLines;
            }
            text += "END-OF-LOG:\n";
            std::ofstream(folder / fileName(station.call), std::ios::binary) << text;
            written.bytes += text.size();
            ++written.logs;
        }
        return written;
    }

    // The verdict each logged side deserves, by the definitions of the verdicts applied to what
    // really happened.
    void writeTruth(const fs::path& path) {
        // senderOf lists the calls that have a log. loggedBy maps each call as written to the
        // sending stations whose logs contain it.
        std::unordered_map<std::string, std::size_t> senderOf;
        std::unordered_map<std::string, std::unordered_set<std::size_t>> loggedBy;
        for (std::size_t s = 0; s < stations_.size(); ++s) {
            if (stations_[s].sends) {
                senderOf[stations_[s].call] = s;
            }
        }
        for (const Side& side : sides_) {
            if (side.logged && stations_[side.station].sends) {
                loggedBy[side.call].insert(side.station);
            }
        }
        // loggedElsewhere is true when some sending station other than this side's own has logged
        // the same call.
        const auto loggedElsewhere = [&](const Side& side) {
            const auto found = loggedBy.find(side.call);
            return found != loggedBy.end() &&
                   std::any_of(found->second.begin(), found->second.end(),
                               [&](std::size_t s) { return s != side.station; });
        };
        std::string text = "entrant,line,call,verdict,correct\n";
        std::vector<std::vector<std::size_t>> byStation(stations_.size());
        for (std::size_t i = 0; i < sides_.size(); ++i) {
            if (sides_[i].logged && stations_[sides_[i].station].sends) {
                byStation[sides_[i].station].push_back(i);
            }
        }
        for (std::size_t s = 0; s < stations_.size(); ++s) {
            // worked gathers the calls this station has logged so far, in log order. The second
            // QSO with the same call is the dupe.
            std::set<std::string> worked;
            for (const std::size_t i : byStation[s]) {
                const Side& side = sides_[i];
                const Station& own = stations_[side.station];
                const Station& them = stations_[side.partner];
                const Qso& qso = qsos_[side.qso];
                const Side& other = sides_[qso.sides[qso.a == side.station ? 1 : 0]];
                const bool partnerLogged = them.sends && other.logged;
                const bool copiedCall = side.call == them.call;
                std::string verdict = "good";
                std::string correct;
                // The checks go in order and the first match wins. Hours are judged by the true
                // minute, so a drifting clock never moves a QSO in or out of the contest.
                if (qso.minute < kStart || qso.minute >= kEnd) {
                    verdict = "outside-hours";
                } else if (!copiedCall && partnerLogged) {
                    verdict = "busted-call";
                    correct = them.call;
                } else if (!own.belgian && !them.belgian) {
                    verdict = "not-counted";
                } else if (!worked.insert(side.call).second) {
                    verdict = "dupe";
                } else if (!copiedCall) {
                    // A miscopied call that matches no partner log is nil when it belongs to a
                    // sender, good when another sender also logged it, and unique otherwise.
                    verdict = senderOf.count(side.call) > 0 ? "nil"
                              : loggedElsewhere(side)       ? "good"
                                                            : "unique";
                } else if (them.sends && !other.logged) {
                    verdict = "nil";
                } else if (them.sends) {
                    // The exchange is right when the serial matches what the partner sent and, for
                    // a Belgian partner, the section matches too. Otherwise correct reads, for
                    // example, "007 LGE".
                    const bool right = side.receivedSerial == other.sentSerial &&
                                       (!them.belgian || side.receivedSection == them.section);
                    if (!right) {
                        verdict = "busted-exchange";
                        char serial[16];
                        std::snprintf(serial, sizeof serial, "%03d", other.sentSerial);
                        correct = std::string(serial) + (them.belgian ? " " + them.section : "");
                    }
                } else if (!loggedElsewhere(side)) {
                    verdict = "unique";
                }
                text += own.call + "," + std::to_string(side.line) + "," + side.call + "," +
                        verdict + "," + correct + "\n";
            }
        }
        std::ofstream(path, std::ios::binary) << text;
    }

    const ContestSimulation& s_;
    Random random_;
    std::vector<Station> stations_;
    std::unordered_set<std::string> calls_;
    std::vector<Qso> qsos_;
    std::vector<Side> sides_;
};

} // namespace

SimulatedContest simulateContest(const ContestSimulation& simulation, const fs::path& logs,
                                 const fs::path& truth) {
    // The same ContestSimulation gives the same files, since the unordered containers are used
    // only for lookups and an any_of whose result does not depend on their order.
    return Simulator(simulation).run(logs, truth);
}

} // namespace stats::test
