// Screen files: PNG through libpng's simplified writer, PPM written directly.
#include "host/screen_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "host/backend.h"

namespace ce::host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::vector<uint8_t> ToRgb(std::span<const uint32_t> pixels) {
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint32_t pixel : pixels) {
        rgb.push_back(static_cast<uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<uint8_t>(pixel));
    }
    return rgb;
}

bool WriteRgb(std::FILE* file, bool asPpm, const std::vector<uint8_t>& rgb) {
    if (asPpm) {
        return std::fprintf(file, "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight) > 0 &&
               std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGB;
    bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace

bool SaveScreen(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                std::string& error) {
    if (pixels.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight) {
        error = "no screen to save";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool asPpm = path.string().ends_with(".ppm");
    if (!WriteRgb(file.get(), asPpm, ToRgb(pixels)) || std::fflush(file.get()) != 0) {
        error = "could not write the file";
        return false;
    }
    return true;
}

}  // namespace ce::host
