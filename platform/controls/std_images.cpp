// SPDX-License-Identifier: MIT
// The common controls' standard small colour images (bitmap IDB_STD_SMALL_COLOR of the module
// "commctrl.dll"): fifteen 16x16 tool bar pictures side by side in one 240x16 bitmap.
#include <array>
#include <cstddef>

#include "ce/windows.h"

namespace {

// Builds the tool bar bitmap at compile time from pictures written as text, one character for each
// pixel, and registers it as a resource of a module. SideBySide interleaves the rows of the
// separate pictures into one wide strip, Strip describes that strip as a bitmap with its palette,
// and Resources and Table wrap it for CeRegisterModule. The registration runs as the initialiser
// of a namespace-scope constant, so no function has to be called for it. This size is the width
// and the height of each picture, and the strip's measurements are derived from it.
constexpr int IMAGE_SIZE = 16;

// The pictures in the order of their indices, on the light grey of a tool bar button.

// 0: cut, scissors.
constexpr char Cut[] =
    "ssssssssssssssss"
    "ssss#ssssss#ssss"
    "ssss#ssssss#ssss"
    "ssss#dssss#dssss"
    "sssss#ssss#sssss"
    "sssss#dss#dsssss"
    "ssssss#ss#ssssss"
    "ssssss#d#dssssss"
    "sssssss##sssssss"
    "ssssssb##bssssss"
    "sssbbbbssbbbbsss"
    "ssbbsssbbsssbbss"
    "ssbsssssbssssbss"
    "ssbbsssbbbsssbbs"
    "sssbbbbssbbbbsss"
    "ssssssssssssssss";

// 1: copy, two pages.
constexpr char Copy[] =
    "ssssssssssssssss"
    "s######sssssssss"
    "s#....##ssssssss"
    "s#.##.#.#sssssss"
    "s#....######ssss"
    "s#.###d....##sss"
    "s#....d.##.#.#ss"
    "s#.###d....####s"
    "s#....d.####..#s"
    "s#####d.......#s"
    "ssssssd.####..#s"
    "ssssssd.......#s"
    "ssssssd.####..#s"
    "ssssssd.......#s"
    "ssssssd########s"
    "ssssssssssssssss";

// 2: paste, a clipboard with a page.
constexpr char Paste[] =
    "ssssssssssssssss"
    "sssss#dd#sssssss"
    "s####d..d####sss"
    "s#yyd#dd#dyy#sss"
    "s#yyyddddyyy#sss"
    "s#yyyyyy######ss"
    "s#yyyyyy#....##s"
    "s#yyyyyy#.##.#.#"
    "s#yyyyyy#....###"
    "s#yyyyyy#.####.#"
    "s#yyyyyy#......#"
    "s#yyyyyy#.####.#"
    "s#yyyyyy#......#"
    "s########.####.#"
    "ssssssss#......#"
    "ssssssss########";

// 3: undo, an arrow curving back to the left.
constexpr char Undo[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssbbbbbsssss"
    "ssssbbBBBBBbbsss"
    "sssbBBbbbbbBBbss"
    "ssbBbsssssssbBbs"
    "bbbBbbsssssssbBb"
    "bBBBBBbssssssbBb"
    "sbBBBbsssssssbBb"
    "ssbBbssssssssbBb"
    "sssbssssssssbBbs"
    "ssssssssssssbbss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss";

// 4: redo, an arrow curving forward to the right.
constexpr char Redo[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "sssssbbbbbssssss"
    "sssbbBBBBBbbssss"
    "ssbBBbbbbbBBbsss"
    "sbBbsssssssbBbss"
    "bBbsssssssbbBbbb"
    "bBbssssssbBBBBBb"
    "bBbsssssssbBBBbs"
    "bBbssssssssbBbss"
    "sbBbssssssssbsss"
    "ssbbssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss";

// 5: delete, a red cross.
constexpr char Delete[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssRRsssssssRRsss"
    "ssRRRsssssRRRsss"
    "sssRRRsssRRRssss"
    "ssssRRRsRRRsssss"
    "sssssRRRRRssssss"
    "ssssssRRRsssssss"
    "sssssRRRRRssssss"
    "ssssRRRsRRRsssss"
    "sssRRRsssRRRssss"
    "ssRRRsssssRRRsss"
    "ssRRsssssssRRsss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss";

// 6: new, a blank page with a folded corner.
constexpr char New[] =
    "ssssssssssssssss"
    "sss#######ssssss"
    "sss#.....##sssss"
    "sss#.....#.#ssss"
    "sss#.....#..#sss"
    "sss#.....####sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss#........#sss"
    "sss##########sss"
    "ssssssssssssssss";

// 7: open, an opening folder.
constexpr char Open[] =
    "ssssssssssssssss"
    "ssssssssssbbbsss"
    "sssssssssbsssbsb"
    "sssssssssssssbbb"
    "s####sssssssbbbb"
    "#yYYy#ssssssssss"
    "#YYYYY######ssss"
    "#YYYYYYYYYY#ssss"
    "#YYY###########s"
    "#YY#yyyyyyyyyy#s"
    "#Y#yyyyyyyyyy#ss"
    "#Y#yyyyyyyyyy#ss"
    "##yyyyyyyyyy#sss"
    "##yyyyyyyyyy#sss"
    "############ssss"
    "ssssssssssssssss";

// 8: save, a disk.
constexpr char Save[] =
    "ssssssssssssssss"
    "s##############s"
    "s#b#........#b#s"
    "s#b#........#b#s"
    "s#b#........#b#s"
    "s#b#........#b#s"
    "s#bb########bb#s"
    "s#bbbbbbbbbbbb#s"
    "s#bbbbbbbbbbbb#s"
    "s#bb########bb#s"
    "s#bb#dd#sss#bb#s"
    "s#bb#dd#sss#bb#s"
    "s#bb#dd#sss#bb#s"
    "s#bb#dd#sss#bb#s"
    "s##############s"
    "ssssssssssssssss";

// 9: print preview, a page under a magnifying glass.
constexpr char PrintPreview[] =
    "ssssssssssssssss"
    "s#######ssssssss"
    "s#.....##sssssss"
    "s#.....#.#ssssss"
    "s#.....####sssss"
    "s#..####...#ssss"
    "s#.#....#..#ssss"
    "s##.CCCC.#.#ssss"
    "s##.CCCC.#.#ssss"
    "s##.CCCC.#.#ssss"
    "s##.CCCC.#.#ssss"
    "s#.#....#..#ssss"
    "s#..######.#ssss"
    "s#########ddssss"
    "sssssssssssdddss"
    "ssssssssssssddds";

// 10: properties, a sheet of ticked settings.
constexpr char Properties[] =
    "ssssssssssssssss"
    "s############sss"
    "s#..........#dss"
    "s#.###......#dss"
    "s#.#g#.####.#dss"
    "s#.###......#dss"
    "s#..........#dss"
    "s#.###......#dss"
    "s#.#g#.####.#dss"
    "s#.###......#dss"
    "s#..........#dss"
    "s#.###......#dss"
    "s#.#.#.####.#dss"
    "s#.###......#dss"
    "s############dss"
    "ssddddddddddddss";

// 11: help, the pointer with a question mark.
constexpr char Help[] =
    "ssssssssssssssss"
    "s#sssssssbbbbsss"
    "s##sssssbBBBBbss"
    "s#.#sssbBBbbBBbs"
    "s#..#ssbbbsbBBbs"
    "s#...#sssssbBBbs"
    "s#....#sssbBBbss"
    "s#.....#ssbBBsss"
    "s#......#sbBBsss"
    "s#...####sbbbsss"
    "s#.#..#sssssssss"
    "s##s#..#sbBBssss"
    "s#ss#..#sbBBssss"
    "sssss##ssbbbssss"
    "ssssssssssssssss"
    "ssssssssssssssss";

// 12: find, binoculars.
constexpr char Find[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ss###ssss###ssss"
    "ss#d#ssss#d#ssss"
    "s##d##ss##d##sss"
    "s#ddd#ss#ddd#sss"
    "#ddddd##ddddd#ss"
    "#ddddd#ddddddd#s"
    "#bbbbb#dbbbbbb#s"
    "#bBBBb#dbBBBBb#s"
    "#bBCBb###bBCBb#s"
    "#bBBBb#s#bBBBb#s"
    "#bbbbb#s#bbbbb#s"
    "s#####sss#####ss"
    "ssssssssssssssss"
    "ssssssssssssssss";

// 13: replace, one letter turned into another.
constexpr char Replace[] =
    "ssssssssssssssss"
    "ss##ssssssssssss"
    "s#ss#sRRRRRsssss"
    "s####ssssssRssss"
    "s#ss#ssssssRssss"
    "s#ss#ssssssRssss"
    "sssssssssRRRRRss"
    "ssssssssssRRRsss"
    "sssssssssssRssss"
    "ssssssssssssssss"
    "sssssssssss###ss"
    "sssssssssss#ss#s"
    "sssssssssss###ss"
    "sssssssssss#ss#s"
    "sssssssssss###ss"
    "ssssssssssssssss";

// 14: print, a printer.
constexpr char Print[] =
    "ssssssssssssssss"
    "sssss#######ssss"
    "sssss#.....#ssss"
    "sssss#.###.#ssss"
    "sssss#.....#ssss"
    "ss#############s"
    "s#sssssssssss#ds"
    "#sssssssssssss#d"
    "#sssssssssssYs#d"
    "#ddddddddddddd#d"
    "#d###########d#d"
    "#d#.........#d#s"
    "s##.........###s"
    "sss#.......#ssss"
    "sss#########ssss"
    "ssssssssssssssss";

// Lays same-sized pictures side by side into one strip, row by row; a picture of the wrong size
// does not compile.
template <size_t... Sizes>
constexpr auto SideBySide(const char (&... pictures)[Sizes]) {
    // Each picture is a string literal of 16 x 16 = 256 characters plus the terminating null, so
    // its array must have exactly 257 elements. Leaving out one character gives 256 and stops the
    // build. The check covers the total only, so keeping every row at sixteen characters is up to
    // whoever edits a picture.
    static_assert(((Sizes == IMAGE_SIZE * IMAGE_SIZE + 1) && ...));
    constexpr size_t count = sizeof...(Sizes);
    // Pointers to the first characters let the loops choose a picture by number, which a parameter
    // pack doesn't allow directly.
    const char* const sources[] = {pictures...};
    // The braces set every element to zero. The loops fill all but the last one, which stays as a
    // terminating null like that of a string literal.
    std::array<char, count * IMAGE_SIZE * IMAGE_SIZE + 1> strip{};
    // The strip is stored by whole rows, so row 0 of every picture comes before row 1 of any. That
    // is why the row loop is outermost and the picture loop lies inside it.
    for (size_t row = 0; row < IMAGE_SIZE; ++row) {
        for (size_t picture = 0; picture < count; ++picture) {
            for (size_t column = 0; column < IMAGE_SIZE; ++column) {
                // With fifteen pictures a strip row is 240 characters long. Row 1, column 5 of
                // picture 2 goes to (1 x 15 + 2) x 16 + 5 = 277, which is 240 for the row above,
                // 32 for the two pictures to the left and 5 within the picture. It is read from 1
                // x 16 + 5 = 21 in the picture itself.
                strip[(row * count + picture) * IMAGE_SIZE + column] =
                    sources[picture][row * IMAGE_SIZE + column];
            }
        }
    }
    return strip;
}

// The argument order sets the image indices: picture n starts at x = n x 16, so Find, number 12,
// starts at 192. Inserting or swapping a picture renumbers those after it, and code that picks
// images by index would show the wrong ones. A new picture belongs at the end.
constexpr auto StripPixels = SideBySide(Cut, Copy, Paste, Undo, Redo, Delete, New, Open, Save,
                                        PrintPreview, Properties, Help, Find, Replace, Print);
// The array holds 15 x 256 + 1 = 3841 characters. The integer division drops the extra null and
// gives 15, so the count follows the argument list above without being kept by hand.
constexpr int IMAGE_COUNT = static_cast<int>(StripPixels.size() / (IMAGE_SIZE * IMAGE_SIZE));

// The width comes out as 15 x 16 = 240 and the height as 16. The pixels are passed as a pointer,
// not copied into the initialiser, so StripPixels has to be a namespace-scope constant that lasts
// as long as the program.
const CeBitmapData Strip = {IMAGE_COUNT * IMAGE_SIZE, IMAGE_SIZE, 4, CePalette16, 16,
                            StripPixels.data()};

const CeResource Resources[] = {{RT_BITMAP, IDB_STD_SMALL_COLOR, &Strip}};
// The count must match the number of entries in Resources; adding a resource means raising it too.
const CeModuleResources Table = {Resources, 1};
// The variable exists so that its initialiser makes the call during static initialisation.
// Constants in one source file are initialised in the order they are written, so this line has to
// stay below Strip, Resources and Table.
const HINSTANCE Registered = CeRegisterModule(u"commctrl.dll", &Table, FALSE);

}  // namespace
