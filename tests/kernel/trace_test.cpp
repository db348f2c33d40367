// SPDX-License-Identifier: MIT
// The trace against input it must not pass on raw (bytes that are not UTF-8 text, control
// characters) and against a sink that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/device.h"

namespace ce::test {
namespace {

TEST(TraceEscape, ShowsBytesThatAreNotTextAsHex) {
    const struct {
        std::string raw;
        std::string shown;
    } kCases[] = {
        {"plain words", "plain words"},
        {"tab\tstays", "tab\tstays"},
        {std::string("nul\0bell\a", 9), R"(nul\x00bell\x07)"},
        {"escape\x1b[2J del\x7f", R"(escape\x1b[2J del\x7f)"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBFtap", "\xEF\xBB\xBFtap"},
        // A stray continuation byte, a cut sequence, overlong forms, a surrogate, past U+10FFFF.
        {"\x80 \xC3", R"(\x80 \xc3)"},
        {"\xC0\xAF \xE0\x80\xAF", R"(\xc0\xaf \xe0\x80\xaf)"},
        {"\xED\xA0\x80", R"(\xed\xa0\x80)"},
        {"\xF4\x90\x80\x80 \xFF", R"(\xf4\x90\x80\x80 \xff)"},
        {"\"q\" \\ \n \r", R"(\"q\" \\ \n \r)"},
    };
    for (const auto& test : kCases) {
        EXPECT_EQ(ce::device::TraceEscape(test.raw), test.shown) << test.shown;
        EXPECT_EQ(ce::device::TraceQuote(std::string_view(test.raw)), "\"" + test.shown + "\"");
    }
}

std::vector<std::string> failures;

void RecordFailure(const std::string& reason) {
    failures.push_back(reason);
}

TEST(TraceFailure, AFailedWriteIsReportedOnceAndTheTraceCloses) {
    failures.clear();
    ASSERT_TRUE(ce::device::OpenTrace("/dev/full", RecordFailure));
    ce::device::Trace("first");
    EXPECT_FALSE(ce::device::TraceEnabled());
    ce::device::Trace("second");
    EXPECT_EQ(failures, std::vector<std::string>{
                            "cannot write the trace file \"/dev/full\": No space left on device"});
    ce::device::CloseTrace();
}

}  // namespace
}  // namespace ce::test
