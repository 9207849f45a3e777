/*
 * Steps a splash frame towards the full screen and places the title band in it.
 */
#include "launcher/splash_growth.h"

namespace deriza {

SplashTick GrowSplash(SplashFrame& f, double W, double H) {
  if (f.Width == W && f.Height == H) return SplashTick::FullSize;
  // On a screen 20000 wide, a width of 3450 gains 1000 a tick, reaches 18450 after 15 ticks and
  // becomes 20000 on the next.
  if (f.Width < 0.9 * W) {
    f.Width = f.Width + W / 20;
  } else {
    f.Width = W;
    f.Left = 0;
  }
  if (f.Height < 0.9 * H) {
    f.Height = f.Height + H / 20;
  } else {
    f.Height = H;
    f.Top = 0;
  }
  if (f.Top < (H - f.Height) / 2) f.Top = f.Top + H / 100;
  if (f.Left > (W - f.Width) / 2) f.Left = f.Left - W / 10;
  return SplashTick::Grew;
}

SplashFrame TitleBand(const SplashFrame& f) {
  return {.Left = 0, .Top = f.Top + 0.8 * f.Height, .Width = f.Width, .Height = 0.1 * f.Height};
}

}  // namespace deriza
