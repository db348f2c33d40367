// SPDX-License-Identifier: MIT
// The game's pictures as the device finds them: sizes, depths and palettes, distinct tile faces,
// edge pieces that follow the rim scheme, a browser strip free of its transparent colour.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "platform/kernel/modules.h"

namespace {

constexpr int FACE_COUNT = 36;
constexpr UINT FIRST_FACE = 106;
constexpr UINT FIRST_EDGE = 144;

HINSTANCE Library() {
    return LoadLibraryW(u"quenzolar.dll");
}

const CeBitmapData* Bitmap(HINSTANCE module, UINT id) {
    return static_cast<const CeBitmapData*>(ce::kernel::FindResourceData(module, RT_BITMAP, id));
}

const CePaletteEntry* PaletteEntry(const CeBitmapData& picture, char key) {
    for (int index = 0; index < picture.paletteSize; ++index) {
        if (picture.palette[index].key == key) {
            return &picture.palette[index];
        }
    }
    return nullptr;
}

// The colour of pixel (x, y) as 0xRRGGBB.
uint32_t Colour(const CeBitmapData& picture, int x, int y) {
    const CePaletteEntry* entry = PaletteEntry(picture, picture.pixels[y * picture.width + x]);
    return entry ? (entry->red << 16) | (entry->green << 8) | entry->blue : 0xFFFFFFFFu;
}

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t LIGHT_GREY = 0xC6C6C6;
constexpr uint32_t DARK_GREY = 0x848484;
constexpr uint32_t GREEN = 0x008400;
constexpr uint32_t BRIGHT_GREEN = 0x00FF00;

std::vector<uint32_t> Colours(const CeBitmapData& picture) {
    std::vector<uint32_t> colours;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            colours.push_back(Colour(picture, x, y));
        }
    }
    return colours;
}

// Checks what every picture must be: its size and depth, its palette, and exactly
// width x height pixels, each a key of that palette.
void ExpectWellFormed(const CeBitmapData* picture, int width, int height, int bitsPerPixel,
                      const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, width);
    EXPECT_EQ(picture->height, height);
    EXPECT_EQ(picture->bitsPerPixel, bitsPerPixel);
    ASSERT_NE(picture->palette, nullptr);
    if (bitsPerPixel == 4) {
        EXPECT_EQ(picture->palette, CePalette16);
        EXPECT_EQ(picture->paletteSize, 16);
    } else {
        EXPECT_GE(picture->paletteSize, 2);
        EXPECT_LE(picture->paletteSize, 256);
        std::set<char> keys;
        for (int index = 0; index < picture->paletteSize; ++index) {
            EXPECT_TRUE(keys.insert(picture->palette[index].key).second)
                << "key '" << picture->palette[index].key << "' twice in the palette";
        }
    }
    ASSERT_NE(picture->pixels, nullptr);
    ASSERT_EQ(std::strlen(picture->pixels), static_cast<size_t>(width * height));
    for (int index = 0; index < width * height; ++index) {
        ASSERT_NE(PaletteEntry(*picture, picture->pixels[index]), nullptr)
            << "pixel (" << index % width << ", " << index / width << ") is '"
            << picture->pixels[index] << "', not in the palette";
    }
}

struct PictureCase {
    UINT id;
    int width;
    int height;
};

TEST(Pictures, LibraryPicturesHaveTheirSizesAndSixteenColours) {
    std::vector<PictureCase> cases = {
        {103, 80, 15}, {212, 16, 16}, {215, 16, 16}, {217, 16, 16}, {218, 16, 16},
        {219, 16, 16}, {221, 6, 6},   {222, 6, 6},   {223, 6, 6},   {226, 17, 22},
    };
    for (UINT id = FIRST_FACE; id < FIRST_FACE + FACE_COUNT; ++id) {
        cases.push_back({id, 17, 22});
    }
    for (UINT id = FIRST_EDGE; id < FIRST_EDGE + 8; ++id) {
        cases.push_back({id, 17, 22});
    }
    HINSTANCE library = Library();
    ASSERT_NE(library, nullptr);
    for (const PictureCase& picture : cases) {
        ExpectWellFormed(Bitmap(library, picture.id), picture.width, picture.height, 4,
                         "library bitmap " + std::to_string(picture.id));
    }
}

TEST(Pictures, ProgramPicturesHaveTheirSizes) {
    HINSTANCE program = ce::kernel::ProgramModule();
    ASSERT_NE(program, nullptr);
    ExpectWellFormed(Bitmap(program, 169), 24, 275, 8, "title strip 169");

    auto icon =
        static_cast<const CeIconData*>(ce::kernel::FindResourceData(program, RT_GROUP_ICON, 101));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->imageCount, 2);
    ExpectWellFormed(&icon->images[0], 32, 32, 4, "icon 101, large");
    ExpectWellFormed(&icon->images[1], 16, 16, 4, "icon 101, small");
}

TEST(Pictures, StandardImagesAreFifteenInOneStrip) {
    ExpectWellFormed(Bitmap(CeCommonControlsModule(), IDB_STD_SMALL_COLOR), 15 * 16, 16, 4,
                     "standard small colour images");
}

// ---- Tile faces ----------------------------------------------------------------------------

// The number of pixels in which two pictures of one size differ.
int Difference(const CeBitmapData& a, const CeBitmapData& b) {
    int different = 0;
    for (int index = 0; index < a.width * a.height; ++index) {
        different += Colour(a, index % a.width, index / a.width) !=
                     Colour(b, index % b.width, index / b.width);
    }
    return different;
}

TEST(TileFaces, AreWhiteTilesInAGreyFrameEachWithASymbol) {
    HINSTANCE library = Library();
    for (int face = 0; face < FACE_COUNT; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        const CeBitmapData* picture = Bitmap(library, FIRST_FACE + face);
        ASSERT_NE(picture, nullptr);
        int white = 0;
        int symbol = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 17; ++x) {
                uint32_t colour = Colour(*picture, x, y);
                if (x == 0 || y == 0 || x == 16 || y == 21) {
                    ASSERT_EQ(colour, LIGHT_GREY) << "frame pixel (" << x << ", " << y << ")";
                } else if (colour == WHITE) {
                    ++white;
                } else {
                    ++symbol;
                }
            }
        }
        // White is the ground of the tile; the symbol is a minority of the face, but there.
        EXPECT_GT(white, 15 * 20 / 2);
        EXPECT_GT(symbol, 10);
    }
}

// Faces that differ in a few pixels only would be told apart by nobody; every pair differs
// in a good share of the face.
TEST(TileFaces, DifferPairwiseByWholeSymbols) {
    HINSTANCE library = Library();
    constexpr int MINIMUM_DIFFERENCE = 10;
    for (int first = 0; first < FACE_COUNT; ++first) {
        for (int second = first + 1; second < FACE_COUNT; ++second) {
            const CeBitmapData* a = Bitmap(library, FIRST_FACE + first);
            const CeBitmapData* b = Bitmap(library, FIRST_FACE + second);
            ASSERT_TRUE(a != nullptr && b != nullptr);
            EXPECT_GE(Difference(*a, *b), MINIMUM_DIFFERENCE)
                << "faces " << first << " and " << second << " are alike";
        }
    }
}

TEST(TileFaces, HighlightIsABlankYellowTile) {
    const CeBitmapData* highlight = Bitmap(Library(), 226);
    ASSERT_NE(highlight, nullptr);
    for (int y = 1; y < 21; ++y) {
        for (int x = 1; x < 16; ++x) {
            ASSERT_EQ(Colour(*highlight, x, y), 0xFFFF00u) << "(" << x << ", " << y << ")";
        }
    }
}

// ---- Edge pieces ---------------------------------------------------------------------------

constexpr int EDGE_ABOVE = 1;
constexpr int EDGE_ABOVE_LEFT = 2;
constexpr int EDGE_LEFT = 4;

// The rim of a neighbour as the scheme draws it: `depth` pixels away from the tile (0 next to
// it), `along` pixels from where the rim begins. Two light grey pixels and one green; the first
// three pixels along are bevelled by a dark grey diagonal with white beyond it.
uint32_t RimColour(int depth, int along) {
    if (along < 3 && depth > along) {
        return WHITE;
    }
    if (along < 3 && depth == along) {
        return DARK_GREY;
    }
    return depth < 2 ? LIGHT_GREY : GREEN;
}

TEST(EdgePieces, SingleNeighboursDrawTheirRims) {
    HINSTANCE library = Library();
    const CeBitmapData* plain = Bitmap(library, FIRST_EDGE);
    const CeBitmapData* above = Bitmap(library, FIRST_EDGE + EDGE_ABOVE);
    const CeBitmapData* left = Bitmap(library, FIRST_EDGE + EDGE_LEFT);
    const CeBitmapData* corner = Bitmap(library, FIRST_EDGE + EDGE_ABOVE_LEFT);
    ASSERT_TRUE(plain && above && left && corner);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 17; ++x) {
            SCOPED_TRACE("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
            EXPECT_EQ(Colour(*plain, x, y), WHITE);
            // The lower rim of the tile above runs along the top edge, the full width.
            EXPECT_EQ(Colour(*above, x, y), y < 3 ? RimColour(y, x) : WHITE);
            // The right rim of the tile to the left runs down the left edge, the full height.
            EXPECT_EQ(Colour(*left, x, y), x < 3 ? RimColour(x, y) : WHITE);
            // The corner of the above-left tile's rim stays in the top-left 3x3 pixels.
            if (x >= 3 || y >= 3) {
                EXPECT_EQ(Colour(*corner, x, y), WHITE);
            } else {
                EXPECT_NE(Colour(*corner, x, y), WHITE);
            }
        }
    }
}

// Every piece shows the rims of exactly the neighbours its bits name: where one of them draws,
// the piece draws in the colour of one of them; where none of them does, it is white.
TEST(EdgePieces, EachPieceIsTheUnionOfItsBits) {
    HINSTANCE library = Library();
    const std::set<uint32_t> rimColours = {WHITE, LIGHT_GREY, DARK_GREY, GREEN};
    for (int piece = 0; piece < 8; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const CeBitmapData* combined = Bitmap(library, FIRST_EDGE + piece);
        ASSERT_NE(combined, nullptr);
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 17; ++x) {
                uint32_t colour = Colour(*combined, x, y);
                EXPECT_TRUE(rimColours.count(colour)) << "(" << x << ", " << y << ")";
                std::set<uint32_t> drawn;
                for (int bit : {EDGE_ABOVE, EDGE_ABOVE_LEFT, EDGE_LEFT}) {
                    if (piece & bit) {
                        uint32_t part = Colour(*Bitmap(library, FIRST_EDGE + bit), x, y);
                        if (part != WHITE) {
                            drawn.insert(part);
                        }
                    }
                }
                if (drawn.empty()) {
                    EXPECT_EQ(colour, WHITE) << "(" << x << ", " << y << ")";
                } else {
                    EXPECT_TRUE(drawn.count(colour)) << "(" << x << ", " << y << ")";
                }
            }
        }
    }
}

// The board's hit test and screen reading tell pieces apart by their pixels.
TEST(EdgePieces, AreAllDifferent) {
    HINSTANCE library = Library();
    for (int first = 0; first < 8; ++first) {
        for (int second = first + 1; second < 8; ++second) {
            EXPECT_GT(Difference(*Bitmap(library, FIRST_EDGE + first),
                                 *Bitmap(library, FIRST_EDGE + second)),
                      0)
                << "pieces " << first << " and " << second;
        }
    }
}

// Where neighbouring rims continue into each other, the pieces join without a seam: the lower
// rim of a row of tiles runs through the corner pieces, and so does the right rim of a column.
TEST(EdgePieces, RimsRunOnThroughCorners) {
    HINSTANCE library = Library();
    const CeBitmapData* aboveRow = Bitmap(library, FIRST_EDGE + EDGE_ABOVE + EDGE_ABOVE_LEFT);
    const CeBitmapData* leftColumn = Bitmap(library, FIRST_EDGE + EDGE_LEFT + EDGE_ABOVE_LEFT);
    ASSERT_TRUE(aboveRow && leftColumn);
    for (int along = 0; along < 17; ++along) {
        for (int depth = 0; depth < 3; ++depth) {
            EXPECT_EQ(Colour(*aboveRow, along, depth), RimColour(depth, 3));
        }
    }
    for (int along = 0; along < 22; ++along) {
        for (int depth = 0; depth < 3; ++depth) {
            EXPECT_EQ(Colour(*leftColumn, depth, along), RimColour(depth, 3));
        }
    }
}

// ---- Other pictures ------------------------------------------------------------------------

TEST(Pictures, BrowserStripHasNoPixelOfItsMaskColour) {
    const CeBitmapData* strip = Bitmap(Library(), 103);
    ASSERT_NE(strip, nullptr);
    for (uint32_t colour : Colours(*strip)) {
        ASSERT_NE(colour, BRIGHT_GREEN);
    }
}

// Five pictures side by side, each with something drawn on it.
TEST(Pictures, BrowserStripHoldsFivePictures) {
    const CeBitmapData* strip = Bitmap(Library(), 103);
    ASSERT_NE(strip, nullptr);
    for (int picture = 0; picture < 5; ++picture) {
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                drawn += Colour(*strip, picture * 16 + x, y) != WHITE;
            }
        }
        EXPECT_GT(drawn, 20) << "picture " << picture;
    }
}

// Green glyphs on white: four separate bands of rows carry ink, and all ink is green.
TEST(Pictures, TitleStripIsFourGreenGlyphsOnWhite) {
    const CeBitmapData* title = Bitmap(ce::kernel::ProgramModule(), 169);
    ASSERT_NE(title, nullptr);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < title->height; ++y) {
        bool ink = false;
        for (int x = 0; x < title->width; ++x) {
            uint32_t colour = Colour(*title, x, y);
            if (colour != WHITE) {
                ink = true;
                int red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
                EXPECT_TRUE(green > red && green > blue) << "(" << x << ", " << y << ")";
            }
        }
        bands += ink && !inBand;
        inBand = ink;
    }
    EXPECT_EQ(bands, 4);
}

}  // namespace
