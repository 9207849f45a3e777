#include <gtest/gtest.h>

#include <vector>

#include "launcher/splash_growth.h"

namespace deriza {
namespace {

// A 1920 x 1080 pixel screen in twips.
constexpr double W = 28800, H = 16200;

// The start: the design size in the top-right corner.
SplashFrame Start() { return {.Left = W - 3450, .Top = 0, .Width = 3450, .Height = 2610}; }

std::vector<SplashFrame> Ticks(int ticks) {
  std::vector<SplashFrame> frames{Start()};
  SplashFrame f = Start();
  for (int i = 0; i < ticks; ++i) {
    GrowSplash(f, W, H);
    frames.push_back(f);
  }
  return frames;
}

TEST(SplashGrowth, FrameAfterEachTickOnAFullHdScreen) {
  // Hand-worked: +1440 wide and +810 high per tick; down 162 while above the centre, left 2880 while
  // right of it; width snaps on tick 17 (26490 >= 25920), height on tick 16 (14760 >= 14580).
  struct Case {
    int tick;
    SplashFrame frame;
  } const cases[] = {
      {1, {22470, 162, 4890, 3420}},    {2, {19590, 324, 6330, 4230}},   {6, {8070, 972, 12090, 7470}},
      {7, {5190, 1134, 13530, 8280}},   {8, {5190, 1296, 14970, 9090}},  {11, {2310, 1782, 19290, 11520}},
      {12, {2310, 1944, 20730, 12330}}, {13, {2310, 1944, 22170, 13140}}, {15, {-570, 1944, 25050, 14760}},
      {16, {-570, 0, 26490, 16200}},    {17, {0, 0, W, H}},
  };
  const auto frames = Ticks(17);
  for (const auto& c : cases) {
    const auto& f = frames[c.tick];
    EXPECT_EQ(f, c.frame) << "tick " << c.tick << ": " << f.Left << ", " << f.Top << "; " << f.Width << " x "
                          << f.Height;
  }
}

TEST(SplashGrowth, FullSizeTicksChangeNothing) {
  SplashFrame f = Start();
  int grew = 0;
  while (GrowSplash(f, W, H) == SplashTick::Grew) ++grew;
  EXPECT_EQ(grew, 17);  // the 18th tick is the first that finds the window filling the screen
  const SplashFrame full = f;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(GrowSplash(f, W, H), SplashTick::FullSize);
  EXPECT_EQ(f, full);
}

TEST(SplashGrowth, SnapsOnlyFromNineTenths) {
  // Just below nine tenths still grows by a twentieth (and may overshoot); at nine tenths it snaps.
  struct Case {
    double width, height, wantWidth, wantHeight, wantLeft, wantTop;
  } const cases[] = {
      {25919, 14579, 25919 + 1440, 14579 + 810, 5000 - 2880, 3000},
      {25920, 14580, W, H, 0, 0},
      {W - 1, H - 1, W, H, 0, 0},
      {W, 14000, W, 14810, 0, 3000},  // the width is full, the height not yet: only the height grows
  };
  for (const auto& c : cases) {
    SplashFrame f{.Left = c.width == W ? 0.0 : 5000.0, .Top = 3000, .Width = c.width, .Height = c.height};
    EXPECT_EQ(GrowSplash(f, W, H), SplashTick::Grew);
    EXPECT_EQ(f.Width, c.wantWidth) << c.width;
    EXPECT_EQ(f.Height, c.wantHeight) << c.height;
    EXPECT_EQ(f.Left, c.wantLeft) << c.width;
    EXPECT_EQ(f.Top, c.wantTop) << c.height;
  }
}

TEST(SplashGrowth, TitleBandAtFourFifthsOfTheFullWindow) {
  const SplashFrame band = TitleBand({0, 0, W, H});
  EXPECT_EQ(band, (SplashFrame{0, 12960, 28800, 1620}));
}

}  // namespace
}  // namespace deriza
