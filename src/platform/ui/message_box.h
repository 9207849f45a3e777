#pragma once
// Modal message boxes as a service: the Qt view shows them, tests record and answer them.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace deriza {

// Message-box styles as the windows give them: buttons, icon and modality add up.
namespace MsgBoxStyle {
inline constexpr int OkOnly = 0;
inline constexpr int Critical = 16;       // error icon
inline constexpr int Exclamation = 48;    // warning icon
inline constexpr int SystemModal = 4096;  // stays above every window until answered
}  // namespace MsgBoxStyle

// The button that answered a message box.
enum class MsgBoxResult { Ok = 1, Cancel = 2 };

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows `text` (lines separated by CR LF, LF CR or LF) under `title` and waits for the answer.
  virtual MsgBoxResult Show(std::string_view text, std::string_view title, int style) = 0;
};

// Records every message box and answers from `Answers` (first in, first out), then with Ok.
class RecordingMessageBoxService final : public MessageBoxService {
 public:
  struct Shown {
    std::string Text, Title;
    int Style = 0;
  };
  MsgBoxResult Show(std::string_view text, std::string_view title, int style) override {
    Messages.push_back({std::string(text), std::string(title), style});
    if (Answers.empty()) return MsgBoxResult::Ok;
    MsgBoxResult r = Answers.front();
    Answers.pop_front();
    return r;
  }
  std::vector<Shown> Messages;
  std::deque<MsgBoxResult> Answers;
};

}  // namespace deriza
