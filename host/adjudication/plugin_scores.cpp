#include "host/adjudication/plugin_scores.h"

#include "facts/rules_edition.h"
#include "host/contest_replay.h"
#include "host/input_error.h"
#include "host/stats_plugin.h"
#include "platform/profile.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ubaspring::adjudication {
namespace {

namespace fs = std::filesystem;

// Reads the next whole number after position at, skipping blanks and tabs.
bool readNumber(std::string_view text, std::size_t& at, std::int64_t& value) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) {
        return false;
    }
    at = static_cast<std::size_t>(end - text.data());
    return true;
}

// What the processes share: the next entrant to take, how many are done, and the scores, in
// memory that every process of the replay writes.
struct Board {
    std::uint32_t next = 0;
    std::uint32_t done = 0;
};

class SharedMemory {
  public:
    explicit SharedMemory(std::size_t bytes) : size_(bytes) {
        void* at =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) {
            throw std::runtime_error("cannot map memory for the replays");
        }
        data_ = at;
    }
    ~SharedMemory() { ::munmap(data_, size_); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    void* data() const { return data_; }

  private:
    void* data_ = nullptr;
    std::size_t size_;
};

// Where the private contest folders go. The plug-in writes its settings file on every result and
// starts err.txt afresh on every contest start; on a disk file system that keeps data safe
// across a crash (ext4 flushes a file renamed over another or truncated), each of those waits
// for the disk, tens of milliseconds, four times per log. The folders are scratch, so they go
// where memory holds them: the temporary folder when it is a tmpfs, else /dev/shm when there is
// one to write in, else the temporary folder all the same.
fs::path scratchFolder() {
    const auto inMemory = [](const fs::path& folder) {
        struct statfs status {};
        return ::statfs(folder.c_str(), &status) == 0 &&
               static_cast<unsigned long>(status.f_type) == TMPFS_MAGIC &&
               ::access(folder.c_str(), W_OK | X_OK) == 0;
    };
    const fs::path temporary = fs::temp_directory_path();
    if (!inMemory(temporary) && inMemory("/dev/shm")) {
        return "/dev/shm";
    }
    return temporary;
}

constexpr std::string_view kScratchName = "ubaspring-adjudicate-";

// A run killed while it replayed left its private folders behind ("ubaspring-adjudicate-PID-"):
// those of processes that have ended are removed, so that they do not take memory for good.
void removeLeftoverScratch(const fs::path& scratch) {
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, failed)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kScratchName)) {
            continue;
        }
        long id = 0;
        const char* digits = name.data() + kScratchName.size();
        const auto [end, error] = std::from_chars(digits, name.data() + name.size(), id);
        if (error == std::errc() && end != digits && *end == '-' && id > 0 &&
            stats::platform::processHasEnded(id)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

void ignoreMessage(void*, const char*, const char*) {}

int refuseDialog(void*, StatsDialog*) {
    return 0;
}

// What every replay works from.
struct Replays {
    StatsPlugin& plugin;
    ContestLogs& logs;
    const std::vector<Verdict>& verdicts;
    const ContestPart& part;
    stats::rules::Edition edition;
    CheckedScoreBy checkedBy;
};

// A QSO the plug-in stored and the checked score withdraws: its call, band and mode as one key,
// its time and its place in the replay.
struct Withdrawn {
    std::uint64_t key;
    std::int32_t minute;
    std::uint32_t place;
};

// The entrants of one process, one at a time, with the memory each reuses.
class EntrantReplay {
  public:
    explicit EntrantReplay(const Replays& replays) : r_(replays) {}

    void run(std::size_t index, EntrantScores& scores);

  private:
    bool result(PluginScore& score) {
        int cabrilloDone = 0;
        return readResultText(r_.plugin.GetResult0(&cabrilloDone), score);
    }
    // Hands the entrant's QSOs for which keep(index, qso) holds to act, each with its prefix, in
    // the order they were worked (index: the QSO's place in the file).
    template <typename Keep, typename Act> void each(const Entrant& entrant, Keep keep, Act act) {
        const auto hand = [&](std::size_t i, QsoHandover& qso) {
            const LoggedQso& logged = r_.logs.qsos()[entrant.first + i];
            if (keep(i, logged)) {
                qso.prefix = r_.logs.prefixOf(logged.call).c_str();
                act(i, qso);
            }
        };
        if (entrant.workedOrder.empty()) {
            entrant.replay.forEach(hand);
            return;
        }
        for (const std::uint32_t i : entrant.workedOrder) {
            QsoHandover qso = outOfOrder_[i].qso;
            qso.time = outOfOrder_[i].qso.time != nullptr ? &outOfOrder_[i].time : nullptr;
            hand(i, qso);
        }
    }
    void holdOutOfOrder(const Entrant& entrant);
    // The QSO's place in the replay.
    std::uint32_t place(std::uint32_t i) const { return position_.empty() ? i : position_[i]; }
    bool withdrawalIsExact(const Entrant& entrant);
    bool credited(const Entrant& entrant, std::size_t i) const {
        return keepsCredit(r_.verdicts[entrant.first + i]);
    }

    // A QSO of a log out of time order, as the replay holds it; its time apart, as the handover
    // only points to one.
    struct Handover {
        QsoHandover qso;
        COleDateTime time{};
    };

    const Replays& r_;
    std::vector<std::uint8_t> stored_; // per QSO of the entrant: the plug-in stored it
    std::vector<Withdrawn> withdrawn_;
    // For a log out of time order: its QSOs in file order, and each one's place in the order they
    // were worked. Both empty for a log in time order.
    std::vector<Handover> outOfOrder_;
    std::vector<std::uint32_t> position_;
};

// A logging program hands each QSO to the plug-in as it is logged, so the replay does the same,
// as ubaspring score does (the order was found when the log was read). Which of two QSOs of a
// call counts, and which one a withdrawal takes, depend on that order. A log out of time order is
// held whole, so that its QSOs can be handed over in another order than the one they are kept in.
void EntrantReplay::holdOutOfOrder(const Entrant& entrant) {
    outOfOrder_.clear();
    position_.clear();
    if (entrant.workedOrder.empty()) {
        return;
    }
    outOfOrder_.reserve(entrant.count);
    entrant.replay.forEach([this](std::size_t, const QsoHandover& qso) {
        outOfOrder_.push_back({qso, qso.time != nullptr ? *qso.time : COleDateTime{}});
    });
    position_.resize(entrant.workedOrder.size());
    for (std::uint32_t at = 0; at < entrant.workedOrder.size(); ++at) {
        position_[entrant.workedOrder[at]] = at;
    }
}

// Whether withdrawing each QSO takes that QSO's own record: RemoveData0 removes, of the records of
// the QSO's call, band and mode, the oldest at its time (the oldest of all for a QSO without a
// time). The withdrawals go in the order of the replay, so the earlier withdrawn records are gone;
// a credited QSO of the same call, band and mode stored before it at the same minute (or where
// either has no time) would be taken instead. Calls are compared as the cross-check reads them, in
// upper case, which joins at least the calls the plug-in joins.
bool EntrantReplay::withdrawalIsExact(const Entrant& entrant) {
    const std::vector<LoggedQso>& qsos = r_.logs.qsos();
    std::sort(withdrawn_.begin(), withdrawn_.end(),
              [](const Withdrawn& a, const Withdrawn& b) { return a.key < b.key; });
    for (std::uint32_t i = 0; i < entrant.count; ++i) {
        if (stored_[i] == 0 || !credited(entrant, i)) {
            continue;
        }
        const LoggedQso& kept = qsos[entrant.first + i];
        const std::uint64_t key = sameQsoKey(kept);
        auto at = std::lower_bound(withdrawn_.begin(), withdrawn_.end(), key,
                                   [](const Withdrawn& w, std::uint64_t k) { return w.key < k; });
        for (; at != withdrawn_.end() && at->key == key; ++at) {
            if (at->place > place(i) &&
                (at->minute == kNoTime || kept.minute == kNoTime || at->minute == kept.minute)) {
                return false;
            }
        }
    }
    return true;
}

// The claimed score from the log's QSOs of the part (its band and mode: each part is ranked on its
// own, whatever else the log holds), the checked score from the QSOs that keep their credit.
void EntrantReplay::run(std::size_t index, EntrantScores& scores) {
    ContestLogs& logs = r_.logs;
    const Entrant& entrant = logs.entrants()[index];
    const std::string ownCall(logs.callText(entrant.call));
    const std::string& ownPrefix = logs.prefixOf(entrant.call);

    stored_.assign(entrant.count, 0);
    holdOutOfOrder(entrant);
    startContest(r_.plugin, false, ownCall, ownPrefix);
    each(
        entrant, [this](std::size_t, const LoggedQso& qso) { return r_.part.onBandAndMode(qso); },
        [this](std::size_t i, const QsoHandover& qso) {
            stored_[i] = addQso(r_.plugin, qso) != 0 ? 1 : 0;
        });
    const bool claimed = result(scores.claimed);

    if (r_.checkedBy == CheckedScoreBy::Withdrawal) {
        withdrawn_.clear();
        for (std::uint32_t i = 0; i < entrant.count; ++i) {
            if (stored_[i] != 0 && !credited(entrant, i)) {
                const LoggedQso& qso = logs.qsos()[entrant.first + i];
                withdrawn_.push_back({sameQsoKey(qso), qso.minute, place(i)});
            }
        }
        if (withdrawn_.empty()) {
            scores.checked = scores.claimed;
            scores.scored = claimed;
            return;
        }
        if (withdrawalIsExact(entrant)) {
            each(
                entrant,
                [this, &entrant](std::size_t i, const LoggedQso&) {
                    return stored_[i] != 0 && !credited(entrant, i);
                },
                [this](std::size_t, const QsoHandover& qso) { removeQso(r_.plugin, qso); });
            scores.scored = result(scores.checked) && claimed;
            return;
        }
    }
    startContest(r_.plugin, false, ownCall, ownPrefix);
    each(
        entrant, [this, &entrant](std::size_t i, const LoggedQso&) { return credited(entrant, i); },
        [this](std::size_t, const QsoHandover& qso) { addQso(r_.plugin, qso); });
    scores.scored = result(scores.checked) && claimed;
}

// A process's share: a contest folder of its own, then entrants taken one at a time until none
// is left.
void work(unsigned process, const fs::path& base, const Replays& replays, Board& board,
          EntrantScores* scores, const std::function<void(std::size_t)>& progress) {
    const fs::path folder = base / ("replay-" + std::to_string(process));
    fs::create_directories(folder / "Plugins");
    fs::current_path(folder);
    // The edition as the plug-in's setup form stores it.
    stats::platform::writeProfileString("Settings", stats::rules::kEditionKey,
                                        stats::rules::storedValueOf(replays.edition),
                                        "Plugins\\UBA_Spring.ini");
    const std::size_t count = replays.logs.entrants().size();
    EntrantReplay replay(replays);
    for (std::uint32_t e; (e = std::atomic_ref(board.next).fetch_add(1)) < count;) {
        try {
            replay.run(e, scores[e]);
        } catch (const std::exception&) {
            // left unscored: the memory for its replay ran out
        }
        const std::uint32_t done = std::atomic_ref(board.done).fetch_add(1) + 1;
        if (progress) {
            progress(done);
        }
    }
}

} // namespace

bool readResultText(std::string_view text, PluginScore& score) {
    const std::size_t total = text.find("\nTotal\t");
    const std::size_t line = text.find("Score: ");
    if (total == std::string_view::npos || line == std::string_view::npos) {
        return false;
    }
    std::int64_t qsos = 0;
    std::int64_t points = 0;
    std::int64_t multipliers = 0;
    std::int64_t product = 0;
    std::size_t at = total + 7;
    if (!readNumber(text, at, qsos) || !readNumber(text, at, points) ||
        !readNumber(text, at, multipliers)) {
        return false;
    }
    at = text.find('=', line);
    if (at == std::string_view::npos || !readNumber(text, ++at, product)) {
        return false;
    }
    score = {static_cast<std::int32_t>(qsos), static_cast<std::int32_t>(points),
             static_cast<std::int32_t>(multipliers), product};
    return true;
}

std::vector<EntrantScores> scoreEntrants(ContestLogs& logs, const std::vector<Verdict>& verdicts,
                                         const ContestPart& part, const ReplaySetup& setup) {
    const std::size_t count = logs.entrants().size();
    for (CallId call = 0; call < logs.calls().size(); ++call) {
        logs.prefixOf(call); // looked up once here, not once in every process
    }
    StatsPlugin plugin(setup.plugin); // loaded once; each process works on its own copy of it
    plugin.SetMessageHandler(ignoreMessage, nullptr);
    plugin.SetDialogHandler(refuseDialog, nullptr);

    SharedMemory shared(sizeof(Board) + count * sizeof(EntrantScores));
    Board& board = *std::construct_at(static_cast<Board*>(shared.data()));
    auto* scores =
        reinterpret_cast<EntrantScores*>(static_cast<char*>(shared.data()) + sizeof(Board));
    for (std::size_t e = 0; e < count; ++e) {
        std::construct_at(scores + e);
    }

    const fs::path home = fs::current_path();
    const fs::path scratch = scratchFolder();
    removeLeftoverScratch(scratch);
    std::string pattern =
        (scratch / (std::string(kScratchName) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a private contest folder in " + scratch.string());
    }
    const fs::path base = pattern;
    std::fflush(nullptr); // nothing buffered is written twice by the processes
    const Replays replays{plugin, logs, verdicts, part, setup.edition, setup.checkedBy};
    std::vector<pid_t> helpers;
    const unsigned processes = std::max(1U, std::min<unsigned>(setup.processes, count));
    for (unsigned process = 1; process < processes; ++process) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                work(process, base, replays, board, scores, {});
            } catch (const std::exception&) {
                std::_Exit(1); // its entrants are left to the other processes or unscored
            }
            std::_Exit(0);
        }
        if (pid > 0) {
            helpers.push_back(pid);
        }
    }
    // The helpers are waited for and the private folders taken away however this process's own
    // share ends.
    const auto finish = [&] {
        for (const pid_t pid : helpers) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        std::error_code ignored;
        fs::current_path(home, ignored);
        fs::remove_all(base, ignored);
    };
    try {
        work(0, base, replays, board, scores, setup.progress);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return {scores, scores + count};
}

} // namespace ubaspring::adjudication
