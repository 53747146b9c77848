#include "host/plugin_session.h"

#include "facts/cabrillo_file_name.h"
#include "facts/messages.h"
#include "host/console.h"
#include "host/file_bytes.h"
#include "host/folder_lock.h"
#include "host/input_error.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace ubaspring {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a run waits for another run in the same contest folder to end. A run of an ordinary
// log takes well under a second; one stopped or stuck for longer is not waited for.
constexpr auto kFolderWait = 5000ms;

} // namespace

// Beside the program, as the build leaves them; else where the installation puts the plug-in
// (lib/ubaspring beside bin/), so that an installed ubaspring runs from any folder.
fs::path pluginPath(const Options& options) {
    if (options.pluginPath) {
        return fs::absolute(*options.pluginPath);
    }
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    const fs::path folder = failed ? fs::current_path() : program.parent_path();
    const fs::path beside = folder / "Stats.so";
    const fs::path installed =
        (folder / UBASPRING_INSTALLED_PLUGIN_DIR / "Stats.so").lexically_normal();
    return !fs::exists(beside, failed) && fs::exists(installed, failed) ? installed : beside;
}

namespace {

// The plug-in opens its files as they are: a FIFO or a device in their place would stop the run
// for good, so they are refused first. err.txt and the Cabrillo file are the plug-in's own files
// in the contest folder: it never writes them through a symbolic link, and the run refuses one
// rather than lose what the plug-in writes there.
void refuseOddPluginFiles(const std::string& dir, const std::vector<std::string>& pluginFiles) {
    for (const std::string& name : pluginFiles) {
        const fs::path path = fs::path(dir) / name;
        if (const std::string reason = specialFileReason(path); !reason.empty()) {
            throw InputError(path.string() + " is " + reason +
                             "; the plug-in would wait on it forever: remove it");
        }
        std::error_code failed;
        if (!name.starts_with("Plugins/") && fs::is_symlink(fs::symlink_status(path, failed))) {
            throw InputError(path.string() +
                             " is a symbolic link; the plug-in writes its own file there and "
                             "never through a link: remove it");
        }
    }
}

// The contest folder, created when missing, and locked for the run.
std::unique_ptr<FolderLock> lockContestFolder(const std::string& dir) {
    std::error_code failed;
    if (!fs::is_directory(dir, failed)) {
        if (!fs::create_directories(dir, failed) || failed) {
            throw std::runtime_error("cannot create the folder " + dir + ": " +
                                     (failed ? failed.message() : "it exists and is no folder"));
        }
        say("created the folder " + dir);
    }
    return std::make_unique<FolderLock>(dir, kFolderWait);
}

// Another process that keeps the settings file's folder locked makes the plug-in's first
// changing settings write wait (then none waits again); the operator learns who.
void tellOfHeldSettingsLock() {
    std::error_code failed;
    if (!fs::is_directory("Plugins", failed)) {
        return;
    }
    if (const std::string holder = folderLockHolder("Plugins"); !holder.empty()) {
        say("Plugins/ is locked by " + holder +
            "; the plug-in's settings writes go ahead without the lock after a short wait");
    }
}

// The plug-in never creates Plugins/ itself.
void enterContestFolder(const std::string& dir) {
    std::error_code failed;
    fs::current_path(dir, failed);
    if (failed) {
        throw std::runtime_error("cannot change into " + dir + ": " + failed.message());
    }
    if (!fs::is_directory("Plugins")) {
        fs::create_directory("Plugins", failed);
        if (failed) {
            throw std::runtime_error("cannot create " + dir + "/Plugins: " + failed.message());
        }
        say("created " + (fs::path(dir) / "Plugins").string() + " for the plug-in's settings");
    }
    tellOfHeldSettingsLock();
}

} // namespace

std::vector<std::string> pluginFiles(const Options& options, const std::string& ownCall) {
    std::vector<std::string> files = {"Plugins/UBA_Spring.ini", "err.txt"};
    if (options.cabrillo) {
        files.push_back(stats::fileBaseNameFor(ownCall) + ".cbr");
    }
    return files;
}

PluginSession::PluginSession(const Options& options, const std::vector<std::string>& files)
    : plugin_(pluginPath(options)), dir_(options.dir) {
    refuseOddPluginFiles(options.dir, files);
    folderLock_ = lockContestFolder(options.dir);
    enterContestFolder(options.dir);
    plugin_.SetMessageHandler(&PluginSession::printMessage, this);
    answerDialogs();
}

void PluginSession::answerHeaderWith(const HeaderForm& form, bool confirm) {
    answers_.header = &form;
    answers_.confirmHeader = confirm;
    answers_.headerCancelled = false;
    answers_.confirmedHeader.clear();
}

bool PluginSession::cabrilloFileProduced() const {
    return std::any_of(messages_.begin(), messages_.end(), [](const std::string& text) {
        return text.starts_with(stats::messages::kFileProduced);
    });
}

std::string PluginSession::pathInFolder(const std::string& name) const {
    return dir_ == "." ? name : (fs::path(dir_) / name).string();
}

// What the plug-in shows: printed, and kept so that the run can tell whether its file came. The
// file it names is in the contest folder, which the message does not say.
void PluginSession::printMessage(void* context, const char* text, const char* caption) {
    auto& session = *static_cast<PluginSession*>(context);
    if (session.quiet_) {
        return;
    }
    std::string shown = text != nullptr ? text : "";
    session.messages_.push_back(shown);
    if (shown.starts_with(stats::messages::kFileProduced)) {
        shown = std::string(stats::messages::kFileProduced) +
                session.pathInFolder(shown.substr(stats::messages::kFileProduced.size()));
    }
    std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", shown.c_str());
}

int PluginSession::answerDialog(void* context, StatsDialog* dialog) {
    auto& session = *static_cast<PluginSession*>(context);
    if (dialog->templateId == STATS_DIALOG_SETUP) {
        return session.answers_.setup.answer(dialog);
    }
    return session.answerHeader(dialog);
}

// The header form, with an OPERATORS value that another station's run left replaced by the own
// call; what is confirmed is kept for the checks before the file goes out.
int PluginSession::answerHeader(StatsDialog* dialog) {
    const auto text = [dialog](int controlId) {
        const char* value = dialog->getText(dialog, controlId);
        return std::string(value != nullptr ? value : "");
    };
    HeaderForm form = answers_.header != nullptr ? *answers_.header : HeaderForm();
    const std::string ownCall = text(STATS_HEADER_CALLSIGN);
    const std::string stored = text(STATS_HEADER_OPERATORS);
    if (form.find(STATS_HEADER_OPERATORS) == nullptr && namesAnotherStation(stored, ownCall)) {
        form.set(STATS_HEADER_OPERATORS, ownCall);
        say("OPERATORS " + stored + ", stored by a run for another station, replaced by " +
            ownCall + " (--operators sets it)");
    }
    if (fillHeaderDialog(dialog, form, answers_.confirmHeader) == 0) {
        answers_.headerCancelled = true;
        return 0;
    }
    answers_.confirmedHeader.clear();
    for (int i = 0; i < dialog->controlCount; ++i) {
        answers_.confirmedHeader.push_back({dialog->controlIds[i], text(dialog->controlIds[i])});
    }
    return 1;
}

} // namespace ubaspring
