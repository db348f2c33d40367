// SPDX-License-Identifier: MIT
// The contact sheet's drawing surface: picture blits, the 3x5 label font and PNG output.
#include "tools/contact_sheet/canvas.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace contact_sheet {

namespace {

// One glyph of the label font: five rows of three pixels, '#' set.
struct Glyph {
    // Capitals only: FindGlyph folds lower case before it compares.
    char letter;
    // The adjacent literals join into one string of 15 characters, so the pixel at (column, row)
    // is rows[row * 3 + column].
    const char* rows;
};

// clang-format off
const Glyph Font[] = {
    {'0', "###" "#.#" "#.#" "#.#" "###"},
    {'1', ".#." "##." ".#." ".#." "###"},
    {'2', "##." "..#" ".#." "#.." "###"},
    {'3', "##." "..#" ".#." "..#" "##."},
    {'4', "#.#" "#.#" "###" "..#" "..#"},
    {'5', "###" "#.." "##." "..#" "##."},
    {'6', ".##" "#.." "###" "#.#" "###"},
    {'7', "###" "..#" ".#." ".#." ".#."},
    {'8', "###" "#.#" "###" "#.#" "###"},
    {'9', "###" "#.#" "###" "..#" "##."},
    {'A', ".#." "#.#" "###" "#.#" "#.#"},
    {'B', "##." "#.#" "##." "#.#" "##."},
    {'C', ".##" "#.." "#.." "#.." ".##"},
    {'D', "##." "#.#" "#.#" "#.#" "##."},
    {'E', "###" "#.." "##." "#.." "###"},
    {'F', "###" "#.." "##." "#.." "#.."},
    {'G', ".##" "#.." "#.#" "#.#" ".##"},
    {'H', "#.#" "#.#" "###" "#.#" "#.#"},
    {'I', "###" ".#." ".#." ".#." "###"},
    {'J', "..#" "..#" "..#" "#.#" ".#."},
    {'K', "#.#" "#.#" "##." "#.#" "#.#"},
    {'L', "#.." "#.." "#.." "#.." "###"},
    {'M', "#.#" "###" "###" "#.#" "#.#"},
    {'N', "##." "#.#" "#.#" "#.#" "#.#"},
    {'O', ".#." "#.#" "#.#" "#.#" ".#."},
    {'P', "##." "#.#" "##." "#.." "#.."},
    {'Q', ".#." "#.#" "#.#" "##." ".##"},
    {'R', "##." "#.#" "##." "#.#" "#.#"},
    {'S', ".##" "#.." ".#." "..#" "##."},
    {'T', "###" ".#." ".#." ".#." ".#."},
    {'U', "#.#" "#.#" "#.#" "#.#" "###"},
    {'V', "#.#" "#.#" "#.#" "#.#" ".#."},
    {'W', "#.#" "#.#" "###" "###" "#.#"},
    {'X', "#.#" "#.#" ".#." "#.#" "#.#"},
    {'Y', "#.#" "#.#" ".#." ".#." ".#."},
    {'Z', "###" "..#" ".#." "#.." "###"},
    {'-', "..." "..." "###" "..." "..."},
    {'.', "..." "..." "..." "..." ".#."},
    {',', "..." "..." "..." ".#." "#.."},
    {':', "..." ".#." "..." ".#." "..."},
    {'/', "..#" "..#" ".#." "#.." "#.."},
    {'(', ".#." "#.." "#.." "#.." ".#."},
    {')', ".#." "..#" "..#" "..#" ".#."},
    {'+', "..." ".#." "###" ".#." "..."},
    {' ', "..." "..." "..." "..." "..."},
};
// clang-format on

const Glyph* FindGlyph(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    for (const Glyph& glyph : Font) {
        if (glyph.letter == letter) {
            return &glyph;
        }
    }
    // DrawText leaves a blank cell for a character without a glyph.
    return nullptr;
}

}  // namespace

int TextWidth(std::string_view text, int scale) {
    // Each letter takes four columns, three of glyph and one of gap, and the last gap is dropped:
    // two letters at scale 2 give (2 * 4 - 1) * 2 = 14. Empty text is handled apart, as the
    // formula would give a negative width.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 4 - 1) * scale;
}

// Pixels are stored row by row from the top, all starting as the background. The cast makes the
// product a size_t before it is multiplied out.
Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

// Does no bounds check, unlike SetPixel, so callers must pass coordinates inside the canvas.
Colour Canvas::Pixel(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::SetPixel(int x, int y, Colour colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<size_t>(y) * width_ + x] = colour;
    }
}

// Clipping is left to SetPixel, pixel by pixel, so a rectangle may lie partly or wholly outside. A
// width or height of zero or less draws nothing.
void Canvas::FillRect(int x, int y, int width, int height, Colour colour) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            SetPixel(column, row, colour);
        }
    }
}

void Canvas::InvertRect(int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            // Checked here as well as in SetPixel, because Pixel reads the old colour first and
            // has no check of its own.
            if (column >= 0 && row >= 0 && column < width_ && row < height_) {
                Colour colour = Pixel(column, row);
                // Each channel becomes its distance from 255, so 196 turns into 59 and a second
                // inversion restores the picture.
                SetPixel(column, row,
                         {static_cast<uint8_t>(255 - colour.red),
                          static_cast<uint8_t>(255 - colour.green),
                          static_cast<uint8_t>(255 - colour.blue)});
            }
        }
    }
}

// The source must be another canvas, since blocks written here could otherwise be read back as
// source pixels. With scale 4 at (10, 20), source pixel (2, 1) fills the 4 x 4 block whose corner
// is (18, 24).
void Canvas::Blit(const Canvas& source, int x, int y, int scale) {
    for (int row = 0; row < source.Height(); ++row) {
        for (int column = 0; column < source.Width(); ++column) {
            FillRect(x + column * scale, y + row * scale, scale, scale, source.Pixel(column, row));
        }
    }
}

bool Canvas::DrawPicture(const CeBitmapData& picture, int x, int y, int scale) {
    bool complete = true;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            // One character per pixel, row by row, with no padding between rows.
            char key = picture.pixels[row * picture.width + column];
            const CePaletteEntry* entry = nullptr;
            // A linear search in which the first entry with the key wins.
            for (int index = 0; index < picture.paletteSize; ++index) {
                if (picture.palette[index].key == key) {
                    entry = &picture.palette[index];
                    break;
                }
            }
            if (entry == nullptr) {
                // An unknown key leaves the canvas as it was at that spot and drawing goes on, so
                // the caller still gets the rest of the picture along with the false result.
                complete = false;
                continue;
            }
            FillRect(x + column * scale, y + row * scale, scale, scale,
                     {entry->red, entry->green, entry->blue});
        }
    }
    return complete;
}

void Canvas::DrawText(std::string_view text, int x, int y, int scale, Colour colour) {
    for (char letter : text) {
        if (const Glyph* glyph = FindGlyph(letter)) {
            for (int row = 0; row < FONT_HEIGHT; ++row) {
                for (int column = 0; column < 3; ++column) {
                    if (glyph->rows[row * 3 + column] == '#') {
                        FillRect(x + column * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
        }
        // Advances for characters without a glyph too, which keeps the drawn text in step with
        // TextWidth.
        x += 4 * scale;
    }
}

bool Canvas::WritePng(const std::string& path) const {
    // The deleter closes the file on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return false;
    }
    // Allocated before setjmp, so that an error jump does not skip over its construction and its
    // destructor still runs on return.
    std::vector<png_byte> row(static_cast<size_t>(width_) * 3);
    // With no handlers given, libpng reports an error by jumping to the setjmp point below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null test comes first because png_jmpbuf needs a valid png; info is null as well when
    // png could not be created. Later libpng errors return here with a nonzero value and take the
    // same cleanup path.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // A file already opened stays on disk, possibly incomplete.
        return false;
    }
    png_init_io(png, file.get());
    // Eight bits per channel in RGB order, which fixes the three bytes per pixel that the row
    // buffer holds.
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // With no interlacing one pass from top to bottom is enough, and the one buffer is refilled
    // for each row.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Colour colour = Pixel(x, y);
            row[x * 3] = colour.red;
            row[x * 3 + 1] = colour.green;
            row[x * 3 + 2] = colour.blue;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace contact_sheet
