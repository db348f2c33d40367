// SPDX-License-Identifier: MIT
// contact_sheet OUT.png: renders every picture of the game at 1x and 4x, labelled by resource id,
// and sample board surfaces assembled from the faces and edge pieces, into one PNG.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "platform/kernel/modules.h"
#include "tools/contact_sheet/canvas.h"

namespace contact_sheet {
namespace {

constexpr int SHEET_WIDTH = 1240;
constexpr int MARGIN = 16;
constexpr int GAP = 12;
constexpr int LABEL_SCALE = 2;
constexpr Colour BACKGROUND = {196, 206, 220};
constexpr Colour INK = {24, 28, 40};
constexpr Colour MISSING = {255, 0, 255};

struct Item {
    std::string label;
    const CeBitmapData* picture;
};

// Lays pictures out left to right, wrapping at the sheet's width, each with its label below. A
// tall picture can stand at the left while the rows that follow flow beside it.
class Sheet {
public:
    Sheet() : canvas_(SHEET_WIDTH, 9000, BACKGROUND) {}

    void Heading(const std::string& text) {
        NewLine();
        y_ += GAP;
        canvas_.DrawText(text, left_, y_, 3, INK);
        y_ += FONT_HEIGHT * 3 + GAP;
    }

    // The pictures at one scale; `endRow` false lets the next pictures follow on the same row.
    void Pictures(const std::vector<Item>& items, int scale, bool endRow = true) {
        for (const Item& item : items) {
            if (item.picture == nullptr) {
                Place(item.label + " MISSING", 17 * scale, 22 * scale, [&](int x, int y) {
                    canvas_.FillRect(x, y, 17 * scale, 22 * scale, MISSING);
                });
                continue;
            }
            int width = item.picture->width * scale;
            int height = item.picture->height * scale;
            Place(item.label, width, height, [&](int x, int y) {
                if (!canvas_.DrawPicture(*item.picture, x, y, scale)) {
                    std::fprintf(stderr, "picture %s has pixels outside its palette\n",
                                 item.label.c_str());
                }
            });
        }
        if (endRow) {
            NewLine();
        }
    }

    // A picture at the left edge with the rows that follow beside it, until they pass its foot.
    void StandAtLeft(const Item& item, int scale) {
        NewLine();
        Pictures({item}, scale, false);
        left_ = x_;
        floatBottom_ = y_ + rowHeight_ + GAP;
        rowHeight_ = 0;
    }

    void Surface(const std::string& label, const Canvas& surface, int scale) {
        Place(label, surface.Width() * scale, surface.Height() * scale,
              [&](int x, int y) { canvas_.Blit(surface, x, y, scale); });
    }

    void NewLine() {
        if (x_ > left_) {
            y_ += rowHeight_ + GAP;
        }
        if (y_ >= floatBottom_) {
            left_ = MARGIN;
            y_ = std::max(y_, floatBottom_);
        }
        x_ = left_;
        rowHeight_ = 0;
    }

    bool Write(const std::string& path) {
        NewLine();
        Canvas cropped(SHEET_WIDTH, y_ + MARGIN, BACKGROUND);
        for (int y = 0; y < cropped.Height(); ++y) {
            for (int x = 0; x < SHEET_WIDTH; ++x) {
                cropped.SetPixel(x, y, canvas_.Pixel(x, y));
            }
        }
        return cropped.WritePng(path);
    }

private:
    template <typename Draw>
    void Place(const std::string& label, int width, int height, Draw draw) {
        int cellWidth = std::max(width, TextWidth(label, LABEL_SCALE));
        if (x_ > left_ && x_ + cellWidth > SHEET_WIDTH - MARGIN) {
            NewLine();
        }
        draw(x_, y_);
        canvas_.DrawText(label, x_, y_ + height + 4, LABEL_SCALE, INK);
        rowHeight_ = std::max(rowHeight_, height + 4 + FONT_HEIGHT * LABEL_SCALE);
        x_ += cellWidth + GAP;
    }

    Canvas canvas_;
    int x_ = MARGIN;
    int y_ = MARGIN;
    int rowHeight_ = 0;
    int left_ = MARGIN;    // where rows start: the margin, or right of a picture standing there
    int floatBottom_ = 0;  // the foot of that picture
};

const CeBitmapData* Bitmap(HINSTANCE module, UINT id) {
    return static_cast<const CeBitmapData*>(ce::kernel::FindResourceData(module, RT_BITMAP, id));
}

std::vector<Item> Bitmaps(HINSTANCE module, UINT first, UINT last) {
    std::vector<Item> items;
    for (UINT id = first; id <= last; ++id) {
        items.push_back({std::to_string(id), Bitmap(module, id)});
    }
    return items;
}

// ---- Sample boards -------------------------------------------------------------------------
// A board as the game lays it out: a grid with a one-cell border, cell (c, r) drawn at
// (originX + (c - 1) * 17, originY + (r - 1) * 22) on a 240x280 surface with the title strip.
struct Board {
    int cols;
    int rows;
    int originX;
    int originY;
    bool occupied[14][14] = {};
    int face[14][14] = {};
};

Board MakeBoard(bool large) {
    Board board = large ? Board{14, 14, 28, 1} : Board{11, 10, 50, 35};
    return board;
}

// Fills the playable area with faces 0 to kinds - 1 in a scrambled order, then empties the top
// `gone[c - 1]` cells of each column, as removals with falling tiles leave a board.
void Deal(Board& board, int kinds, const std::vector<int>& gone) {
    unsigned seed = 12345;
    for (int c = 1; c < board.cols - 1; ++c) {
        for (int r = 1; r < board.rows - 1; ++r) {
            seed = seed * 1103515245u + 12345u;
            board.face[c][r] = static_cast<int>((seed >> 16) % kinds);
            board.occupied[c][r] = r > gone[c - 1];
        }
    }
}

int Edges(const Board& board, int c, int r) {
    return (board.occupied[c][r - 1] ? 1 : 0) | (board.occupied[c - 1][r - 1] ? 2 : 0) |
           (board.occupied[c - 1][r] ? 4 : 0);
}

Canvas RenderBoard(const Board& board, HINSTANCE library, HINSTANCE program, int selectCol,
                   int selectRow) {
    Canvas surface(240, 280, {255, 255, 255});
    if (const CeBitmapData* title = Bitmap(program, 169)) {
        surface.DrawPicture(*title, 2, 0, 1);
    }
    for (int c = 1; c < board.cols; ++c) {
        for (int r = 1; r < board.rows; ++r) {
            UINT id = board.occupied[c][r] ? 106 + board.face[c][r] : 144 + Edges(board, c, r);
            int x = board.originX + (c - 1) * 17;
            int y = board.originY + (r - 1) * 22;
            if (const CeBitmapData* picture = Bitmap(library, id)) {
                surface.DrawPicture(*picture, x, y, 1);
            }
            if (c == selectCol && r == selectRow) {
                surface.InvertRect(x, y, 17, 22);
            }
        }
    }
    return surface;
}

// A board whose holes give every edge piece, and every pair of them side by side.
Board EdgeTestBoard() {
    static const char* const Map[8] = {
        "#.#.##..#", "..##..#.#", "#..#.#.##", ".#...###.",
        "##.#..#..", "#.###.#.#", ".#..#..##", "#.##.#.#.",
    };
    Board board = MakeBoard(false);
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 8; ++r) {
            board.occupied[c][r] = Map[r - 1][c - 1] == '#';
            board.face[c][r] = (c * 7 + r * 5) % 36;
        }
    }
    return board;
}

int Run(const char* outPath) {
    HINSTANCE library = LoadLibraryW(u"quenzolar.dll");
    HINSTANCE program = ce::kernel::ProgramModule();
    HINSTANCE controls = CeCommonControlsModule();
    if (library == nullptr || program == nullptr || controls == nullptr) {
        std::fprintf(stderr, "contact_sheet: a module is not registered\n");
        return 1;
    }

    Sheet sheet;
    sheet.Heading("TILE FACES 106-141");
    // Twelve to a row: the first row is what the Small layout plays at Easy.
    for (int scale : {4, 1}) {
        for (UINT first = 106; first <= 141; first += 12) {
            sheet.Pictures(Bitmaps(library, first, first + 11), scale);
        }
    }
    sheet.Heading("EDGE PIECES 144-151");
    std::vector<Item> edges = Bitmaps(library, 144, 151);
    sheet.Pictures(edges, 4);
    sheet.Pictures(edges, 1);

    sheet.Heading("LIBRARY PICTURES");
    std::vector<Item> small;
    for (UINT id : {212u, 215u, 217u, 218u, 219u, 221u, 222u, 223u, 226u, 103u}) {
        small.push_back({std::to_string(id), Bitmap(library, id)});
    }
    sheet.Pictures(small, 4);
    sheet.Pictures(small, 1);

    sheet.Heading("PROGRAM PICTURES");
    Item title = {"169", Bitmap(program, 169)};
    sheet.StandAtLeft(title, 4);
    std::vector<Item> own;
    if (auto icon = static_cast<const CeIconData*>(
            ce::kernel::FindResourceData(program, RT_GROUP_ICON, 101))) {
        for (int index = 0; index < icon->imageCount; ++index) {
            const CeBitmapData& image = icon->images[index];
            own.push_back({"101 " + std::to_string(image.width), &image});
        }
    } else {
        own.push_back({"101", nullptr});
    }
    sheet.Pictures(own, 4);
    own.insert(own.begin(), title);
    sheet.Pictures(own, 1);

    sheet.Heading("COMMON CONTROLS 0: STANDARD SMALL IMAGES");
    std::vector<Item> standard = {{"0", Bitmap(controls, IDB_STD_SMALL_COLOR)}};
    sheet.Pictures(standard, 4);
    sheet.Pictures(standard, 1);

    sheet.Heading("BOARD SURFACES");
    Board smallEasy = MakeBoard(false);
    Deal(smallEasy, 12, {0, 2, 0, 1, 3, 0, 0, 5, 1});
    Canvas smallSurface = RenderBoard(smallEasy, library, program, 3, 4);
    Board largeHard = MakeBoard(true);
    Deal(largeHard, 36, {0, 1, 3, 0, 0, 2, 6, 0, 1, 0, 4, 0});
    Canvas largeSurface = RenderBoard(largeHard, library, program, 0, 0);
    Canvas edgeSurface = RenderBoard(EdgeTestBoard(), library, program, 0, 0);
    sheet.Surface("SMALL EASY 1X", smallSurface, 1);
    sheet.Surface("LARGE HARD 1X", largeSurface, 1);
    sheet.Surface("EDGE TEST 1X", edgeSurface, 1);
    sheet.NewLine();
    sheet.Surface("SMALL EASY 2X", smallSurface, 2);
    sheet.Surface("LARGE HARD 2X", largeSurface, 2);
    sheet.NewLine();
    sheet.Surface("EDGE TEST 4X", edgeSurface, 4);

    if (!sheet.Write(outPath)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace contact_sheet

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png\n");
        return 2;
    }
    return contact_sheet::Run(argv[1]);
}
