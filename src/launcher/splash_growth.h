#pragma once
// How the start-up window grows each tick of its growth timer, apart from the window itself, so the
// arithmetic can be followed tick by tick. Places and sizes are twips.

namespace deriza {

struct SplashFrame {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const SplashFrame&, const SplashFrame&) = default;
};

// What one tick found.
enum class SplashTick {
  Grew,      // the window was smaller than the screen and has been moved and resized
  FullSize,  // the window already filled the screen; nothing was changed
};

// One tick on a screen of `screenWidth` x `screenHeight`: a twentieth of the screen wider and taller
// until nine tenths, then the full size at the edge; drifting down towards the vertical centre by a
// hundredth of the screen and left towards the horizontal centre by a tenth.
SplashTick GrowSplash(SplashFrame& frame, double screenWidth, double screenHeight);

// Where the title band goes once the window fills the screen: across the whole width, a tenth of the
// height high, at 80 % of the height.
SplashFrame TitleBand(const SplashFrame& frame);

}  // namespace deriza
