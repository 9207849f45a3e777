/*
 * Carries forms through loading, showing, hiding and unloading, and runs their timers on a virtual
 * clock. The desktop lists its forms and each form its controls, both as non-owning pointers in
 * construction order, which also settles ties between timers. Showing, hiding, unloading and
 * ending change the flags first and then tell the view, if one is set. Ending the desktop is
 * final: no form loads or shows after it.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <limits>

namespace deriza {

namespace {

// Folds only A to Z; other bytes, such as those of Japanese characters, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

Form::Form(Desktop& desktop, std::string name) : desktop_(&desktop), name_(std::move(name)) {
  desktop.forms_.push_back(this);
}

Form::~Form() {
  // The derived window's own members are already destroyed at this point, so the view can only
  // drop its references.
  if (DesktopView* view = desktop_->view_) view->FormDestroyed(*this);
  std::erase(desktop_->forms_, this);
}

void Form::Register(Control* c) { controls_.push_back(c); }

void Form::Unregister(Control* c) {
  std::erase(controls_, c);
  // Keeps the focus from pointing at a destroyed control.
  if (focus_ == c) focus_ = nullptr;
}

void Form::Load() {
  if (loaded_ || desktop_->ended_) return;
  // Set before the handler runs, so a Load or Show inside OnLoad does not load the form a second
  // time.
  loaded_ = true;
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::Timer) static_cast<Timer*>(c)->Restart();
  if (OnLoad) OnLoad();
}

void Form::Show() {
  if (desktop_->ended_) return;
  Load();
  // The load handler may have unloaded the form or ended the program.
  if (!loaded_ || desktop_->ended_) return;
  visible_ = true;
  if (DesktopView* view = desktop_->view_) view->FormShown(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (DesktopView* view = desktop_->view_) view->FormHidden(*this);
}

bool Form::Unload(UnloadMode mode) {
  if (!loaded_) return false;
  bool cancel = false;
  if (OnQueryUnload) OnQueryUnload(cancel, mode);
  // The handler may have ended the program, which has unloaded every form already.
  if (cancel || !loaded_) return !loaded_;
  loaded_ = false;
  visible_ = false;
  if (DesktopView* view = desktop_->view_) view->FormUnloaded(*this);
  return true;
}

void Form::Refresh() {
  if (DesktopView* view = desktop_->view_; view && visible_) view->FormRefresh(*this);
}

// A 4800 x 3600 form on a 15360 x 11520 twip screen gets Left 5280 and, with a share of 0.5, Top
// 3960.
void Form::CenterOnScreen(double verticalShare) {
  const Screen& s = desktop_->GetScreen();
  Left = (s.Width - Width) / 2;
  Top = (s.Height - Height) * verticalShare;
}

Control* Form::FindControl(std::string_view name, int index) const {
  for (Control* c : controls_)
    if (c->Index() == index && SameName(c->Name(), name)) return c;
  return nullptr;
}

std::vector<Menu*> Form::Menus() const {
  std::vector<Menu*> menus;
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::Menu) menus.push_back(static_cast<Menu*>(c));
  return menus;
}

std::vector<MenuItem*> Form::ItemsOf(const Menu& menu) const {
  std::vector<MenuItem*> items;
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::MenuItem && &static_cast<MenuItem*>(c)->Owner() == &menu)
      items.push_back(static_cast<MenuItem*>(c));
  return items;
}

bool Form::PressShortcut(ShortcutKey key) {
  if (key == ShortcutKey::None || !loaded_) return false;
  for (Control* c : controls_) {
    if (c->Kind() != ControlKind::MenuItem) continue;
    auto* item = static_cast<MenuItem*>(c);
    if (item->Shortcut != key || !item->Enabled || !item->Visible || item->IsSeparator()) continue;
    if (!item->Owner().Enabled) continue;
    // The search ends with this click, so a handler that adds or removes controls cannot upset the
    // loop.
    item->Click();
    return true;
  }
  return false;
}

void Desktop::End() {
  if (ended_) return;
  ended_ = true;
  for (Form* f : forms_) {
    f->loaded_ = false;
    f->visible_ = false;
  }
  if (view_) view_->ProgramEnded();
}

// Two timers with intervals and remaining times of 30 and 50, advanced by 60, tick at 30, 50 and
// 60.
void Desktop::AdvanceTime(int ms) {
  const auto forEachRunningTimer = [this](const auto& visit) {
    for (Form* f : forms_)
      for (Control* c : f->controls_)
        if (c->Kind() == ControlKind::Timer && static_cast<Timer*>(c)->Running()) visit(*static_cast<Timer*>(c));
  };
  // Fire the due timers one by one in time order; timers due at the very end of the advance fire too.
  while (!ended_) {
    Timer* next = nullptr;
    forEachRunningTimer([&next](Timer& t) {
      // The strict comparison keeps the first of equally due timers.
      if (!next || t.Remaining() < next->Remaining()) next = &t;
    });
    if (!next || next->Remaining() > ms) {
      forEachRunningTimer([ms](Timer& t) { t.remaining_ -= ms; });
      now_ += ms;
      return;
    }
    const int step = std::max(0, next->Remaining());
    forEachRunningTimer([step](Timer& t) { t.remaining_ -= step; });
    ms -= step;
    now_ += step;
    // The handler runs outside the loops over forms and controls, and the next round searches
    // afresh, so no pointer found earlier is used after it.
    next->Tick();
  }
}

}  // namespace deriza
