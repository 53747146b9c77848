#include "bench/bench_contest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace stats::bench {
namespace {

int confirm(void*, StatsDialog*) {
    return 1;
}
void swallow(void*, const char*, const char*) {}

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stats-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    std::filesystem::create_directory(std::filesystem::path(pattern) / "Plugins");
    return pattern;
}

} // namespace

BenchContest::BenchContest(bool cabrillo)
    : cabrillo_(cabrillo), folder_(makeFolder()),
      plugin_(std::make_unique<test::PluginLibrary>(folder_)) {
    plugin_->SetDialogHandler(confirm, nullptr);
    plugin_->SetMessageHandler(swallow, nullptr);
    enter();
    reset();
}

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
    return plugin_->ResetStats0("", cabrillo_ ? 1 : 0, kOwnCall, nullptr, nullptr, "", "", "", "",
                                "", "", "", "", "", kOwnPrefix, 0, 0, 0, 0.0, 0.0, "", "", "");
}

namespace {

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
    char buffer[50] = "";
    return plugin_->CheckCall0(call, 0, 0, "CW", "", "", "", "", "", "", "", "", "", prefix, 0, 0,
                               0, 0.0, 0.0, "", "", "", "", "", band, band, buffer, nullptr);
}

const char* BenchContest::result(int* cabrilloDone) {
    return plugin_->GetResult0(cabrilloDone);
}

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
        more.back().mode = log.empty() ? "CW" : log.back().mode;
        more.back().rstSent = more.back().rstReceived = more.back().mode == "CW" ? "599" : "59";
    }
}

std::string FilledContest::cabrilloFile() {
    contest.enter();
    int done = 0;
    contest.result(&done);
    std::ifstream file(contest.folder() / (std::string(kOwnCall) + ".cbr"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::vector<CheckQuery>& FilledContest::checkQueries() {
    if (!checkQueries_.empty()) {
        return checkQueries_;
    }
    constexpr std::size_t kEachKind = 100'000;
    constexpr const char* kBands[] = {"80m", "6m", "2m"};
    constexpr const char* kFarPrefixes[] = {"VK", "ZL", "JA", "W", "VE", "PY", "ZS", "LU"};
    std::set<std::pair<std::string, std::string>> worked;
    for (const BenchQso& qso : log) {
        worked.emplace(qso.call, qso.band);
    }
    // The log's records in a shuffled order, each (call, band) once.
    std::vector<std::size_t> order(log.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::uint64_t x = 12345;
    for (std::size_t i = order.size(); i > 1; --i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(order[i - 1], order[(x >> 33) % i]);
    }
    std::set<std::pair<std::string, std::string>> asked;
    std::vector<CheckQuery> duplicates;
    std::vector<CheckQuery> otherBand;
    for (const std::size_t at : order) {
        const BenchQso& qso = log[at];
        for (const char* band : kBands) {
            if (duplicates.size() < kEachKind && band == qso.band &&
                asked.emplace(qso.call, band).second) {
                duplicates.push_back({qso.call, band, qso.prefix, true});
            }
        }
        for (const char* band : kBands) {
            if (otherBand.size() < kEachKind && !worked.contains({qso.call, band}) &&
                asked.emplace(qso.call, band).second) {
                otherBand.push_back({qso.call, band, qso.prefix, false});
                break;
            }
        }
    }
    QsoGenerator strangers(7, 1);
    for (std::size_t i = 0; i < std::max(duplicates.size(), otherBand.size()); ++i) {
        if (i < duplicates.size()) {
            checkQueries_.push_back(duplicates[i]);
        }
        if (i < otherBand.size()) {
            checkQueries_.push_back(otherBand[i]);
        }
        checkQueries_.push_back(
            {strangers.unusedCall(), kBands[i % 3], kFarPrefixes[i % 8], false});
    }
    return checkQueries_;
}

const std::vector<std::vector<std::string>>& FilledContest::findingLines(std::size_t batch) {
    if (!findingLines_.empty()) {
        return findingLines_;
    }
    contest.enter();
    findingLines_.resize(more.size());
    for (std::size_t start = 0; start < more.size(); start += batch) {
        const std::size_t end = std::min(start + batch, more.size());
        for (std::size_t i = start; i < end; ++i) {
            std::ifstream log(contest.folder() / "err.txt", std::ios::binary | std::ios::ate);
            const std::streamoff before = log.tellg();
            contest.add(more[i]);
            log.close();
            log.open(contest.folder() / "err.txt", std::ios::binary);
            log.seekg(before);
            for (std::string line; std::getline(log, line);) {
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
    auto& slot = contests_[{size, cabrillo}];
    if (!slot) {
        slot = std::make_unique<FilledContest>(size, cabrillo);
    }
    slot->contest.enter();
    return *slot;
}

} // namespace stats::bench
