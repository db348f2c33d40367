// SPDX-License-Identifier: MIT
// Writing surface pixels as PNG (libpng's simplified interface, which needs no longjmp) and
// as binary PPM. libpng is loaded at the first PNG written: most runs write none.
#include "gdi/image_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kernel/shared_library.h"

namespace ce::gdi {
namespace {

constexpr const char* kPngSoname = "libpng16.so.16";

// The libpng functions a PNG file is written with, bound once and kept.
struct PngCalls {
    decltype(&png_image_write_to_stdio) writeToStdio = nullptr;
    decltype(&png_image_free) free = nullptr;
};

const PngCalls* LoadedPng() {
    static kernel::SharedLibrary library(kPngSoname);
    static PngCalls calls;
    static bool bound = library.Bind(calls.writeToStdio, "png_image_write_to_stdio") &&
                        library.Bind(calls.free, "png_image_free");
    return bound ? &calls : nullptr;
}

// Both writers follow the same path: check the pixel count against the size, open the file, repack
// the pixels as RGB bytes, write them, then close the file while checking for late errors.
// Failures pass through shared helpers that set errno, fill the optional reason and return false,
// so a writer can return their result directly. The owning file handle closes the stream on early
// exits, while the success path takes it over to see the result of closing.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool Fail(int error, const std::string& message, std::string* reason) {
    errno = error;
    if (reason != nullptr) {
        *reason = message;
    }
    return false;
}

// Callers clear errno before the operation, so a zero here means that the failing call set none;
// EIO then stands in, and errno is never 0 after a failure.
bool FailWithErrno(std::string* reason) {
    int error = errno != 0 ? errno : EIO;
    return Fail(error, std::strerror(error), reason);
}

// Negative sizes are refused before the casts, which would turn them into huge unsigned values. An
// exact match is required because the PNG encoder gets only a pointer and the dimensions, not the
// buffer's length.
bool CheckSize(std::span<const uint32_t> pixels, int width, int height, std::string* reason) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return Fail(
            EINVAL,
            "pixel count does not match " + std::to_string(width) + "x" + std::to_string(height),
            reason);
    }
    return true;
}

// Shifting instead of copying memory gives red, green, blue on any byte order and drops the top
// byte: 0x00112233 becomes 11 22 33.
std::vector<uint8_t> RgbBytes(std::span<const uint32_t> pixels) {
    std::vector<uint8_t> bytes(pixels.size() * 3);
    uint8_t* out = bytes.data();
    for (uint32_t pixel : pixels) {
        out[0] = static_cast<uint8_t>(pixel >> 16);
        out[1] = static_cast<uint8_t>(pixel >> 8);
        out[2] = static_cast<uint8_t>(pixel);
        out += 3;
    }
    return bytes;
}

File OpenFile(const std::filesystem::path& path, const char* mode) {
    errno = 0;
    return File(std::fopen(path.c_str(), mode));
}

// Closes the file and reports whether everything written reached it.
bool CloseWritten(File file, std::string* reason) {
    errno = 0;
    // The stream's error flag is sticky, so ferror also reports a write that failed before this
    // flush.
    bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    // Releasing ownership keeps FileCloser from closing the same stream again. The close runs even
    // after a failed flush, so the stream is not leaked.
    bool closed = std::fclose(file.release()) == 0;
    return flushed && closed ? true : FailWithErrno(reason);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, std::span<const uint32_t> pixels, int width,
              int height, std::string* reason) {
    if (!CheckSize(pixels, width, height, reason)) {
        return false;
    }
    const PngCalls* png = LoadedPng();
    if (png == nullptr) {
        return Fail(ENOSYS, std::string(kPngSoname) + " cannot be loaded", reason);
    }
    File file = OpenFile(path, "wb");
    if (!file) {
        return FailWithErrno(reason);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A screen is small: the quicker compression costs a few kilobytes and saves most of the
    // time of a shot, which tests and scripts take after nearly every step.
    image.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<uint8_t> bytes = RgbBytes(pixels);
    if (!png->writeToStdio(&image, file.get(), 0, bytes.data(), 0, nullptr)) {
        std::string message = image.message;
        png->free(&image);
        return Fail(EIO, message, reason);
    }
    return CloseWritten(std::move(file), reason);
}

bool WritePpm(const std::filesystem::path& path, std::span<const uint32_t> pixels, int width,
              int height, std::string* reason) {
    if (!CheckSize(pixels, width, height, reason)) {
        return false;
    }
    File file = OpenFile(path, "wb");
    if (!file) {
        return FailWithErrno(reason);
    }
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes = RgbBytes(pixels);
    errno = 0;
    // The order matters: the header must precede the pixels, and the short-circuit skips them if
    // it fails. A short count from either write is a failure.
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size() ||
        std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return FailWithErrno(reason);
    }
    return CloseWritten(std::move(file), reason);
}

}  // namespace ce::gdi
