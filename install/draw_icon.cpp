// draw_icon: writes the program's desktop icon as a PNG file. The icon is the device's program
// icon redrawn as 48x48 pixel art; larger sizes are whole-number enlargements of it.
#include <png.h>

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kArtSize = 48;

struct Colour {
    char key;
    png_byte red;
    png_byte green;
    png_byte blue;
    png_byte alpha;
};

// The device's colours that the icon uses, written as in its 16-colour pictures; ' ' is
// transparent.
constexpr Colour kPalette[] = {
    {' ', 0, 0, 0, 0},         {'.', 255, 255, 255, 255}, {'#', 0, 0, 0, 255},
    {'s', 198, 198, 198, 255}, {'d', 132, 132, 132, 255}, {'g', 0, 132, 0, 255},
};

// A white tile outlined in dark grey, with its light grey edge and green back showing towards
// the bottom right, and the black glyph of the device icon on its face.
constexpr char kArt[] =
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

constexpr const Colour* ColourOf(char key) {
    for (const Colour& colour : kPalette) {
        if (colour.key == key) {
            return &colour;
        }
    }
    return nullptr;
}

constexpr bool ArtUsesPaletteOnly() {
    for (char key : std::string_view(kArt)) {
        if (ColourOf(key) == nullptr) {
            return false;
        }
    }
    return true;
}

static_assert(sizeof kArt == kArtSize * kArtSize + 1, "the art needs 48 rows of 48 pixels");
static_assert(ArtUsesPaletteOnly(), "the art uses a character that is not in the palette");

// Every art pixel becomes a square of scale x scale pixels (nearest-neighbour sampling).
bool WriteIcon(const char* path, int scale) {
    const int size = kArtSize * scale;
    std::vector<png_byte> pixels;
    pixels.reserve(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Colour& colour = *ColourOf(kArt[(y / scale) * kArtSize + x / scale]);
            pixels.insert(pixels.end(), {colour.red, colour.green, colour.blue, colour.alpha});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 0;
    std::string_view scaleText = argc == 3 ? argv[1] : "";
    const char* textEnd = scaleText.data() + scaleText.size();
    auto [end, failure] = std::from_chars(scaleText.data(), textEnd, scale);
    if (argc != 3 || failure != std::errc() || end != textEnd || scale < 1 || scale > 16) {
        std::fprintf(stderr, "usage: draw_icon SCALE FILE.png (an icon of %d x SCALE pixels)\n",
                     kArtSize);
        return 2;
    }
    return WriteIcon(argv[2], scale) ? 0 : 1;
}
