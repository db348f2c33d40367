// SPDX-License-Identifier: MIT
// draw_icon: writes the program's desktop icons, PNG at one of the hicolor theme's sizes or the
// scalable SVG picture. Each size is pixel art drawn for it or a whole-number enlargement of
// one (nearest-neighbour), so that every size is as crisp as the device's own icon.
#include <png.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns character drawings compiled into the program into an image file named on the command line.
// main reads the first argument: "svg" leads to WriteSvg, while a number is looked up by
// IconSizeOf in kSizes and its entry is handed to WritePng. Both writers translate characters
// through ColourOf and dereference the result without a test; they may do so because the
// static_assert has checked each drawing in kArts at compile time. The exit status is 0 for a
// written file, 1 when writing failed and 2 for arguments that name no icon.
struct Colour {
    char key;
    png_byte red;
    png_byte green;
    png_byte blue;
    png_byte alpha;
};

// The device's colours that the icons use, written as in its 16-colour pictures; ' ' is
// transparent.
constexpr Colour kPalette[] = {
    {' ', 0, 0, 0, 0},         {'.', 255, 255, 255, 255}, {'#', 0, 0, 0, 255},
    {'s', 198, 198, 198, 255}, {'d', 132, 132, 132, 255}, {'g', 0, 132, 0, 255},
};

// Every picture: a white tile outlined in dark grey, with its light grey edge and green back
// showing towards the bottom right, and the black glyph of the device icon on its face.
// The device's own 16x16 program icon.
constexpr char kArt16[] =
    " dddddddddddd   "
    " d.........dsd  "
    " d...#.....dsg  "
    " d.###.....dsg  "
    " d..#......dsg  "
    " d#####.###dsg  "
    " d..#...#.#dsg  "
    " d.###..#.#dsg  "
    " d#.#.#.#.#dsg  "
    " d..#...###dsg  "
    " d..#......dsg  "
    " d..#......dsg  "
    " d.........dsg  "
    " dddddddddddsg  "
    " dsssssssssssg  "
    "  dggggggggggg  ";

// The 32x32 icon redrawn at 22x22: fewer white rows and columns around the glyph.
constexpr char kArt22[] =
    "ddddddddddddddddddd   "
    "d................dsgd "
    "d.......##.......dsgg "
    "d..######........dsgg "
    "d..###...........dsgg "
    "d....##..........dsgg "
    "d########.######.dsgg "
    "d########.######.dsgg "
    "d....##...##..##.dsgg "
    "d...####..##..##.dsgg "
    "d..######.##..##.dsgg "
    "d.##.##.#.##..##.dsgg "
    "d##..##...##..##.dsgg "
    "d#...##...##..##.dsgg "
    "d....##...######.dsgg "
    "d....##...######.dsgg "
    "d....##...##..##.dsgg "
    "d....##..........dsgg "
    "ddddddddddddddddddsgg "
    "dssssssssssssssssssgg "
    " dggggggggggggggggggg "
    "  dgggggggggggggggggg ";

// The 32x32 icon redrawn at 24x24, the same way.
constexpr char kArt24[] =
    "ddddddddddddddddddddd   "
    "d..................dsd  "
    "d..................dsgd "
    "d........##........dsgg "
    "d...######.........dsgg "
    "d...###............dsgg "
    "d.....##...........dsgg "
    "d.########.######..dsgg "
    "d.########.######..dsgg "
    "d.....##...##..##..dsgg "
    "d....####..##..##..dsgg "
    "d...######.##..##..dsgg "
    "d..##.##.#.##..##..dsgg "
    "d.##..##...##..##..dsgg "
    "d.#...##...##..##..dsgg "
    "d.....##...######..dsgg "
    "d.....##...######..dsgg "
    "d.....##...##..##..dsgg "
    "d.....##...........dsgg "
    "ddddddddddddddddddddsgg "
    "dssssssssssssssssssssgg "
    " dggggggggggggggggggggg "
    "  dgggggggggggggggggggg "
    "                        ";

// The device's own 32x32 program icon; also drawn at 2, 4 and 8 times its size.
constexpr char kArt32[] =
    "                                "
    "   dddddddddddddddddddddd       "
    "   d...................dsd      "
    "   d...................dsgd     "
    "   d...................dsgg     "
    "   d...................dsgg     "
    "   d.........##........dsgg     "
    "   d....######.........dsgg     "
    "   d....###............dsgg     "
    "   d......##...........dsgg     "
    "   d..########.######..dsgg     "
    "   d..########.######..dsgg     "
    "   d......##...##..##..dsgg     "
    "   d.....####..##..##..dsgg     "
    "   d....######.##..##..dsgg     "
    "   d...##.##.#.##..##..dsgg     "
    "   d..##..##...##..##..dsgg     "
    "   d..#...##...##..##..dsgg     "
    "   d......##...######..dsgg     "
    "   d......##...######..dsgg     "
    "   d......##...##..##..dsgg     "
    "   d......##...........dsgg     "
    "   d...................dsgg     "
    "   d...................dsgg     "
    "   d...................dsgg     "
    "   d...................dsgg     "
    "   dddddddddddddddddddddsgg     "
    "   dsssssssssssssssssssssgg     "
    "    dgggggggggggggggggggggg     "
    "     dggggggggggggggggggggg     "
    "                                "
    "                                ";

// The icon redrawn at 48x48 with finer strokes; also the scalable SVG picture.
constexpr char kArt48[] =
    "                                                "
    "                                                "
    "      ddddddddddddddddddddddddddddddddd         "
    "      d..............................dsd        "
    "      d..............................dsgd       "
    "      d..............................dsggd      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............###.............dsggg      "
    "      d.......#########..............dsggg      "
    "      d......########................dsggg      "
    "      d......####....................dsggg      "
    "      d.........###..................dsggg      "
    "      d.........###..................dsggg      "
    "      d...############..#########....dsggg      "
    "      d...############..#########....dsggg      "
    "      d...############..#########....dsggg      "
    "      d.........###.....###...###....dsggg      "
    "      d........#####....###...###....dsggg      "
    "      d.......#######...###...###....dsggg      "
    "      d......#########..###...###....dsggg      "
    "      d.....###.###.###.###...###....dsggg      "
    "      d....###..###.....###...###....dsggg      "
    "      d...###...###.....###...###....dsggg      "
    "      d...##....###.....###...###....dsggg      "
    "      d.........###.....###...###....dsggg      "
    "      d.........###.....#########....dsggg      "
    "      d.........###.....#########....dsggg      "
    "      d.........###.....#########....dsggg      "
    "      d.........###.....###...###....dsggg      "
    "      d.........###.....###...###....dsggg      "
    "      d.........###..................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      d..............................dsggg      "
    "      ddddddddddddddddddddddddddddddddsggg      "
    "      dssssssssssssssssssssssssssssssssggg      "
    "       dgggggggggggggggggggggggggggggggggg      "
    "        dggggggggggggggggggggggggggggggggg      "
    "         dgggggggggggggggggggggggggggggggg      "
    "                                                "
    "                                                "
    "                                                ";

// Being constexpr, the same lookup serves the compile-time check and the writers at run time. The
// pointer refers into kPalette, so it stays valid for the whole run; a character without an entry
// gives nullptr.
constexpr const Colour* ColourOf(char key) {
    for (const Colour& colour : kPalette) {
        if (colour.key == key) {
            return &colour;
        }
    }
    return nullptr;
}

// The rows follow each other without separators, so the pixel in column x of row y is pixels[y *
// size + x]. The view owns nothing and relies on the drawings being static arrays.
struct Art {
    int size;
    std::string_view pixels;  // size rows of size characters
};

// Taking the array by reference keeps its length, which a plain pointer would lose. Length counts
// the terminating null: a 16x16 drawing has Length 257, and the view must cover 256 characters or
// the size check fails.
template <size_t Length>
constexpr Art ArtOf(int size, const char (&pixels)[Length]) {
    return {size, std::string_view(pixels, Length - 1)};
}

// The order matters: kSizes and WriteSvg pick drawings by index, so a new drawing put before the
// end would shift what they refer to.
constexpr Art kArts[] = {ArtOf(16, kArt16), ArtOf(22, kArt22), ArtOf(24, kArt24), ArtOf(32, kArt32),
                         ArtOf(48, kArt48)};

// Compares the total number of characters with size * size, 484 for the 22x22 drawing, and looks
// up every character in the palette. The space has an entry of its own, so transparent pixels pass
// too.
constexpr bool ArtsAreWellFormed() {
    for (const Art& art : kArts) {
        if (art.pixels.size() != static_cast<size_t>(art.size) * art.size) {
            return false;
        }
        for (char key : art.pixels) {
            if (ColourOf(key) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

// Stops the build on a bad drawing; without it the writers could dereference a nullptr from
// ColourOf or index beyond the end of a drawing.
static_assert(ArtsAreWellFormed(), "an art is not square or uses a character not in the palette");

// One icon size of the hicolor theme and what it is drawn from.
struct IconSize {
    // Width and height of the written picture in pixels; it must equal art.size * scale, because
    // WritePng divides by scale to get back to the drawing.
    int size;
    const Art& art;
    int scale;
};

// Each row keeps size = art size * scale, as in 64 = 32 * 2 and 256 = 32 * 8. A larger size would
// make WritePng read outside the drawing's rows. 64 comes from the 32x32 drawing because 48 does
// not divide it evenly.
constexpr IconSize kSizes[] = {
    {16, kArts[0], 1}, {22, kArts[1], 1}, {24, kArts[2], 1},  {32, kArts[3], 1},
    {48, kArts[4], 1}, {64, kArts[3], 2}, {128, kArts[3], 4}, {256, kArts[3], 8},
};

// Only an exact match counts: 20 is not rounded to a neighbouring size but gives nullptr, which
// main answers with the usage text.
const IconSize* IconSizeOf(int size) {
    for (const IconSize& entry : kSizes) {
        if (entry.size == size) {
            return &entry;
        }
    }
    return nullptr;
}

// Every art pixel becomes a square of scale x scale pixels.
bool WritePng(const char* path, const IconSize& icon) {
    std::vector<png_byte> pixels;
    // Four bytes per pixel, 262144 for the 256x256 icon, reserved at once so that the insertions
    // below do not reallocate.
    pixels.reserve(static_cast<size_t>(icon.size) * icon.size * 4);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            // Integer division maps an output pixel back to its drawing pixel. For the 64x64 icon,
            // x = 13 and y = 21 at scale 2 give column 6 of row 10, index 10 * 32 + 6 = 326, a
            // '#'. The pixels at x 12 to 13 and y 20 to 21 all land on it.
            char key = icon.art.pixels[(y / icon.scale) * icon.art.size + x / icon.scale];
            const Colour& colour = *ColourOf(key);
            // The byte order has to match PNG_FORMAT_RGBA below.
            pixels.insert(pixels.end(), {colour.red, colour.green, colour.blue, colour.alpha});
        }
    }
    // libpng's simplified interface expects the structure zeroed, with the version set, before it
    // is used.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.size);
    image.height = static_cast<png_uint_32>(icon.size);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, the second says that the rows are packed
    // without padding, and nullptr stands for the colour map that this format does not have. On
    // failure libpng leaves the reason in image.message.
    if (!png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

// The finest art as an SVG picture: one rectangle per run of same-coloured pixels in a row,
// drawn with crisp edges so that a scaled-up icon stays pixel art.
std::string SvgOf(const Art& art) {
    // The viewBox equals the drawing's size, so one drawing pixel is one SVG unit and the
    // rectangles below can use columns and rows directly as coordinates.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        std::to_string(art.size) + "\" height=\"" + std::to_string(art.size) + "\" viewBox=\"0 0 " +
        std::to_string(art.size) + " " + std::to_string(art.size) +
        "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < art.size; ++y) {
        std::string_view row = art.pixels.substr(static_cast<size_t>(y) * art.size, art.size);
        // The header has no increment: x jumps to the end of each run. A run holds at least the
        // pixel at x itself, so the loop always advances.
        for (int x = 0; x < art.size;) {
            int end = x;
            // The bound is tested before row[end] is read. In row 15 of the 48x48 drawing the
            // first run of '#' starts at column 10 and ends before column 22, giving a rectangle
            // with x 10, y 15 and width 12.
            while (end < art.size && row[end] == row[x]) {
                ++end;
            }
            const Colour& colour = *ColourOf(row[x]);
            // Transparent runs get no rectangle, so the background shows through; x still moves
            // past them, as that step stands outside this block.
            if (colour.alpha != 0) {
                // Exactly room for '#', six hexadecimal digits and the terminating null: the green
                // 0, 132, 0 becomes "#008400". A png_byte never needs more than two digits.
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%02x%02x%02x", colour.red, colour.green,
                              colour.blue);
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" + fill +
                       "\"/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

bool WriteSvg(const char* path) {
    // Index 4 is the 48x48 drawing, the one with the most pixels.
    std::string svg = SvgOf(kArts[4]);
    // Binary mode keeps the line ends as they are in the string on every platform.
    FILE* file = std::fopen(path, "wb");
    // The null test comes first, so fwrite is not called without an open file. A short write
    // counts as a failure.
    bool written = file != nullptr && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    // Closing flushes what is still buffered, so an error such as a full disk may show only here.
    // The file is closed even after a short write.
    if (file != nullptr && std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", path);
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[1] is read only when there are exactly two arguments. Both writing paths below require
    // that count, so argv[2] exists whenever it is used.
    std::string_view what = argc == 3 ? argv[1] : "";
    if (what == "svg") {
        return WriteSvg(argv[2]) ? 0 : 1;
    }
    int size = 0;
    // The whole argument must be a number: "32x" parses as 32 but leaves end before the x and is
    // refused. from_chars accepts neither leading spaces nor a plus sign, and reports a value too
    // large for int as a failure.
    auto [end, failure] = std::from_chars(what.data(), what.data() + what.size(), size);
    const IconSize* icon = failure == std::errc() && end == what.data() + what.size() && argc == 3
                               ? IconSizeOf(size)
                               : nullptr;
    if (icon == nullptr) {
        std::fprintf(stderr,
                     "usage: draw_icon SIZE FILE.png (SIZE 16, 22, 24, 32, 48, 64, 128 or 256)\n"
                     "       draw_icon svg FILE.svg\n");
        return 2;
    }
    return WritePng(argv[2], *icon) ? 0 : 1;
}
