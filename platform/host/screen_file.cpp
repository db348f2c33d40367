// SPDX-License-Identifier: MIT
// Screen files: the format follows the file name, the writing is the image files' of gdi.
#include "host/screen_file.h"

#include "gdi/image_file.h"
#include "host/backend.h"

namespace ce::host {

bool SaveScreen(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                std::string& error) {
    if (path.string().ends_with(".ppm")) {
        return gdi::WritePpm(path, pixels, kScreenWidth, kScreenHeight, &error);
    }
    return gdi::WritePng(path, pixels, kScreenWidth, kScreenHeight, &error);
}

}  // namespace ce::host
