// SPDX-License-Identifier: MIT
// The eight edge pieces (library bitmaps 144 + e), which an empty cell shows for the rims of its
// neighbours, and the highlight tile 226.
#include <cstddef>

#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

// A tile stands out toward the lower right by a rim 3 pixels deep: two light grey pixels next to
// the tile and one green beyond them, bevelled by a dark grey diagonal where it begins. Bit 1
// draws the lower rim of the tile above, bit 4 the right rim of the tile to the left, bit 2 the
// corner of the above-left tile's rim; every piece is made of the rims its bits name.

// Piece 0: no neighbour holds a tile; plain white.
constexpr char EdgeNone[] =
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    ".................";

// Piece 1: the tile above; its lower rim along the top edge.
constexpr char EdgeAbove[] =
    "dssssssssssssssss"
    ".dsssssssssssssss"
    "..dgggggggggggggg"
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    ".................";

// Piece 2: the tile above-left; the corner of its rim.
constexpr char EdgeAboveLeft[] =
    "ssg.............."
    "ssg.............."
    "ggg.............."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    ".................";

// Piece 3: the tiles above and above-left; one lower rim running through.
constexpr char EdgeAboveAndAboveLeft[] =
    "sssssssssssssssss"
    "sssssssssssssssss"
    "ggggggggggggggggg"
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    "................."
    ".................";

// Piece 4: the tile to the left; its right rim along the left edge.
constexpr char EdgeLeft[] =
    "d................"
    "sd..............."
    "ssd.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg..............";

// Piece 5: the tiles above and to the left; the two rims meet on the bevel.
constexpr char EdgeAboveAndLeft[] =
    "dssssssssssssssss"
    "sdsssssssssssssss"
    "ssdgggggggggggggg"
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg..............";

// Piece 6: the tiles to the left and above-left; one right rim running through.
constexpr char EdgeLeftAndAboveLeft[] =
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg..............";

// Piece 7: all three; the two rims meet on the bevel as in piece 5, and behind them the green
// backs of the three tiles join up.
constexpr char EdgeAll[] =
    "dssssssssssssssss"
    "sdsssssssssssssss"
    "ssggggggggggggggg"
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg.............."
    "ssg..............";

// Bitmap 226: the highlight of the instructions' example, a blank yellow tile.
constexpr char Highlight[] =
    "sssssssssssssssss"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sYYYYYYYYYYYYYYYs"
    "sssssssssssssssss";

// A cell-sized picture; one of the wrong size does not compile.
template <size_t Size>
constexpr CeBitmapData Tile(const char (&pixels)[Size]) {
    static_assert(Size == 17 * 22 + 1, "a cell picture has 17 x 22 pixels");
    return {17, 22, 4, CePalette16, 16, pixels};
}

const CeBitmapData Pieces[8] = {
    Tile(EdgeNone), Tile(EdgeAbove),        Tile(EdgeAboveLeft),        Tile(EdgeAboveAndAboveLeft),
    Tile(EdgeLeft), Tile(EdgeAboveAndLeft), Tile(EdgeLeftAndAboveLeft), Tile(EdgeAll),
};
const CeBitmapData HighlightTile = Tile(Highlight);

const CeResource Resources[] = {
    {RT_BITMAP, IDB_FIRSTEDGE + 0, &Pieces[0]}, {RT_BITMAP, IDB_FIRSTEDGE + 1, &Pieces[1]},
    {RT_BITMAP, IDB_FIRSTEDGE + 2, &Pieces[2]}, {RT_BITMAP, IDB_FIRSTEDGE + 3, &Pieces[3]},
    {RT_BITMAP, IDB_FIRSTEDGE + 4, &Pieces[4]}, {RT_BITMAP, IDB_FIRSTEDGE + 5, &Pieces[5]},
    {RT_BITMAP, IDB_FIRSTEDGE + 6, &Pieces[6]}, {RT_BITMAP, IDB_FIRSTEDGE + 7, &Pieces[7]},
    {RT_BITMAP, IDB_HIGHLIGHT, &HighlightTile},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
