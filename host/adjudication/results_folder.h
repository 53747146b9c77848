#pragma once

// The folder of a run's outputs, replaced whole: the outputs are written into a fresh folder
// beside it (".RESULTS.PID.tmp"), which takes its place in one step once every file is complete
// (the two folders exchanged, the old one then removed). A run killed or failing before that
// leaves the previous results as they were; what a killed run left behind is removed by the next
// run. No file is synced or replaced in place, so nothing waits for the disk file by file.
//
// A folder that holds more than the outputs of a run (say --out .) is never replaced whole: there
// the outputs are written into a fresh folder inside it and each file takes its name on its own,
// the other files left as they are. The same where no folder can be made beside it, or where it
// lies on another file system than its parent (a mount point).

#include <filesystem>
#include <string_view>

namespace ubaspring::adjudication {

// What a run writes at the top of the folder: the folder knows them, so that it replaces a folder
// that holds nothing else whole.
inline constexpr std::string_view kVerdictsFile = "verdicts.csv";
inline constexpr std::string_view kResultsFile = "results.csv";
inline constexpr std::string_view kClubsFile = "clubs.csv";
inline constexpr std::string_view kResultsPage = "results.html";
inline constexpr std::string_view kReportsFolder = "reports"; // the checking reports, CALL.txt

class ResultsFolder {
  public:
    // Removes what killed runs left, then makes the fresh folder. Throws std::runtime_error
    // naming the folder when it cannot be made.
    explicit ResultsFolder(const std::filesystem::path& results);
    // Without commit the fresh folder is removed and the previous results stay.
    ~ResultsFolder();
    ResultsFolder(const ResultsFolder&) = delete;
    ResultsFolder& operator=(const ResultsFolder&) = delete;

    // Where the outputs are written.
    const std::filesystem::path& path() const { return fresh_; }

    // Puts the outputs in place. Throws std::runtime_error when they cannot be.
    void commit();

  private:
    void commitWhole();
    void commitFileByFile();

    std::filesystem::path results_;
    std::filesystem::path fresh_;
    bool whole_ = true;
    bool committed_ = false;
};

} // namespace ubaspring::adjudication
