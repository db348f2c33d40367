// SPDX-License-Identifier: MIT
// pellisan-analyze: its intervals and percentiles on known figures, a survey that does not
// depend on the number of threads, and the program's answers to good and bad options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/analyze/deal_survey.h"
#include "tools/analyze/survey_report.h"

namespace {

// Tests the survey from two sides. WilsonInterval, Percentile and SurveyDeals are called directly,
// the first two against known answers and the third by comparing runs with each other, since no
// verdict counts are written down here. The option tests start the built binary through
// RunAnalyze, which hands back its exit code and its printed text, and match these against
// expected rows and messages.
struct IntervalCase {
    int32_t count;
    int32_t total;
    double low;
    double high;
};

// The edges matter most: no wins in 100 still leaves an upper bound of 0.0370, and 0 of 0 must
// give the whole range 0 to 1 instead of dividing by zero.
TEST(WilsonInterval, MatchesKnownIntervals) {
    const IntervalCase cases[] = {
        {50, 100, 0.4038, 0.5962}, {0, 100, 0.0, 0.0370},       {100, 100, 0.9630, 1.0},
        {1, 10, 0.0179, 0.4042},   {700, 2500, 0.2627, 0.2979}, {0, 0, 0.0, 1.0},
    };
    for (const IntervalCase& c : cases) {
        const sInterval interval = WilsonInterval(c.count, c.total);
        EXPECT_NEAR(interval.Low, c.low, 0.0001) << c.count << " of " << c.total;
        EXPECT_NEAR(interval.High, c.high, 0.0001) << c.count << " of " << c.total;
    }
}

TEST(Percentile, TakesTheNearestRank) {
    // Filled from 100 down to 1, so the expected ranks come out only if Percentile orders the
    // values itself. With 100 values the 0.99 percentile is the 99th smallest, 99.
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);
    }
    EXPECT_EQ(Percentile(hundred, 0.5), 50);
    EXPECT_EQ(Percentile(hundred, 0.99), 99);
    EXPECT_EQ(Percentile(hundred, 1.0), 100);
    EXPECT_EQ(Percentile({7.5}, 0.99), 7.5);
    // An empty list has no rank to take and answers 0.
    EXPECT_EQ(Percentile({}, 0.5), 0);
}

TEST(SurveyDeals, GivesTheSameVerdictsOnOneThreadOrMany) {
    const SurveyProgress quiet = [](int32_t) {};
    for (const int32_t skill : {0, 2}) {
        // The two calls differ only in the thread count, 1 against 4, so a different verdict count
        // can only come from how the deals are shared out.
        const sSurveyFigures one = SurveyDeals(0, skill, 40, 5, 20'000, 1, quiet);
        const sSurveyFigures many = SurveyDeals(0, skill, 40, 5, 20'000, 4, quiet);
        // A deal ends in exactly one of the three verdicts, so they add up to the 40 deals asked
        // for.
        EXPECT_EQ(one.Cleared + one.Impossible + one.Unknown, 40);
        EXPECT_EQ(one.SolveSeconds.size(), 40u);
        EXPECT_EQ(many.Cleared, one.Cleared) << "skill " << skill;
        EXPECT_EQ(many.Impossible, one.Impossible) << "skill " << skill;
        EXPECT_EQ(many.Unknown, one.Unknown) << "skill " << skill;
    }
    // Another seed deals other boards: over 40 Small Hard deals the verdicts differ.
    const sSurveyFigures first = SurveyDeals(0, 2, 40, 5, 20'000, 2, quiet);
    const sSurveyFigures second = SurveyDeals(0, 2, 40, 6, 20'000, 2, quiet);
    // Packs two counts into one number for a single comparison. Neither exceeds 40, so the factor
    // 1000 keeps them apart, and Unknown follows from the total.
    EXPECT_NE(first.Cleared * 1000 + first.Impossible, second.Cleared * 1000 + second.Impossible);
}

struct ProgramRun {
    int exitCode;
    std::string output;
};

ProgramRun RunAnalyze(const std::string& arguments) {
    // Error messages go to the standard error stream; joining the two streams lets the single pipe
    // catch both.
    const std::string command = std::string(PELLISAN_ANALYZE_BINARY) + " " + arguments + " 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // Reads until the program closes its end, before pclose waits for it; a program blocked on a
    // full pipe would never exit.
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A program ended by a signal gives -1, which
    // no test here expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AnalyzeProgram, PrintsARowPerSkillAndLayout) {
    const ProgramRun run = RunAnalyze("--deals 3 --seed 9 --budget 5000 --jobs 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* row :
         {"| Small | Easy | 3 |", "| Small | Normal | 3 |", "| Small | Hard | 3 |",
          "| Large | Easy | 3 |", "| Large | Normal | 3 |", "| Large | Hard | 3 |"}) {
        EXPECT_NE(run.output.find(row), std::string::npos) << row << " in\n" << run.output;
    }
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << "no progress bar off a terminal";
    const ProgramRun help = RunAnalyze("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so the usage line has
    // to come first.
    EXPECT_EQ(help.output.rfind("Usage: pellisan-analyze", 0), 0u) << help.output;
}

TEST(AnalyzeProgram, RefusesBadOptionsWithOneLine) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--bogus", "pellisan-analyze: unknown option \"--bogus\" (try --help)\n"},
        {"--deals", "pellisan-analyze: --deals needs a whole number above 0\n"},
        {"--deals 0", "pellisan-analyze: --deals needs a whole number above 0\n"},
        {"--deals -3", "pellisan-analyze: --deals needs a whole number above 0\n"},
        {"--seed x1", "pellisan-analyze: --seed needs a whole number above 0\n"},
        {"--budget 12ab", "pellisan-analyze: --budget needs a whole number above 0\n"},
        {"--jobs 5000", "pellisan-analyze: --jobs needs a whole number above 0\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunAnalyze(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        // Compares the whole output, so a usage text or a second line after the message fails too.
        EXPECT_EQ(run.output, c.message) << c.arguments;
    }
}

}  // namespace
