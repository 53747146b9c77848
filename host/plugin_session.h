#pragma once

// The plug-in loaded for one run and the contest folder it works in: the library found, the
// folder entered (the plug-in writes err.txt, the Cabrillo file and Plugins/UBA_Spring.ini into
// the current directory), and the plug-in's messages and dialogs answered by ubaspring.

#include "host/command_line.h"
#include "host/folder_lock.h"
#include "host/header_form.h"
#include "host/own_station.h"
#include "host/stats_plugin.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ubaspring {

class PluginSession {
  public:
    // Loads the plug-in (--plugin, or beside the program, or where the installation puts it),
    // refuses a FIFO or device in the place of any of the files the plug-in will open, or a
    // symbolic link in the place of err.txt or the Cabrillo file (InputError), locks the contest
    // folder for the run (--dir, created when missing; std::runtime_error when another run keeps
    // it), enters it (with its Plugins/), and installs the handlers.
    PluginSession(const Options& options, const std::vector<std::string>& pluginFiles);
    // The handlers hold the session's address.
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    StatsPlugin& plugin() { return plugin_; }

    // The answer the setup dialog gets (own section to store or read).
    SetupAnswer& setupAnswer() { return answers_.setup; }

    // The plug-in shows its dialogs itself, for the operator to answer (setup).
    void letOperatorAnswerDialogs() { plugin_.SetDialogHandler(nullptr, nullptr); }
    // ubaspring answers them again.
    void answerDialogs() { plugin_.SetDialogHandler(&PluginSession::answerDialog, this); }

    // The form the header dialog is filled with, and whether it is confirmed at once.
    void answerHeaderWith(const HeaderForm& form, bool confirm);

    // Whether the header dialog was closed without OK (Escape or Cancel on the terminal, or no
    // terminal to ask on).
    bool headerCancelled() const { return answers_.headerCancelled; }

    // The header as it was confirmed, every control's text; empty before.
    const std::vector<HeaderField>& confirmedHeader() const { return answers_.confirmedHeader; }

    // Whether the plug-in said that it wrote its Cabrillo file, since the messages were last
    // forgotten.
    bool cabrilloFileProduced() const;
    void forgetMessages() { messages_.clear(); }

    // While quiet, what the plug-in shows is neither printed nor kept (a result asked for only
    // to compare it, whose Cabrillo file the next result writes again).
    void setQuiet(bool quiet) { quiet_ = quiet; }

    // A file the plug-in writes in the contest folder, as the operator finds it from where
    // ubaspring was started.
    std::string pathInFolder(const std::string& name) const;

    // The process ends without unloading the plug-in (StatsPlugin::leaveLoaded).
    void leaveLoaded() { plugin_.leaveLoaded(); }

  private:
    struct DialogAnswers {
        SetupAnswer setup;
        const HeaderForm* header = nullptr;
        bool confirmHeader = false;
        bool headerCancelled = false;
        std::vector<HeaderField> confirmedHeader;
    };

    int answerHeader(StatsDialog* dialog);

    static void printMessage(void* context, const char* text, const char* caption);
    static int answerDialog(void* context, StatsDialog* dialog);

    std::unique_ptr<FolderLock> folderLock_;
    StatsPlugin plugin_;
    std::string dir_;
    std::vector<std::string> messages_;
    bool quiet_ = false;
    DialogAnswers answers_;
};

// The plug-in library the run loads: --plugin, or beside the program, or where the installation
// puts it.
std::filesystem::path pluginPath(const Options& options);

// The files the plug-in writes in the contest folder for a run of this own call.
std::vector<std::string> pluginFiles(const Options& options, const std::string& ownCall);

} // namespace ubaspring
