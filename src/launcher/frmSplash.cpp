/*
 * Drives a borderless window through growth and hand-over with two timers. The load puts it at the
 * right edge and starts Timer1; each tick applies one GrowSplash step until the step reports full
 * size, which arms Timer2, and Timer2's tick unloads this window and shows next_.
 */
#include "launcher/frmSplash.h"

#include "launcher/splash_growth.h"

namespace deriza {

frmSplash::frmSplash(Desktop& desktop, Form& next) : Form(desktop, "frmSplash"), next_(&next) {
  BorderStyle = FormBorder::None;
  ControlBox = false;
  MinButton = false;
  MaxButton = false;
  ShowInTaskbar = false;
  BackColor = Rgb(255, 128, 128);
  Icon = ":/launcher/icon.png";
  Width = 3450;
  Height = 2610;

  imgLogo.Move(450, 360, 2085, 1665);
  imgLogo.Picture = ":/launcher/splash_logo.png";
  imgLogo.Stretch = true;
  imgtitle.Move(180, 1620, 3165, 825);
  imgtitle.Picture = ":/launcher/splash_title.png";
  imgtitle.Stretch = true;
  imgtitle.Visible = false;

  // Neither timer runs before the load: the load starts the growth, full size arms the hand-over.
  Timer1.SetEnabled(false);
  Timer2.SetInterval(2000);
  Timer2.SetEnabled(false);
  Timer1.OnTimer = [this] { Timer1_Timer(); };
  Timer2.OnTimer = [this] { Timer2_Timer(); };
  OnLoad = [this] { Form_Load(); };
}

void frmSplash::Form_Load() {
  Timer1.SetInterval(200);
  Timer1.SetEnabled(true);
  Top = 0;
  Left = GetDesktop().GetScreen().Width - Width;
  imgLogo.Move(0, 0, Width, Height);
}

void frmSplash::Timer1_Timer() {
  const Screen& screen = GetDesktop().GetScreen();
  SplashFrame frame{Left, Top, Width, Height};
  if (GrowSplash(frame, screen.Width, screen.Height) == SplashTick::FullSize) {
    // Arming again with the same values leaves a running countdown alone.
    Timer2.SetInterval(2000);
    Timer2.SetEnabled(true);
    // Timer1 is not switched off at full size, so later ticks come back here; the flag limits the
    // band to one placement.
    if (GtitleFLG == 0) {
      const SplashFrame band = TitleBand(frame);
      imgtitle.Move(band.Left, band.Top, band.Width, band.Height);
      imgtitle.Visible = true;
      GtitleFLG = 1;
    }
    return;
  }
  // The window still had to grow, so a band placed for another size no longer fits; clearing the
  // flag has it placed anew.
  GtitleFLG = 0;
  Left = frame.Left;
  Top = frame.Top;
  Width = frame.Width;
  Height = frame.Height;
  imgLogo.Move(0, 0, Width, Height);
}

void frmSplash::Timer2_Timer() {
  Unload();
  next_->Show();
}

}  // namespace deriza
