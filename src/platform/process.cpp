#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace deriza {

bool SystemProgramStarter::Start(const std::string& program) {
  // Only a bare name, looked up on PATH: a name with a path or an option cannot redirect the start.
  if (program.empty() || program.find('/') != std::string::npos || program.front() == '-') return false;
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  // Its own session, so that the sibling program outlives this one and its terminal signals.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  const int rc = posix_spawnp(&pid, name.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  // Nobody waits for the program, but its exit must not leave a zombie behind: reap this child only.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace deriza
