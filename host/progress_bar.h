#pragma once

// A one-line progress bar for long logs, redrawn in place with a carriage return: it follows the
// QSOs handed to the plug-in, whose work is what takes the time, and counts them.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace ubaspring {

class ProgressBar {
  public:
    // Draws nothing unless enabled; redraws only when the shown percentage changes. The bar is
    // headed by what is being done and counts things of one kind ("scoring", "QSOs").
    ProgressBar(std::FILE* out, std::size_t total, bool enabled, std::string_view doing = "scoring",
                std::string_view counted = "QSOs");
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(std::size_t done, std::size_t qsos);

  private:
    std::FILE* out_;
    std::size_t total_;
    std::string doing_;
    std::string counted_;
    bool enabled_;
    int shownPercent_ = -1;
};

// Logs larger than this (about 1,000 QSOs) get a progress bar when standard error is a terminal.
inline constexpr std::size_t kProgressBarThreshold = 200'000;

} // namespace ubaspring
