#include "host/adjudication/plugin_scores.h"

#include "facts/rules_edition.h"
#include "host/adjudication/entrant_log.h"
#include "host/contest_replay.h"
#include "host/input_error.h"
#include "host/stats_plugin.h"
#include "platform/profile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <memory>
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
};

// One entrant's two replays: the claimed score from the log's QSOs of the part (its band and
// mode: each part is ranked on its own, whatever else the log holds), the checked score from the
// QSOs that keep their credit.
void replayEntrant(const Replays& replays, std::size_t index, EntrantScores& scores) {
    StatsPlugin& plugin = replays.plugin;
    ContestLogs& logs = replays.logs;
    const Entrant& entrant = logs.entrants()[index];
    std::vector<QsoFields> fields;
    fields.reserve(entrant.count);
    readEntrantLog(entrant.path,
                   [&fields](std::size_t, const QsoFields& qso) { fields.push_back(qso); });
    if (fields.size() != entrant.count) {
        return; // the file changed since it was read
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].prefix = logs.prefixOf(logs.qsos()[entrant.first + i].call);
    }
    const std::string ownCall(logs.callText(entrant.call));
    const std::string& ownPrefix = logs.prefixOf(entrant.call);
    const auto result = [&plugin](PluginScore& score) {
        int cabrilloDone = 0;
        return readResultText(plugin.GetResult0(&cabrilloDone), score);
    };
    startContest(plugin, false, ownCall, ownPrefix);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (replays.part.onBandAndMode(logs.qsos()[entrant.first + i])) {
            addQso(plugin, fields[i]);
        }
    }
    const bool claimed = result(scores.claimed);
    startContest(plugin, false, ownCall, ownPrefix);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (keepsCredit(replays.verdicts[entrant.first + i])) {
            addQso(plugin, fields[i]);
        }
    }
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
    for (std::uint32_t e; (e = std::atomic_ref(board.next).fetch_add(1)) < count;) {
        try {
            replayEntrant(replays, e, scores[e]);
        } catch (const std::exception&) {
            // left unscored: the log could not be read again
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
    std::string pattern = (scratch / "ubaspring-adjudicate-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a private contest folder in " + scratch.string());
    }
    const fs::path base = pattern;
    std::fflush(nullptr); // nothing buffered is written twice by the processes
    const Replays replays{plugin, logs, verdicts, part, setup.edition};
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
