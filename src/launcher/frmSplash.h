#pragma once
// The start-up window: opens first in the top-right corner, grows until it fills the screen, shows the
// title band, and two seconds later hands over to the main window.
#include <cstdint>

#include "platform/ui/ui.h"

namespace deriza {

class frmSplash final : public Form {
 public:
  // `next` is the window shown when the start-up window closes.
  frmSplash(Desktop& desktop, Form& next);

  Image imgLogo{*this, "imgLogo"};
  Image imgtitle{*this, "imgtitle"};
  Timer Timer1{*this, "Timer1"};
  Timer Timer2{*this, "Timer2"};

  // 1 once the title band has been placed at full size.
  int16_t GtitleFLG = 0;

  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();

 private:
  Form* next_;
};

}  // namespace deriza
