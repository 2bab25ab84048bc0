// Loading the sprite sheet: a file too small for the layout, empty or not a
// picture is refused with a message naming it; a sheet of the layout's size
// or larger loads with its magenta made transparent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "allegro_env.h"
#include "app/startup.h"
#include "core/board.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the system temp directory, named by process id so separate
// test processes never share sheet files.
class SpriteSheetLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    start_allegro_headless();
    folder_ = fs::temp_directory_path() / ("brumlaki-sheet-" + std::to_string(::getpid()));
    // Clearing first removes files left by an earlier run that had the same process id, so every
    // case writes into an empty folder.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Removing the folder deletes every sheet and byte file the cases made.
  void TearDown() override { fs::remove_all(folder_); }

  // A PNG of the given size: grey, with a magenta pixel at (1, 1).
  std::string png(int width, int height) {
    // The size is part of the name, so two sizes never overwrite each other, while the same size
    // simply writes the same file again.
    const std::string path = (folder_ / ("sheet-" + std::to_string(width) + "x" +
                                         std::to_string(height) + ".png")).string();
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgb(90, 90, 90));
    al_put_pixel(1, 1, al_map_rgb(255, 0, 255));
    // The target is cleared before saving and destroying, so the destroyed bitmap is never left as
    // the drawing target.
    al_set_target_bitmap(nullptr);
    // EXPECT rather than ASSERT, because gtest's ASSERT needs a function that returns void and
    // this helper returns the path.
    EXPECT_TRUE(al_save_bitmap(path.c_str(), bitmap));
    al_destroy_bitmap(bitmap);
    return path;
  }
  std::string file(const char* name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

// Every case must give a null sheet and a message holding both the file's path and the phrase for
// its kind of failure.
TEST_F(SpriteSheetLoad, SheetTooSmallEmptyOrNoPictureIsRefusedByName) {
  const struct {
    const char* name;
    std::string path;
    const char* says;
  } cases[] = {
      {"100 x 100", png(100, 100), "is 100 x 100 pixels"},
      {"one column short", png(SHEET_MIN_WIDTH - 1, SHEET_MIN_HEIGHT), "smaller than the 700 x 744"},
      {"one row short", png(SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT - 1), "is 700 x 743 pixels"},
      {"wide but flat", png(2000, 100), "is 2000 x 100 pixels"},
      {"zero bytes", file("empty.png", ""), "damaged or not of its kind"},
      {"text", file("text.png", "not a picture\n"), "damaged or not of its kind"},
      {"cut-off PNG", file("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
       "damaged or not of its kind"},
      {"missing", (folder_ / "gone.png").string(), "run the game from the folder"},
  };
  for (const auto& c : cases) {
    std::string problem;
    // A fresh problem string each pass keeps one case's message from satisfying the next case's
    // search.
    EXPECT_EQ(load_sprite_sheet(c.path.c_str(), problem), nullptr) << c.name;
    EXPECT_NE(problem.find(c.path), std::string::npos) << c.name << ": " << problem;
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
  }
}

TEST_F(SpriteSheetLoad, SheetOfTheLayoutsSizeOrLargerLoadsWithMagentaTransparent) {
  // The exact minimum and a larger square show that the size check is only a lower bound.
  const int sizes[][2] = {{SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT}, {1024, 1024}};
  for (const auto& size : sizes) {
    std::string problem;
    ALLEGRO_BITMAP* sheet = load_sprite_sheet(png(size[0], size[1]).c_str(), problem);
    ASSERT_NE(sheet, nullptr) << size[0] << " x " << size[1] << ": " << problem;
    EXPECT_EQ(al_get_bitmap_width(sheet), size[0]);
    EXPECT_EQ(al_get_bitmap_height(sheet), size[1]);
    unsigned char r, g, b, a;
    // Pixel (1, 1) was magenta, so an alpha of 0 there means it was keyed out; the grey pixel
    // beside it must keep alpha 255 and red 90, so no other colour is touched.
    al_unmap_rgba(al_get_pixel(sheet, 1, 1), &r, &g, &b, &a);
    EXPECT_EQ(a, 0) << "magenta stays opaque";
    al_unmap_rgba(al_get_pixel(sheet, 2, 1), &r, &g, &b, &a);
    EXPECT_EQ(a, 255);
    EXPECT_EQ(r, 90);
    al_destroy_bitmap(sheet);
  }
}

}  // namespace
