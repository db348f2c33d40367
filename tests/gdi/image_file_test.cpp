// SPDX-License-Identifier: MIT
// Image files: PNG and PPM written from surface pixels read back the same, and failures come
// back as false with errno and a reason.
#include "gdi/image_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

// Writes a small picture into a scratch folder and checks it by reading the file back, as an image
// for PNG and byte by byte for PPM. The failure test runs both writers through the same bad calls.
// The folder is named after the process, so test processes running at once do not share files, and
// it is removed with its contents after each test.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("gdi_image_file_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // 3x2 pixels whose channels all differ.
    const std::vector<uint32_t> pixels_{0x010203, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808182};
    std::filesystem::path folder_;
};

TEST_F(ImageFileTest, PngReadsBackTheSamePixels) {
    std::string reason;
    ASSERT_TRUE(ce::gdi::WritePng(folder_ / "shot.png", pixels_, 3, 2, &reason)) << reason;
    ce::test::Image image = ce::test::ReadPng(folder_ / "shot.png");
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, pixels_);
}

TEST_F(ImageFileTest, PpmIsABinaryP6File) {
    ASSERT_TRUE(ce::gdi::WritePpm(folder_ / "shot.ppm", pixels_, 3, 2));
    std::ifstream file(folder_ / "shot.ppm", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::string header = "P6\n3 2\n255\n";
    // Six pixels of three bytes each make 18.
    ASSERT_EQ(bytes.size(), header.size() + 18);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // The explicit length matters: the data holds zero bytes, at which a plain string literal
    // would end.
    EXPECT_EQ(bytes.substr(header.size(), 6), std::string("\x01\x02\x03\xFF\x00\x00", 6));
    // The sixth pixel starts at 5 * 3 = 15.
    EXPECT_EQ(bytes.substr(header.size() + 15), std::string("\x80\x81\x82", 3));
}

TEST_F(ImageFileTest, FailuresGiveErrnoAndAReason) {
    using Writer =
        bool (*)(const std::filesystem::path&, std::span<const uint32_t>, int, int, std::string*);
    // A call through a function pointer has no default arguments, so the reason is passed each
    // time.
    for (Writer write : {Writer{ce::gdi::WritePng}, Writer{ce::gdi::WritePpm}}) {
        std::string reason;
        // Cleared so that a leftover value cannot satisfy the check.
        errno = 0;
        EXPECT_FALSE(write(folder_ / "missing" / "shot", pixels_, 3, 2, &reason));
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(reason, "No such file or directory");

        // 2x2 asks for four pixels and six are given.
        EXPECT_FALSE(write(folder_ / "shot", pixels_, 2, 2, &reason));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(reason, "pixel count does not match 2x2");
        // The product of -3 and -2 is 6, which matches the pixel count, so the signs must be
        // checked on their own. A null reason is allowed.
        EXPECT_FALSE(write(folder_ / "shot", pixels_, -3, -2, nullptr));
        // Refused sizes must not leave an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "shot"));

        // The target is the folder itself, which cannot be opened for writing.
        EXPECT_FALSE(write(folder_, pixels_, 3, 2, &reason));
        EXPECT_EQ(errno, EISDIR);
    }
}

}  // namespace
