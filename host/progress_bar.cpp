/*
 * Draws a 40-cell bar on one line, redrawing it after a carriage return only when the whole
 * percentage changes; the destructor ends the line once something was drawn.
 */
#include "host/progress_bar.h"

#include <algorithm>
#include <string>

namespace ubaspring {

ProgressBar::ProgressBar(std::FILE* out, std::size_t total, bool enabled, std::string_view doing,
                         std::string_view counted)
    : out_(out), total_(total), doing_(doing), counted_(counted), enabled_(enabled && total > 0) {}

ProgressBar::~ProgressBar() {
    // Ends the line only if update drew something, so later output starts on a fresh line.
    if (enabled_ && shownPercent_ >= 0) {
        std::fputc('\n', out_);
    }
}

void ProgressBar::update(std::size_t done, std::size_t qsos) {
    if (!enabled_) {
        return;
    }
    // The constructor enables the bar only for a total above zero, so total_ is never zero here;
    // done is capped at total, so 150 of 600 gives 25%, filling 10 of 40 cells.
    const int percent = static_cast<int>(std::min(done, total_) * 100 / total_);
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(out_, "\r%s [%s] %3d%% %zu %s", doing_.c_str(), bar.c_str(), percent, qsos,
                 counted_.c_str());
    std::fflush(out_);
}

} // namespace ubaspring
