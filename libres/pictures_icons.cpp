// SPDX-License-Identifier: MIT
// The library's small pictures: the menu bar's book, clock and skill tiles, the skill pips of
// the options dialog, and the sound file browser's strip of five pictures.
#include <array>
#include <cstddef>

#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

// ---- Menu bar images, 16x16 on the light grey of a tool bar button ------------------------

// Bitmap 212: a purple book with a yellow question mark (the About button).
constexpr char HelpBook[] =
    "ssssssssssssssss"
    "sss###########ss"
    "ss#mmmmmmmmmmm#s"
    "ss#mMmmYYYYmmm#s"
    "ss#mMmYYmmYYmm#s"
    "ss#mMmmmmmYYmm#s"
    "ss#mMmmmmYYmmm#s"
    "ss#mMmmmYYmmmm#s"
    "ss#mMmmmYYmmmm#s"
    "ss#mMmmmmmmmmm#s"
    "ss#mMmmmYYmmmm#s"
    "ss#mMmmmmmmmmm#s"
    "ss#m###########s"
    "ss#m#.........#s"
    "sss############s"
    "ssssssssssssssss";

// Bitmap 215: a clock face (the time box).
constexpr char Clock[] =
    "ssssssssssssssss"
    "sssss######sssss"
    "sss##bbbbbb##sss"
    "ss#bb..b...bb#ss"
    "s#b....b.....b#s"
    "s#b....b.....b#s"
    "#b.....b......b#"
    "#bb....b.....bb#"
    "#b.....bbbbb..b#"
    "#b............b#"
    "s#b..........b#s"
    "s#b..........b#s"
    "ss#bb..b...bb#ss"
    "sss##bbbbbb##sss"
    "sssss######sssss"
    "ssssssssssssssss";

// Bitmap 217: a small tile with one dot (the tiles box at Easy).
constexpr char OneDotTile[] =
    "ssssssssssssssss"
    "ss###########sss"
    "ss#.........#gss"
    "ss#.........#gss"
    "ss#.........#gss"
    "ss#...RRR...#gss"
    "ss#..R...R..#gss"
    "ss#..R.r.R..#gss"
    "ss#..R...R..#gss"
    "ss#...RRR...#gss"
    "ss#.........#gss"
    "ss#.........#gss"
    "ss#.........#gss"
    "ss#.........#gss"
    "ss###########gss"
    "sssggggggggggsss";

// Bitmap 218: a small tile with two dots (Normal).
constexpr char TwoDotTile[] =
    "ssssssssssssssss"
    "ss###########sss"
    "ss#.........#gss"
    "ss#...ggg...#gss"
    "ss#..g...g..#gss"
    "ss#..g.g.g..#gss"
    "ss#..g...g..#gss"
    "ss#...ggg...#gss"
    "ss#...BBB...#gss"
    "ss#..B...B..#gss"
    "ss#..B.b.B..#gss"
    "ss#..B...B..#gss"
    "ss#...BBB...#gss"
    "ss#.........#gss"
    "ss###########gss"
    "sssggggggggggsss";

// Bitmap 219: a small tile with three dots (Hard).
constexpr char ThreeDotTile[] =
    "ssssssssssssssss"
    "ss###########sss"
    "ss#.........#gss"
    "ss#BBB......#gss"
    "ss#B.B......#gss"
    "ss#BBB......#gss"
    "ss#.........#gss"
    "ss#...RRR...#gss"
    "ss#...R.R...#gss"
    "ss#...RRR...#gss"
    "ss#.........#gss"
    "ss#......ggg#gss"
    "ss#......g.g#gss"
    "ss#......ggg#gss"
    "ss###########gss"
    "sssggggggggggsss";

// ---- Skill pips of the options dialog, 6x6 on white --------------------------------------

// Bitmap 221: one pip (Easy).
constexpr char OnePip[] =
    "......"
    "......"
    "..##.."
    "..##.."
    "......"
    "......";

// Bitmap 222: two pips (Normal).
constexpr char TwoPips[] =
    "##...."
    "##...."
    "......"
    "......"
    "....##"
    "....##";

// Bitmap 223: three pips (Hard).
constexpr char ThreePips[] =
    "##...."
    "##...."
    "..##.."
    "..##.."
    "....##"
    "....##";

// ---- The sound file browser's pictures, 16x15 on white --------------------------------------
// Bright green is the strip's transparent colour, so no picture uses it.

// Browser picture 0: an open folder (a folder while it is expanded).
constexpr char OpenFolder[] =
    "................"
    "................"
    ".####..........."
    "#yyyy#.........."
    "#yyyyy#######..."
    "#yy.........#..."
    "#y.#############"
    "#y#YYYYYYYYYYYY#"
    "#y#YYYYYYYYYYY#."
    "##YYYYYYYYYYYY#."
    "##YYYYYYYYYYY#.."
    "#YYYYYYYYYYYY#.."
    "#YYYYYYYYYYY#..."
    "############...."
    "................";

// Browser picture 1: a closed folder.
constexpr char ClosedFolder[] =
    "................"
    "................"
    ".####..........."
    "#YYYY#.........."
    "#YYYYY########.."
    "#YYYYYYYYYYYYY#."
    "#YYYYYYYYYYYYy#."
    "#YYYYYYYYYYYYy#."
    "#YYYYYYYYYYYYy#."
    "#YYYYYYYYYYYYy#."
    "#YYYYYYYYYYYYy#."
    "#YYYYYYYYYYYYy#."
    "#yyyyyyyyyyyyy#."
    "###############."
    "................";

// Browser picture 2: a page with a loudspeaker (a WAV file).
constexpr char SoundPage[] =
    "..########......"
    "..#......##....."
    "..#......#.#...."
    "..#......####..."
    "..#.........#..."
    "..#....#....#..."
    "..#...##..B.#..."
    "..#.####.B..#..."
    "..#.####.B..#..."
    "..#.####.B..#..."
    "..#...##..B.#..."
    "..#....#....#..."
    "..#.........#..."
    "..##########...."
    "................";

// Browser picture 3: a folder tree with a loudspeaker.
constexpr char SoundTree[] =
    ".###............"
    "#YYY####........"
    "#YYYYYYY#......."
    "#YYYYYYY#......."
    "#########......."
    "..d............."
    "..d.....#......."
    "..d....##..B...."
    "..ddd####.B....."
    "....#####.B....."
    "..ddd####.B....."
    "..d....##..B...."
    "..d.....#......."
    "..d............."
    "................";

// Browser picture 4: a plain page.
constexpr char PlainPage[] =
    "..########......"
    "..#......##....."
    "..#......#.#...."
    "..#......####..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..#.........#..."
    "..##########...."
    "................";

constexpr int BROWSER_WIDTH = 16;
constexpr int BROWSER_HEIGHT = 15;
constexpr int BROWSER_PICTURES = 5;

// Lays the browser's pictures side by side into one strip, row by row; a picture of the wrong
// size does not compile.
template <size_t... Sizes>
constexpr auto SideBySide(const char (&... pictures)[Sizes]) {
    static_assert(((Sizes == BROWSER_WIDTH * BROWSER_HEIGHT + 1) && ...));
    constexpr size_t count = sizeof...(Sizes);
    const char* const sources[] = {pictures...};
    std::array<char, count * BROWSER_WIDTH * BROWSER_HEIGHT + 1> strip{};
    for (size_t row = 0; row < BROWSER_HEIGHT; ++row) {
        for (size_t picture = 0; picture < count; ++picture) {
            for (size_t column = 0; column < BROWSER_WIDTH; ++column) {
                strip[(row * count + picture) * BROWSER_WIDTH + column] =
                    sources[picture][row * BROWSER_WIDTH + column];
            }
        }
    }
    return strip;
}

constexpr auto BrowserPixels =
    SideBySide(OpenFolder, ClosedFolder, SoundPage, SoundTree, PlainPage);
static_assert(BrowserPixels.size() == BROWSER_PICTURES * BROWSER_WIDTH * BROWSER_HEIGHT + 1);

// A 16-colour picture; one of the wrong size does not compile.
template <int Width, int Height, size_t Size>
constexpr CeBitmapData Picture(const char (&pixels)[Size]) {
    static_assert(Size == Width * Height + 1, "a picture needs Width x Height pixels");
    return {Width, Height, 4, CePalette16, 16, pixels};
}

const CeBitmapData HelpBookBitmap = Picture<16, 16>(HelpBook);
const CeBitmapData ClockBitmap = Picture<16, 16>(Clock);
const CeBitmapData OneDotTileBitmap = Picture<16, 16>(OneDotTile);
const CeBitmapData TwoDotTileBitmap = Picture<16, 16>(TwoDotTile);
const CeBitmapData ThreeDotTileBitmap = Picture<16, 16>(ThreeDotTile);
const CeBitmapData OnePipBitmap = Picture<6, 6>(OnePip);
const CeBitmapData TwoPipsBitmap = Picture<6, 6>(TwoPips);
const CeBitmapData ThreePipsBitmap = Picture<6, 6>(ThreePips);
const CeBitmapData BrowserStrip = {
    BROWSER_PICTURES * BROWSER_WIDTH, BROWSER_HEIGHT, 4, CePalette16, 16, BrowserPixels.data()};

const CeResource Resources[] = {
    {RT_BITMAP, IDB_BROWSEIMAGES, &BrowserStrip},
    {RT_BITMAP, IDB_HELPBOOK, &HelpBookBitmap},
    {RT_BITMAP, IDB_CLOCK, &ClockBitmap},
    {RT_BITMAP, IDB_ONEDOTTILE, &OneDotTileBitmap},
    {RT_BITMAP, IDB_TWODOTTILE, &TwoDotTileBitmap},
    {RT_BITMAP, IDB_THREEDOTTILE, &ThreeDotTileBitmap},
    {RT_BITMAP, IDB_ONEPIP, &OnePipBitmap},
    {RT_BITMAP, IDB_TWOPIPS, &TwoPipsBitmap},
    {RT_BITMAP, IDB_THREEPIPS, &ThreePipsBitmap},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
