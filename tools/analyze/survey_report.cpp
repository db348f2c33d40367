// SPDX-License-Identifier: MIT
// The survey's table and progress bar.
#include "tools/analyze/survey_report.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

// Standard normal quantile that leaves 2.5 % in each tail, which makes the interval two-sided at
// 95 %.
constexpr double Z95 = 1.959963984540054;
// The string of # marks in Show must be at least this long, as the precision there can only
// shorten it.
constexpr int32_t BAR_WIDTH = 40;

// Indexed directly by row.Layout, as SkillNames is by row.Skill, so the order must follow those
// values.
const char* const LayoutNames[] = {"Small", "Large"};
const char* const SkillNames[] = {"Easy", "Normal", "Hard"};

void PrintShare(std::FILE* out, int32_t count, int32_t total) {
    const sInterval interval = WilsonInterval(count, total);
    const double share = total == 0 ? 0.0 : static_cast<double>(count) / total;
    std::fprintf(out, " %5.1f %% (%.1f to %.1f) |", share * 100, interval.Low * 100,
                 interval.High * 100);
}

}  // namespace

// Unlike p plus or minus a margin, this keeps a useful width at the extremes: 0 of 10 gives about
// 0 to 0.278. With no trials nothing is known, so the whole range comes back.
sInterval WilsonInterval(int32_t count, int32_t total) {
    if (total <= 0) {
        return {0.0, 1.0};
    }
    const double n = total;
    const double p = count / n;
    const double z2 = Z95 * Z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Takes its own copy because nth_element reorders the values.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    // Ranks count from 1: a share of 0.5 over 5 values gives ceil(2.5) = 3, index 2. The clamp
    // lifts the rank 0 of a zero share to the first value.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    const size_t index = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

void PrintSurveyTable(std::FILE* out, const std::vector<sSurveyFigures>& rows) {
    std::fprintf(out,
                 "| Layout | Skill | Deals | Cleared (95 %% interval) | Impossible (95 %% "
                 "interval) | Unknown (95 %% interval) | Median solve | 99th percentile |\n");
    std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---:|\n");
    for (const sSurveyFigures& row : rows) {
        std::fprintf(out, "| %s | %s | %d |", LayoutNames[row.Layout], SkillNames[row.Skill],
                     row.Deals);
        PrintShare(out, row.Cleared, row.Deals);
        PrintShare(out, row.Impossible, row.Deals);
        PrintShare(out, row.Unknown, row.Deals);
        std::fprintf(out, " %.2f ms | %.2f ms |\n", Percentile(row.SolveSeconds, 0.5) * 1000,
                     Percentile(row.SolveSeconds, 0.99) * 1000);
    }
}

ProgressBar::ProgressBar(std::FILE* out, int32_t total)
    : out_(out), total_(total), onTerminal_(isatty(fileno(out)) != 0) {}

void ProgressBar::Show(int32_t done) {
    if (!onTerminal_ || total_ <= 0) {
        return;
    }
    // Widened to 64 bits because done * 100 would overflow 32 bits from about 21.5 million deals.
    const int32_t percent = static_cast<int32_t>(static_cast<int64_t>(done) * 100 / total_);
    // Redraws only when the whole percent changes; the initial -1 lets 0 % through.
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    const int32_t filled = percent * BAR_WIDTH / 100;
    // The carriage return overwrites the previous bar. At 37 % filled is 14, so 14 marks and 26
    // blanks are printed.
    std::fprintf(out_, "\r[%.*s%*s] %3d %% (%d of %d deals)", filled,
                 "########################################", BAR_WIDTH - filled, "", percent, done,
                 total_);
    std::fflush(out_);
}

void ProgressBar::Finish() {
    // Ends the bar's line only if one was drawn.
    if (onTerminal_ && shownPercent_ >= 0) {
        std::fprintf(out_, "\n");
    }
}
