// SPDX-License-Identifier: MIT
// The survey's table (shares with 95 % confidence intervals and solve times, as Markdown) and
// the progress bar shown while it runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/analyze/deal_survey.h"

// The Wilson score interval of `count` out of `total` at 95 %, as shares from 0 to 1.
struct sInterval {
    double Low;
    double High;
};
sInterval WilsonInterval(int32_t count, int32_t total);

// The value below which `share` (0 to 1) of the values lie, by the nearest rank; 0 for none.
double Percentile(std::vector<double> values, double share);

// Writes the table, one row per layout and skill.
void PrintSurveyTable(std::FILE* out, const std::vector<sSurveyFigures>& rows);

// A bar redrawn in place on a terminal; nothing when `out` is not one.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, int32_t total);
    void Show(int32_t done);
    void Finish();

private:
    std::FILE* out_;
    int32_t total_;
    bool onTerminal_;
    int32_t shownPercent_ = -1;
};
