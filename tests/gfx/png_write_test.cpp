// PNG pictures of the window: colours keep their channels (the surfaces hold
// 0x00BBGGRR), the size is the surface's, and failures are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/png_write.h"

namespace {

class Shots : public testing::Test {
protected:
    // Each test gets its own folder under the system temp directory, named after the test. SetUp
    // creates it, and TearDown removes it with everything in it.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quorvax_shots_" + std::string(::testing::UnitTest::GetInstance()
                                                                        ->current_test_info()
                                                                        ->name()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(Shots, WritesEveryPixelAsRedGreenBlue) {
    platform::Surface image;
    image.width = 3;
    image.height = 2;
    // Pixels are 0x00BBGGRR, so 0x3399FF reads as red 255, green 153 (0x99) and blue 51 (0x33),
    // which is the fourth expected triple.
    image.pixels = {0x0000FF, 0x00FF00, 0xFF0000,  // red, green, blue
                    0x3399FF, 0x000000, 0xFFFFFF};  // orange (BBGGRR), black, white
    std::string path = (folder / "a.png").string();
    // An empty string means success. Any other string is the error message.
    ASSERT_EQ(platform::write_png(path, image), "");

    int width = 0, height = 0, channels = 0;
    // The last argument asks stb_image for three bytes per pixel, whatever the file holds. Rows
    // come top first, so index i walks the 3 by 2 image left to right.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    const unsigned char expected[6][3] = {{255, 0, 0},   {0, 255, 0}, {0, 0, 255},
                                          {255, 153, 51}, {0, 0, 0},   {255, 255, 255}};
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgb[3 * i + c], expected[i][c]) << i << "," << c;
    }
    // The buffer from stbi_load goes back through stbi_image_free.
    stbi_image_free(rgb);
}

TEST_F(Shots, ProblemsAreReported) {
    platform::Surface one;
    one.width = 1;
    one.height = 1;
    one.pixels = {0};
    // write_png does not create the two missing folders. The message joins the path with the
    // system's error text.
    std::string unwritable = (folder / "no" / "such" / "x.png").string();
    EXPECT_EQ(platform::write_png(unwritable, one), "cannot write " + unwritable + ": No such file or directory");

    std::string path = (folder / "b.png").string();
    // A default Surface has no pixels. That is reported, and no file may be left behind.
    EXPECT_EQ(platform::write_png(path, platform::Surface{}),
              "cannot write " + path + ": the window has no picture yet");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
