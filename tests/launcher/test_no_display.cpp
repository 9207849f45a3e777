// The program started where it cannot open a display: one clear message and status 2, also when the
// display it is given cannot be reached (Qt itself would abort), and a message that names the plugin
// when QT_QPA_PLATFORM names one that is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace deriza {
namespace {

struct Outcome {
  int Status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string Errors;
};

// DeRiza with the display variables of this environment replaced by `display` ("NAME=value" each).
Outcome StartProgram(const std::vector<std::string>& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view var(*e);
    if (!var.starts_with("DISPLAY=") && !var.starts_with("WAYLAND_DISPLAY=") &&
        !var.starts_with("QT_QPA_PLATFORM=") && !var.starts_with("XDG_SESSION_TYPE="))
      env.emplace_back(var);
  }
  env.insert(env.end(), display.begin(), display.end());
  std::vector<char*> envp;
  for (std::string& var : env) envp.push_back(var.data());
  envp.push_back(nullptr);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::alarm(60);  // a program that opened windows after all is ended, not waited for
    char* argv[] = {const_cast<char*>(DERIZA_PROGRAM), nullptr};
    ::execve(DERIZA_PROGRAM, argv, envp.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  Outcome run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.Errors.append(buffer, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  return run;
}

TEST(NoDisplay, EveryWayWithoutADisplayGivesTheSameMessageAndStatusTwo) {
  struct Case {
    std::string Display;
    std::string_view Says;
  } cases[] = {
      {"", "(DISPLAY and WAYLAND_DISPLAY are unset)"},
      {"DISPLAY=:9999", "(DISPLAY=:9999)"},
      {"DISPLAY=unix:9998.0", "(DISPLAY=unix:9998.0)"},
      {"WAYLAND_DISPLAY=deriza-no-such-display", "(WAYLAND_DISPLAY=deriza-no-such-display)"},
  };
  for (const Case& c : cases) {
    const Outcome run = StartProgram(c.Display.empty() ? std::vector<std::string>{} : std::vector{c.Display});
    EXPECT_EQ(run.Status, 2) << c.Display << "\n" << run.Errors;
    EXPECT_TRUE(run.Errors.starts_with("DeRiza is a desktop program and no display could be opened "))
        << c.Display << "\n"
        << run.Errors;
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    EXPECT_NE(run.Errors.find("xvfb-run -a"), std::string::npos) << run.Errors;
  }
}

TEST(NoDisplay, APlatformPluginThatIsNotInstalledIsNamedAndTheInstalledOnesListed) {
  const struct {
    std::vector<std::string> Environment;
    std::string_view Says;
  } cases[] = {
      {{"QT_QPA_PLATFORM=deriza-no-such-plugin"},
       "no Qt platform plugin \"deriza-no-such-plugin\" is installed "
       "(QT_QPA_PLATFORM=deriza-no-such-plugin)"},
      {{"QT_QPA_PLATFORM=deriza-nope:fontengine=none", "DISPLAY=:9999"},
       "plugin \"deriza-nope\" is installed"},
      {{"QT_QPA_PLATFORM=deriza-one;deriza-two"}, "plugin \"deriza-one\" or \"deriza-two\" is installed"},
  };
  for (const auto& c : cases) {
    const Outcome run = StartProgram(c.Environment);
    EXPECT_EQ(run.Status, 2) << c.Environment[0] << "\n" << run.Errors;
    EXPECT_TRUE(run.Errors.starts_with("DeRiza cannot open its windows: ")) << run.Errors;
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    EXPECT_NE(run.Errors.find("Installed platform plugins: "), std::string::npos) << run.Errors;
    EXPECT_NE(run.Errors.find("offscreen"), std::string::npos) << run.Errors;
  }
  // A plugin that is installed but finds no display is a display that cannot be opened.
  const Outcome run = StartProgram({"QT_QPA_PLATFORM=deriza-no-such-plugin;XCB", "DISPLAY=:9999"});
  EXPECT_EQ(run.Status, 2) << run.Errors;
  EXPECT_TRUE(
      run.Errors.starts_with("DeRiza is a desktop program and no display could be opened (DISPLAY=:9999)"))
      << run.Errors;
}

}  // namespace
}  // namespace deriza
