// SPDX-License-Identifier: MIT
// Text layout for DrawTextW: splits text into lines at "\n", turns "&x" into an underlined x,
// wraps at spaces (breaking words longer than a line), expands tabs and ends lines that do not
// fit with "...".
#include "gdi/text_layout.h"

#include <numeric>

#include "gdi/text.h"

namespace ce::gdi {
namespace {

constexpr int kTabStopChars = 8;

// A line before wrapping, with the prefix characters already taken out.
TextLine StripPrefixes(std::u32string_view line, bool processPrefixes) {
    TextLine result;
    for (size_t index = 0; index < line.size(); ++index) {
        bool underline = false;
        if (processPrefixes && line[index] == U'&') {
            if (++index == line.size()) {
                break;  // a lone '&' at the end shows nothing
            }
            underline = line[index] != U'&';
        }
        result.text += line[index];
        result.underlined.push_back(underline);
    }
    return result;
}

std::vector<std::u32string_view> SplitParagraphs(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) {
            end = text.size();
        }
        std::u32string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == U'\r') {
            line.remove_suffix(1);
        }
        // A break at the very end starts no new line.
        if (end < text.size() || !line.empty() || lines.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

TextLine Slice(const TextLine& line, size_t from, size_t to) {
    TextLine piece;
    piece.text = line.text.substr(from, to - from);
    piece.underlined.assign(line.underlined.begin() + static_cast<ptrdiff_t>(from),
                            line.underlined.begin() + static_cast<ptrdiff_t>(to));
    return piece;
}

// Each character's advance were a line to end after it; an expanded tab keeps its own.
std::vector<int> EndOfLineAdvances(FontInstance& font, std::u32string_view text,
                                   const std::vector<int>& advances) {
    std::vector<int> endAdvances = advances;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] != U'\t') {
            endAdvances[index] = font.AdvanceBefore(text[index], 0);
        }
    }
    return endAdvances;
}

// Greedy wrapping: as many words as fit on each line; the spaces at a break are dropped. A
// word wider than the line is broken between characters, at least one character a line.
// A character's advance depends on the one after it, so a line is measured with its last
// character's advance as the end of a line (`endAdvances`).
std::vector<TextLine> Wrap(const TextLine& line, const std::vector<int>& advances,
                           const std::vector<int>& endAdvances, int width) {
    std::vector<TextLine> lines;
    const std::u32string& text = line.text;
    size_t lineStart = 0;
    while (lineStart < text.size() || lines.empty()) {
        int used = 0;
        size_t fitEnd = lineStart;   // characters [lineStart, fitEnd) fit
        size_t breakAt = lineStart;  // end of the last whole word that fits
        for (size_t index = lineStart; index < text.size(); ++index) {
            if (text[index] == U' ' && index > lineStart && text[index - 1] != U' ') {
                breakAt = index;
            }
            if (used + endAdvances[index] > width && index > lineStart) {
                break;
            }
            used += advances[index];
            fitEnd = index + 1;
        }
        size_t end = fitEnd;
        if (fitEnd < text.size() && text[fitEnd] != U' ' && breakAt > lineStart) {
            end = breakAt;
        }
        // Spaces before a break take no room, so that centred and right-aligned lines line up.
        size_t shown = end;
        while (end < text.size() && shown > lineStart && text[shown - 1] == U' ') {
            --shown;
        }
        lines.push_back(Slice(line, lineStart, shown));
        lineStart = end;
        while (lineStart < text.size() && text[lineStart] == U' ') {
            ++lineStart;
        }
        if (end == text.size()) {
            break;
        }
    }
    return lines;
}

int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// Keeps as many characters as fit with "..." after them, measured together, as the last
// character's advance depends on the dot that follows it.
void CutWithEllipsis(FontInstance& font, TextLine& line, UINT format, int width) {
    const std::u32string ellipsis = U"...";
    size_t count = 0;
    while (count < line.text.size() &&
           Sum(LineAdvances(font, line.text.substr(0, count + 1) + ellipsis, format)) <= width) {
        ++count;
    }
    line.text = line.text.substr(0, count) + ellipsis;
    line.underlined.resize(count);
    line.underlined.resize(line.text.size(), false);
}

}  // namespace

std::vector<int> LineAdvances(FontInstance& font, std::u32string_view text, UINT format) {
    int tabStop = kTabStopChars * std::max<int>(1, font.Metrics().tmAveCharWidth);
    std::vector<int> advances = RunAdvances(font, text);
    int penX = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == U'\t' && (format & DT_EXPANDTABS)) {
            advances[index] = (penX / tabStop + 1) * tabStop - penX;
        }
        penX += advances[index];
    }
    return advances;
}

std::vector<TextLine> LayoutText(FontInstance& font, std::u32string_view text, UINT format,
                                 int width) {
    std::vector<TextLine> lines;
    if (text.empty()) {
        return lines;
    }
    bool singleLine = (format & DT_SINGLELINE) != 0;
    // On a single line the breaks themselves are dropped.
    std::u32string flat;
    if (singleLine) {
        flat = text;
        std::erase_if(flat, [](char32_t c) { return c == U'\r' || c == U'\n'; });
    }
    std::vector<std::u32string_view> paragraphs =
        singleLine ? std::vector<std::u32string_view>{flat} : SplitParagraphs(text);
    for (std::u32string_view paragraph : paragraphs) {
        TextLine line = StripPrefixes(paragraph, (format & DT_NOPREFIX) == 0);
        std::vector<int> advances = LineAdvances(font, line.text, format);
        if ((format & DT_WORDBREAK) && !singleLine) {
            std::vector<int> endAdvances = EndOfLineAdvances(font, line.text, advances);
            for (TextLine& piece : Wrap(line, advances, endAdvances, width)) {
                lines.push_back(std::move(piece));
            }
        } else {
            lines.push_back(std::move(line));
        }
    }
    for (TextLine& line : lines) {
        line.width = Sum(LineAdvances(font, line.text, format));
        if ((format & DT_END_ELLIPSIS) && line.width > width) {
            CutWithEllipsis(font, line, format, width);
            line.width = Sum(LineAdvances(font, line.text, format));
        }
    }
    return lines;
}

}  // namespace ce::gdi
