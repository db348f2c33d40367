// SPDX-License-Identifier: MIT
// Finds glyphs that touch, from the pixels the device draws. A glyph's first column is where
// the word cut after it first differs from the word cut before it; before that column and
// after the last ink of the shorter cut, the whole word must have a blank column.
#include "support/glyph_gaps.h"

#include <vector>

namespace ce::test {
namespace {

constexpr int kLeft = 4;
constexpr int kTop = 2;

// A word's picture: one flag a pixel, set where it is not the white background.
class WordPicture {
public:
    WordPicture(HDC dc, int width, int height, std::u16string_view text)
        : width_(width), height_(height), ink_(static_cast<size_t>(width) * height) {
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        ExtTextOutW(dc, kLeft, kTop, 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                    nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ink_[static_cast<size_t>(y) * width + x] = GetPixel(dc, x, y) != RGB(255, 255, 255);
            }
        }
    }
    bool ColumnBlank(int column) const {
        for (int y = 0; y < height_; ++y) {
            if (ink_[static_cast<size_t>(y) * width_ + column]) {
                return false;
            }
        }
        return true;
    }
    int LastInkColumn() const {
        int column = width_ - 1;
        while (column >= 0 && ColumnBlank(column)) {
            --column;
        }
        return column;
    }
    // The first column where the two pictures differ, -1 when they are the same.
    int FirstDifference(const WordPicture& other) const {
        for (int column = 0; column < width_; ++column) {
            for (int y = 0; y < height_; ++y) {
                size_t at = static_cast<size_t>(y) * width_ + column;
                if (ink_[at] != other.ink_[at]) {
                    return column;
                }
            }
        }
        return -1;
    }

private:
    int width_;
    int height_;
    std::vector<bool> ink_;
};

std::string Narrow(char16_t left, char16_t right) {
    return std::string(1, static_cast<char>(left)) + "|" + static_cast<char>(right);
}

}  // namespace

std::string FirstTouchingPair(HFONT font, std::u16string_view word) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, word.data(), static_cast<int>(word.size()), &extent);
    // Room for glyphs that reach past their advance on either side.
    int width = extent.cx + 2 * kLeft + 8;
    int height = extent.cy + 2 * kTop;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));

    std::string touching;
    WordPicture whole(dc, width, height, word);
    WordPicture before(dc, width, height, word.substr(0, 1));
    for (size_t index = 1; index < word.size() && touching.empty(); ++index) {
        WordPicture after(dc, width, height, word.substr(0, index + 1));
        int first = before.FirstDifference(after);
        int lastInk = before.LastInkColumn();
        bool apart = first < 0 || lastInk < 0;
        for (int column = lastInk + 1; column < first && !apart; ++column) {
            apart = whole.ColumnBlank(column);
        }
        if (!apart) {
            touching = Narrow(word[index - 1], word[index]);
        }
        before = std::move(after);
    }

    SelectObject(dc, previousBitmap);
    SelectObject(dc, previousFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return touching;
}

}  // namespace ce::test
