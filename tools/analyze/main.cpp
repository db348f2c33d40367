// SPDX-License-Identifier: MIT
// pellisan-analyze: how often a deal of each skill and layout can be cleared. Deals boards
// through the game's own deal, solves each and prints the shares with their intervals and the
// solve times as a Markdown table.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/analyze/deal_survey.h"
#include "tools/analyze/survey_report.h"

namespace {

// Surveys the same number of deals for each layout and skill, one pair after another, and prints a
// single table at the end. Invalid options end the run before any dealing. Each survey returns one
// row of figures, and the number of rows so far places the next survey in the overall progress.
// Progress goes to standard error and results to standard output, so they can be redirected apart.
constexpr int32_t DEFAULT_DEALS = 1000;
constexpr uint64_t DEFAULT_SEED = 1;
constexpr uint64_t DEFAULT_BUDGET = 2'000'000;
constexpr int32_t LAYOUTS = 2;
constexpr int32_t SKILLS = 3;

struct sOptions {
    int32_t Deals = DEFAULT_DEALS;
    uint64_t Seed = DEFAULT_SEED;
    uint64_t Budget = DEFAULT_BUDGET;
    // hardware_concurrency may return 0 when the count is unknown. With no worker thread
    // SurveyDeals would never see its deals done and would wait for ever.
    int32_t Jobs = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
};

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: pellisan-analyze [--deals N] [--seed N] [--budget N] [--jobs N]\n"
                 "Deals N boards (default %d) of every skill and layout from the seed (default "
                 "%llu),\nsolves each within the budget of searched positions (default %llu) and "
                 "prints\nthe shares cleared, proved impossible and undecided, with 95 %% "
                 "intervals,\nand the median and 99th-percentile solve times. --jobs sets the "
                 "threads\n(default: one per processor); the figures do not depend on it.\n",
                 DEFAULT_DEALS, static_cast<unsigned long long>(DEFAULT_SEED),
                 static_cast<unsigned long long>(DEFAULT_BUDGET));
}

// Accepts a plain decimal number from 1 to limit and leaves value alone on failure. The first
// character must be a digit because strtoull would skip spaces and turn a minus sign into a huge
// number.
bool ParseCount(const char* text, uint64_t limit, uint64_t& value) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed == 0 || parsed > limit) {
        return false;
    }
    value = parsed;
    return true;
}

// False with a message on standard error for anything it does not take.
bool ParseOptions(int argc, char** argv, sOptions& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            help = true;
            return true;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        uint64_t parsed = 0;
        bool taken = false;
        if (name == "--deals") {
            // The limit keeps the total over the six surveys within int32_t: 6 x 10,000,000 =
            // 60,000,000.
            taken = ParseCount(value, 10'000'000, parsed);
            options.Deals = static_cast<int32_t>(parsed);
        } else if (name == "--seed") {
            taken = ParseCount(value, UINT64_MAX, parsed);
            options.Seed = parsed;
        } else if (name == "--budget") {
            taken = ParseCount(value, UINT64_MAX / 4, parsed);
            options.Budget = parsed;
        } else if (name == "--jobs") {
            taken = ParseCount(value, 1024, parsed);
            options.Jobs = static_cast<int32_t>(parsed);
        } else {
            std::fprintf(stderr, "pellisan-analyze: unknown option \"%s\" (try --help)\n",
                         name.c_str());
            return false;
        }
        if (!taken) {
            std::fprintf(stderr, "pellisan-analyze: %s needs a whole number above 0\n",
                         name.c_str());
            return false;
        }
        // Steps over the value as well: with --deals 500 at 1 and 2, the next option is read at 3.
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sOptions options;
    bool help = false;
    if (!ParseOptions(argc, argv, options, help)) {
        return 1;
    }
    if (help) {
        PrintUsage(stdout);
        return 0;
    }
    std::printf("%d deals per skill and layout, seed %llu, at most %llu positions a solve\n\n",
                options.Deals, static_cast<unsigned long long>(options.Seed),
                static_cast<unsigned long long>(options.Budget));
    // Shows the heading before the long run even when standard output is buffered.
    std::fflush(stdout);
    ProgressBar bar(stderr, options.Deals * LAYOUTS * SKILLS);
    std::vector<sSurveyFigures> rows;
    for (int32_t layout = 0; layout < LAYOUTS; ++layout) {
        for (int32_t skill = 0; skill < SKILLS; ++skill) {
            // With 1000 deals and three rows done, the fourth survey starts at 3000 and its
            // progress runs up to 4000 of 6000.
            const int32_t before = static_cast<int32_t>(rows.size()) * options.Deals;
            // SurveyDeals calls this back on the calling thread, not from its workers, so the bar
            // needs no lock.
            rows.push_back(SurveyDeals(layout, skill, options.Deals, options.Seed, options.Budget,
                                       options.Jobs,
                                       [&](int32_t done) { bar.Show(before + done); }));
        }
    }
    bar.Finish();
    PrintSurveyTable(stdout, rows);
    return 0;
}
