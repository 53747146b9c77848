// The replay tells an observer of every QSO right after the plug-in took it, with its answer.
#include "host/contest_replay.h"
#include "tests/host/ubaspring_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

QsoFields qso(const char* call, const char* band) {
    QsoFields q;
    q.ownCall = "DL2HBX";
    q.call = call;
    q.band = band;
    q.mode = "CW";
    q.frequencyHz = 3'531'000;
    q.rstSent = q.rstReceived = "599";
    q.exchangeSent = "001";
    q.exchangeReceived = "014 LGE";
    q.prefix = "ON";
    return q;
}

TEST(ContestReplay, ObserverHearsOfEachQsoWithThePluginsAnswer) {
    // The plug-in writes its files into the current folder.
    const TempFolder folder;
    fs::create_directories(folder.path() / "Plugins");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());

    StatsPlugin plugin(STATS_PLUGIN_PATH);
    const std::vector<QsoFields> log = {qso("ON4LGV", "80m"), qso("ON4AAA", "40m"),
                                        qso("ON4LGV", "80m")};
    const QsoSource source = [&log](const std::function<void(const QsoFields&)>& add) {
        for (const QsoFields& q : log) {
            add(q);
        }
    };
    std::vector<std::pair<std::string, int>> heard;
    const ReplayCounts counts = replayContest(plugin, false, "DL2HBX", "DL", source,
                                              [&heard](const QsoFields& q, int stored) {
                                                  heard.emplace_back(q.call + " " + q.band, stored);
                                              });
    fs::current_path(before);

    // A QSO off the contest bands is rejected; a duplicate is stored and marked.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{
                         {"ON4LGV 80m", 1}, {"ON4AAA 40m", 0}, {"ON4LGV 80m", 1}}));
    EXPECT_EQ(counts.stored, 2u);
    EXPECT_EQ(counts.rejected, 1u);
}

} // namespace
} // namespace ubaspring::test
