// Fitting the picture into windows of any size, and the pointer mapped back:
// bars on either side or above and below, whole and fractional scales, and
// the edges of a hotspot seen through the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/window_view.h"
#include "core/game_state.h"
#include "screens/pointer.h"

namespace {

struct ViewCase {
  int window_w, window_h;
  int x, y, width, height;
  bool whole;
};

class PictureViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(PictureViewTest, FitsCentredWithProportionsKept) {
  const ViewCase& c = GetParam();
  const PictureView v = picture_view(c.window_w, c.window_h);
  EXPECT_EQ(v.x, c.x);
  EXPECT_EQ(v.y, c.y);
  EXPECT_EQ(v.width, c.width);
  EXPECT_EQ(v.height, c.height);
  EXPECT_EQ(whole_scale(v), c.whole);
  // The picture never leaves the window and the bars are shared evenly.
  const int w = std::max(c.window_w, 1), h = std::max(c.window_h, 1);
  EXPECT_LE(v.x + v.width, w);
  EXPECT_LE(v.y + v.height, h);
  EXPECT_LE(std::abs((w - v.width - v.x) - v.x), 1);
  EXPECT_LE(std::abs((h - v.height - v.y) - v.y), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureViewTest,
    ::testing::Values(ViewCase{1020, 710, 0, 0, 1020, 710, true},      // as designed
                      ViewCase{2040, 1420, 0, 0, 2040, 1420, true},    // twice, no bars
                      ViewCase{1530, 1065, 0, 0, 1530, 1065, false},   // one and a half
                      ViewCase{1920, 1080, 184, 0, 1552, 1080, false}, // bars left and right
                      ViewCase{1020, 1000, 0, 145, 1020, 710, true},   // bars above and below
                      ViewCase{2240, 1420, 100, 0, 2040, 1420, true},  // whole scale with bars
                      ViewCase{510, 355, 0, 0, 510, 355, false},       // half size
                      ViewCase{0, 0, 0, 0, 1, 1, false}));             // nonsense sizes stay sane

TEST(WindowToPicture, IdentityAtTheDesignedSize) {
  const PictureView v = picture_view(WINDOW_WIDTH, WINDOW_HEIGHT);
  for (const auto& p : {std::pair{0, 0}, {741, 6}, {1019, 709}, {500, 300}}) {
    int x = 0, y = 0;
    window_to_picture(v, p.first, p.second, x, y);
    EXPECT_EQ(x, p.first);
    EXPECT_EQ(y, p.second);
  }
}

TEST(WindowToPicture, BarsHitNothing) {
  const PictureView v = picture_view(1920, 1080);  // bars of 184 px left and right, picture 1552 wide
  int x = 0, y = 0;
  for (const auto& p : {std::pair{0, 500}, {183, 10}, {1920 - 184, 500}, {1919, 0}}) {
    window_to_picture(v, p.first, p.second, x, y);
    EXPECT_EQ(x, POINTER_OFF_PICTURE) << p.first << "," << p.second;
    EXPECT_EQ(hotspot_at(x, y), HOTSPOT_NONE);
  }
  window_to_picture(v, 184, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// The restart button spans picture x 821..899, y 6..24. At scale 2 its
// window pixels are 1642..1799 by 12..49; one window pixel outside is not it.
TEST(WindowToPicture, HotspotEdgesFollowTheScale) {
  const PictureView v = picture_view(2 * WINDOW_WIDTH, 2 * WINDOW_HEIGHT);
  struct Probe {
    int wx, wy, code;
  };
  for (const Probe& p : {Probe{1642, 12, HOTSPOT_RESTART}, Probe{1799, 49, HOTSPOT_RESTART},
                         Probe{1641, 12, HOTSPOT_NONE}, Probe{1800, 30, HOTSPOT_NONE},
                         Probe{1642, 11, HOTSPOT_NONE}, Probe{1642, 50, HOTSPOT_NONE}}) {
    int x = 0, y = 0;
    window_to_picture(v, p.wx, p.wy, x, y);
    EXPECT_EQ(hotspot_at(x, y), p.code) << p.wx << "," << p.wy;
  }
}

TEST(WindowToPicture, FractionalScaleCoversEveryPicturePixelInOrder) {
  const PictureView v = picture_view(1530, 1065);
  int last = -1;
  for (int wx = 0; wx < v.width; ++wx) {
    int x = 0, y = 0;
    window_to_picture(v, wx, 0, x, y);
    ASSERT_GE(x, last);
    ASSERT_LE(x - last, 1) << "picture column skipped at window x " << wx;
    last = x;
  }
  EXPECT_EQ(last, WINDOW_WIDTH - 1);
}

}  // namespace
