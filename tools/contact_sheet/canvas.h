// SPDX-License-Identifier: MIT
// An RGB drawing surface for the contact sheet: pixel-art pictures blitted at whole-number
// scales, a tiny built-in font for labels, and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ce/resources.h"

namespace contact_sheet {

struct Colour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }

    Colour Pixel(int x, int y) const;
    // Pixels outside the canvas are ignored, so pictures may be clipped at its edges.
    void SetPixel(int x, int y, Colour colour);
    void FillRect(int x, int y, int width, int height, Colour colour);
    // Inverts every colour of the rectangle, as the board's selection mark does.
    void InvertRect(int x, int y, int width, int height);
    // Copies another canvas with its top-left at (x, y), every pixel as a scale x scale block.
    void Blit(const Canvas& source, int x, int y, int scale);
    // Draws a picture with its top-left at (x, y); false when a pixel key is not in its palette.
    bool DrawPicture(const CeBitmapData& picture, int x, int y, int scale);
    // Writes text in the built-in 3x5 font (digits, capital letters, a few signs), each font
    // pixel as a scale x scale block, one blank column between letters.
    void DrawText(std::string_view text, int x, int y, int scale, Colour colour);

    bool WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// Width of `text` in the built-in font at `scale`.
int TextWidth(std::string_view text, int scale);
constexpr int FONT_HEIGHT = 5;

}  // namespace contact_sheet
