#pragma once
// Starting the suite's sibling programs: by bare name through PATH, detached, without a shell and
// without waiting.
#include <string>
#include <vector>

namespace deriza {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // True when the program was started; false (never an exception) when it could not be.
  virtual bool Start(const std::string& program) = 0;
};

class SystemProgramStarter final : public ProgramStarter {
 public:
  bool Start(const std::string& program) override;
};

// Records the names it is asked to start; answers with `succeed`.
class RecordingProgramStarter final : public ProgramStarter {
 public:
  bool Start(const std::string& program) override {
    Started.push_back(program);
    return Succeed;
  }
  std::vector<std::string> Started;
  bool Succeed = true;
};

}  // namespace deriza
