/*
 * Drives the plug-in's exports the way a host does, each contest in a temporary folder of its own.
 * Construction makes that folder with its Plugins subfolder, loads the library, installs dialog
 * and message handlers, enters the folder and resets the contest. FilledContest adds the first
 * QSOs of the generated log and draws 1024 more that continue it. It computes its call checks and
 * err.txt findings once and caches them. The current directory is process-wide, so ContestShelf
 * re-enters a contest's folder whenever it is handed out.
 */
#include "bench/bench_contest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace stats::bench {
namespace {

// Gives every dialog the answer 1 without showing anything; swallow drops every message.
int confirm(void*, StatsDialog*) {
    return 1;
}
void swallow(void*, const char*, const char*) {}

// mkdtemp replaces the XXXXXX inside pattern, so pattern becomes the path of the new folder.
std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stats-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    std::filesystem::create_directory(std::filesystem::path(pattern) / "Plugins");
    return pattern;
}

} // namespace

// folder_ is declared before plugin_, so the folder exists when the library is loaded from it. The
// handlers are installed before reset, because a Cabrillo reset opens a dialog.
BenchContest::BenchContest(bool cabrillo)
    : cabrillo_(cabrillo), folder_(makeFolder()),
      plugin_(std::make_unique<test::PluginLibrary>(folder_)) {
    // STATS_BENCH_RULES=2024 works every contest by the published rules of 2024.
    if (const char* rules = std::getenv("STATS_BENCH_RULES"); rules != nullptr) {
        // Writes the settings file with CRLF line ends, before the first reset reads the rules.
        std::ofstream(folder_ / "Plugins" / "UBA_Spring.ini", std::ios::binary)
            << "[Settings]\r\nRules=" << rules << "\r\n";
    }
    plugin_->SetDialogHandler(confirm, nullptr);
    plugin_->SetMessageHandler(swallow, nullptr);
    enter();
    reset();
}

// Unloads the library before deleting its folder. It also moves the current directory out of that
// folder, so the process is not left in a deleted directory. Errors are ignored.
BenchContest::~BenchContest() {
    plugin_.reset();
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void BenchContest::enter() const {
    std::filesystem::current_path(folder_);
}

int BenchContest::reset() {
    // Passes only the own call, its prefix and the Cabrillo flag (1 or 0); every other argument is
    // empty or zero.
    return plugin_->ResetStats0("", cabrillo_ ? 1 : 0, kOwnCall, nullptr, nullptr, "", "", "", "",
                                "", "", "", "", "", kOwnPrefix, 0, 0, 0, 0.0, 0.0, "", "", "");
}

namespace {

// The export takes the time by address, so a local copy keeps q itself out of the export's reach.
int callWith(test::QsoFn function, const BenchQso& q) {
    COleDateTime time = q.time;
    return test::callQsoExport(function,
                               {kOwnCall, q.call.c_str(), &time, q.frequencyHz, q.mode.c_str(),
                                q.rstSent.c_str(), q.rstReceived.c_str(), q.exchangeSent.c_str(),
                                q.exchangeReceived.c_str(), q.prefix.c_str(), q.band.c_str()});
}

} // namespace

int BenchContest::add(const BenchQso& qso) {
    return callWith(plugin_->AddData0, qso);
}

int BenchContest::remove(const BenchQso& qso) {
    return callWith(plugin_->RemoveData0, qso);
}

int BenchContest::check(const char* call, const char* band, const char* prefix) {
    // Receives whatever the export writes back; its contents are not read here.
    char buffer[50] = "";
    return plugin_->CheckCall0(call, 0, 0, "CW", "", "", "", "", "", "", "", "", "", prefix, 0, 0,
                               0, 0.0, 0.0, "", "", "", "", "", band, band, buffer, nullptr);
}

const char* BenchContest::result(int* cabrilloDone) {
    return plugin_->GetResult0(cabrilloDone);
}

// Adds the QSOs in generator order. The 1024 extra QSOs come from the same generator and therefore
// follow the last logged one.
FilledContest::FilledContest(std::size_t size, bool cabrillo) : contest(cabrillo) {
    QsoGenerator generator = benchGenerator(size);
    log.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        log.push_back(generator.next());
        contest.add(log.back());
    }
    for (int i = 0; i < 1024; ++i) {
        // In the mode the log ended in: a QSO in another mode would rewrite the settings file.
        more.push_back(generator.next());
        // An empty log falls back to CW; CW QSOs get RST 599, other modes 59.
        more.back().mode = log.empty() ? "CW" : log.back().mode;
        more.back().rstSent = more.back().rstReceived = more.back().mode == "CW" ? "599" : "59";
    }
}

std::string FilledContest::cabrilloFile() {
    contest.enter();
    int done = 0;
    // result is called only for the file it writes, <own call>.cbr, in the folder just entered.
    contest.result(&done);
    std::ifstream file(contest.folder() / (std::string(kOwnCall) + ".cbr"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::vector<CheckQuery>& FilledContest::checkQueries() {
    if (!checkQueries_.empty()) {
        return checkQueries_;
    }
    // The stations of the QSOs that would continue the log, as the operator types them: most
    // are new, some were worked on another band, some on this one (about a tenth, on every size
    // of log, since the number of stations grows with the log).
    constexpr std::size_t kQueries = 300'000;
    // Caps the draws, so the loop ends even if distinct call and band pairs run out before
    // kQueries is reached.
    constexpr std::size_t kDraws = 3'000'000;
    std::set<std::pair<std::string, std::string>> worked;
    for (const BenchQso& qso : log) {
        worked.emplace(qso.call, qso.band);
    }
    // A fresh generator of the same size is skipped past the log, so its QSOs continue where the
    // log stopped.
    QsoGenerator continuation = benchGenerator(log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        continuation.next();
    }
    std::set<std::pair<std::string, std::string>> asked;
    for (std::size_t draw = 0; draw < kDraws && checkQueries_.size() < kQueries; ++draw) {
        const BenchQso qso = continuation.next();
        // Keeps only the first draw of each call and band; duplicate says whether the log already
        // holds that pair.
        if (asked.emplace(qso.call, qso.band).second) {
            checkQueries_.push_back(
                {qso.call, qso.band, qso.prefix, worked.contains({qso.call, qso.band})});
        }
    }
    return checkQueries_;
}

const std::vector<std::vector<std::string>>& FilledContest::findingLines(std::size_t batch) {
    if (!findingLines_.empty()) {
        return findingLines_;
    }
    contest.enter();
    findingLines_.resize(more.size());
    // Each batch is added, then removed, so the log is back at its starting size before the next
    // batch. The result is cached, and a later call with another batch size gets the first result.
    for (std::size_t start = 0; start < more.size(); start += batch) {
        const std::size_t end = std::min(start + batch, more.size());
        for (std::size_t i = start; i < end; ++i) {
            // Opening at the end records how long err.txt was before the add.
            std::ifstream log(contest.folder() / "err.txt", std::ios::binary | std::ios::ate);
            const std::streamoff before = log.tellg();
            contest.add(more[i]);
            log.close();
            // Reopened after the add, so reading begins from a new stream positioned where the
            // file ended before.
            log.open(contest.folder() / "err.txt", std::ios::binary);
            log.seekg(before);
            for (std::string line; std::getline(log, line);) {
                // getline drops the newline, so it is put back to keep each line as written.
                findingLines_[i].push_back(line + "\n");
            }
        }
        for (std::size_t i = start; i < end; ++i) {
            contest.remove(more[i]);
        }
    }
    return findingLines_;
}

FilledContest& ContestShelf::filled(std::size_t size, bool cabrillo) {
    // operator[] makes an empty slot on first use; only then is the contest built and filled.
    auto& slot = contests_[{size, cabrillo}];
    if (!slot) {
        slot = std::make_unique<FilledContest>(size, cabrillo);
    }
    slot->contest.enter();
    return *slot;
}

} // namespace stats::bench
