// One settings file, two processes: two logging sessions in one folder, or the command-line host
// scoring a log while the operator confirms a Cabrillo header. Neither may lose what the other
// stored. Also a settings file that is a symbolic link, which must stay one.
#include "platform/ini_text.h"
#include "platform/profile.h"
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"
#include "tests/support/scripted_dialog.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace stats::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPath = "Plugins\\UBA_Spring.ini";

// A child process that runs work once the parent writes a byte to the gate (none: at once), so
// that two of them start together, and tells the parent through ready when it is under way.
class Child {
  public:
    Child(int gate, const std::function<void(int ready)>& work) {
        int channel[2];
        if (::pipe(channel) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(channel[0]);
            char go = 0;
            if (gate >= 0 && ::read(gate, &go, 1) != 1) {
                ::_exit(4);
            }
            work(channel[1]);
            ::_exit(0);
        }
        ::close(channel[1]);
        ready_ = channel[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(ready_);
    }

    // Waits until the child has said it is under way.
    bool waitUntilReady() const {
        char byte = 0;
        return ::read(ready_, &byte, 1) == 1;
    }

    // Waits for the end of the child; true when it ended by itself with status 0.
    bool succeeded() {
        int status = 0;
        const bool waited = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t pid_ = -1;
    int ready_ = -1;
};

void tellReady(int ready) {
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) {
        ::_exit(5);
    }
}

using SharedSettings = ContestTest;

TEST_F(SharedSettings, TwoWritersOfDistinctKeysLoseNone) {
    constexpr int kKeys = 500;
    auto writeKeys = [](const std::string& prefix) {
        return [prefix](int) {
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = prefix + std::to_string(i);
                if (!platform::writeProfileString("Settings", key, "value of " + key, kPath)) {
                    ::_exit(3);
                }
            }
        };
    };
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    Child first(gate[0], writeKeys("First"));
    Child second(gate[0], writeKeys("Second"));
    ASSERT_EQ(::write(gate[1], "go", 2), 2); // both start now
    ::close(gate[0]);
    ::close(gate[1]);
    ASSERT_TRUE(first.succeeded());
    ASSERT_TRUE(second.succeeded());

    const std::string content = settingsBytes();
    int lost = 0;
    for (const char* prefix : {"First", "Second"}) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = prefix + std::to_string(i);
            lost += ini::find(content, "Settings", key) == "value of " + key ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
    std::cout << "[ writers  ] 2 x " << kKeys << " keys at once, " << lost << " lost\n";
}

TEST_F(SharedSettings, HeaderConfirmedWhileAnotherProcessStoresModes) {
    constexpr int kRounds = 20;
    // The controls whose values the header saves, with the keys they are saved under.
    const std::pair<int, const char*> saved[] = {
        {STATS_HEADER_OPERATORS, "Operators"},
        {STATS_HEADER_NAME, "Name"},
        {STATS_HEADER_ADDRESS, "Address"},
        {STATS_HEADER_ADDRESS_CITY, "Address_City"},
        {STATS_HEADER_ADDRESS_STATE_PROVINCE, "Address_St_Prov"},
        {STATS_HEADER_ADDRESS_POSTALCODE, "Address_PostalCode"},
        {STATS_HEADER_ADDRESS_COUNTRY, "Address_Country"},
        {STATS_HEADER_CATEGORY_OPERATOR, "Category"},
        {STATS_HEADER_CATEGORY_OVERLAY, "Category_Overlay"},
        {STATS_HEADER_CONTEST, "Contest"},
        {STATS_HEADER_EMAIL, "Email"},
        {STATS_HEADER_CLUB, "Club"},
        {STATS_HEADER_SOAPBOX, "SoapBox"}};
    ScriptedDialog header;
    header.install(plugin());
    int lostValues = 0;
    int roundsWithLoss = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The other process logs QSOs in CW and SSB by turns: every one stores a new mode.
        Child scorer(-1, [this](int ready) {
            for (int i = 0;; ++i) {
                add({.call = "ON4Q" + std::to_string(i), .mode = i % 2 == 0 ? "CW" : "SSB"});
                if (i == 0) {
                    tellReady(ready);
                }
            }
        });
        ASSERT_TRUE(scorer.waitUntilReady());
        for (const auto& [id, key] : saved) {
            header.typed[id] = std::string(key) + " " + std::to_string(round);
        }
        reset("DL", 1, "DL1ABC");

        int lost = 0;
        for (const auto& [id, key] : saved) {
            lost += setting(key) == header.typed[id] ? 0 : 1;
        }
        lostValues += lost;
        roundsWithLoss += lost > 0 ? 1 : 0;
    }
    EXPECT_EQ(lostValues, 0);
    std::cout << "[ header   ] " << kRounds << " rounds of " << std::size(saved) << " values, "
              << lostValues << " lost in " << roundsWithLoss << " rounds\n";
}

struct LinkCase {
    const char* name;
    const char* linkTarget;   // as the link holds it, from Plugins/
    const char* targetBefore; // nothing when the target does not exist yet
    const char* targetAfter;

    friend void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }
};

class LinkedSettings : public ContestTest, public ::testing::WithParamInterface<LinkCase> {};

// An operator who keeps one settings file for several folders links to it: saving the setup
// replaces the file the link names, atomically as ever, and the link stays a link.
TEST_P(LinkedSettings, SavingReplacesTheLinkedFile) {
    const LinkCase& c = GetParam();
    fs::create_directory("shared");
    if (c.targetBefore != nullptr) {
        writeBytes("shared/UBA_Spring.ini", c.targetBefore);
    }
    fs::create_symlink(c.linkTarget, settingsPath());
    ScriptedDialog setup;
    setup.typed = {{STATS_SETUP_SECTION, "ACC"}};
    setup.install(plugin());

    plugin().SetupSet0();

    EXPECT_TRUE(fs::is_symlink(settingsPath()));
    EXPECT_EQ(fs::read_symlink(settingsPath()), c.linkTarget);
    EXPECT_EQ(readBytes("shared/UBA_Spring.ini"), c.targetAfter);
    // No temporary file is left beside the link or beside the file it names.
    for (const char* folder : {"Plugins", "shared"}) {
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedSettings,
    ::testing::Values(LinkCase{"Relative", "../shared/UBA_Spring.ini",
                               "[Settings]\r\nProvince=LGE\r\n",
                               "[Settings]\r\nProvince=ACC\r\nMultiplier=0\r\nMode=\r\n"},
                      LinkCase{"ToAFileNotYetThere", "../shared/UBA_Spring.ini", nullptr,
                               "[Settings]\r\nMultiplier=0\r\nProvince=ACC\r\nMode=\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace stats::test
