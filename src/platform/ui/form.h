#pragma once
// Forms (windows) and the desktop that shows them. A window of the program derives from Form and
// declares its controls as members, which register themselves by name and index:
//
//   class frm225option : public Form {
//    public:
//     explicit frm225option(Desktop& desktop) : Form(desktop, "frm225option") { OnLoad = [this] { Form_Load(); }; }
//     ControlArray<Label, 7> Label2{*this, "Label2"};
//     CommandButton Command1{*this, "Command1"};
//     ...
//   };
//
// The desktop keeps the screen size and the forms, and tells an optional view (the Qt rendering)
// what to show. Without a view everything runs headless: tests show, click, tick and unload forms and
// read the models.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/controls.h"

namespace deriza {

class Desktop;

inline constexpr double kTwipsPerPixel = 15;

// The screen size in twips.
struct Screen {
  double Width = 1024 * kTwipsPerPixel;
  double Height = 768 * kTwipsPerPixel;
  static Screen FromPixels(int width, int height) {
    return Screen{width * kTwipsPerPixel, height * kTwipsPerPixel};
  }
};

enum class FormBorder { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };

// Why a form is asked to unload.
enum class UnloadMode {
  ControlMenu = 0,  // the user closes the window
  Code = 1,         // the program unloads it
};

class Form {
 public:
  Form(Desktop& desktop, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Desktop& GetDesktop() const { return *desktop_; }

  // Window properties. Left, Top, Width and Height are the outer window in screen twips.
  std::string Caption;
  double Left = 0, Top = 0, Width = 4800, Height = 3600;
  Color BackColor = kButtonFace;
  std::string Icon;  // resource name of the window's icon, or empty
  FormBorder BorderStyle = FormBorder::Sizable;
  bool ControlBox = true;  // the system menu and the close button
  bool MinButton = true;
  bool MaxButton = true;
  bool ShowInTaskbar = true;
  deriza::Font Font;  // the form's default font

  // Events.
  std::function<void()> OnLoad;
  // Raised before the form unloads; setting `cancel` keeps it loaded.
  std::function<void(bool& cancel, UnloadMode mode)> OnQueryUnload;

  // Lifecycle. Load raises OnLoad once per loading; Show loads when needed, makes the form visible
  // and brings it to the front (also when it was visible already); Hide keeps it loaded; Unload asks
  // OnQueryUnload, then stops its timers, hides it and returns true (false when cancelled or not
  // loaded). The control models keep their values; a window that must start afresh is built anew.
  void Load();
  void Show();
  void Hide();
  bool Unload(UnloadMode mode = UnloadMode::Code);
  // Repaints the window now with the models' current state (the view syncs and paints at once).
  void Refresh();
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }

  // Centres the form on the screen: left = (W - Width) / 2, top = (H - Height) × verticalShare.
  void CenterOnScreen(double verticalShare = 0.5);

  // Controls in declaration order; lookup by name (case-insensitive, as the suite's control names are)
  // and index (-1 for a control outside an array). Null when there is none of that name and kind.
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(std::string_view name, int index = -1) const;
  template <class T>
  T* Find(std::string_view name, int index = -1) const {
    return dynamic_cast<T*>(FindControl(name, index));
  }
  std::vector<Menu*> Menus() const;
  std::vector<MenuItem*> ItemsOf(const Menu& menu) const;
  // A shortcut key pressed on this form: clicks the enabled, visible item that has it and returns
  // true, or returns false when no item has it.
  bool PressShortcut(ShortcutKey key);
  // The control given the focus last (null for none), and how often the focus was given (the view
  // moves the focus on every request, also to the control that had it before).
  VisualControl* FocusedControl() const { return focus_; }
  unsigned FocusRequests() const { return focusRequests_; }

 private:
  friend class Control;
  friend class VisualControl;
  friend class Desktop;
  void Register(Control* c);
  void Unregister(Control* c);
  void StopTimers();
  Desktop* desktop_;
  std::string name_;
  std::vector<Control*> controls_;
  VisualControl* focus_ = nullptr;
  unsigned focusRequests_ = 0;
  bool loaded_ = false;
  bool visible_ = false;
};

// What a desktop tells its view. The Qt rendering implements it; every call comes after the model
// has changed.
class DesktopView {
 public:
  virtual ~DesktopView() = default;
  virtual void FormShown(Form& form) = 0;      // made visible or brought to the front
  virtual void FormHidden(Form& form) = 0;     // hidden, still loaded
  virtual void FormUnloaded(Form& form) = 0;   // unloaded
  virtual void FormRefresh(Form& form) = 0;    // repaint now
  virtual void FormDestroyed(Form& form) = 0;  // the model object goes away: drop every reference
  virtual void ProgramEnded() = 0;             // every window closed at once; stop
};

class Desktop {
 public:
  Desktop() = default;
  explicit Desktop(Screen screen) : screen_(screen) {}
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const Screen& GetScreen() const { return screen_; }
  void SetScreen(Screen screen) { screen_ = screen; }
  void SetView(DesktopView* view) { view_ = view; }
  DesktopView* View() const { return view_; }

  // Every form that exists, in construction order.
  const std::vector<Form*>& Forms() const { return forms_; }
  // Ends the program: every form unloads at once, without its OnQueryUnload, and the view stops.
  void End();
  bool Ended() const { return ended_; }

  // Virtual time for tests: runs the timers of all loaded forms for `ms` milliseconds, raising each
  // tick at its moment (ties in form and declaration order). A handler may start, stop or unload.
  void AdvanceTime(int ms);
  // Milliseconds of virtual time run so far; during a tick, the moment of that tick.
  int64_t VirtualTime() const { return now_; }

 private:
  friend class Form;
  Screen screen_;
  DesktopView* view_ = nullptr;
  std::vector<Form*> forms_;
  bool ended_ = false;
  int64_t now_ = 0;
};

}  // namespace deriza
