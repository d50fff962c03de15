/*
 * Starts a program through a double fork and learns from a close-on-exec pipe whether exec worked.
 * The middle child exits at once and is reaped here, while the grandchild becomes the program.
 */
#include "platform/backends/desktop/process_spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/services/file_io.h"

namespace bq {

std::string spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return "no program to start";
  // Built before fork: the child only makes async-signal-safe calls.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // exec closes the write end on success; on failure the grandchild sends errno through it.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "cannot start " + argv[0] + ": " + error_text(errno);
  pid_t child = ::fork();
  if (child < 0) {
    // Saved first, since the close calls may change errno.
    int err = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return "cannot start " + argv[0] + ": " + error_text(err);
  }
  if (child == 0) {
    ::close(fds[0]);
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      ::execvp(args[0], args.data());
      int err = errno;
      (void)!::write(fds[1], &err, sizeof err);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(fds[1]);
  int status = 0;
  // A signal can interrupt the wait, so it is repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  // Blocks until the grandchild execs or reports. Zero bytes mean that the pipe closed without an
  // error number.
  while ((n = ::read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(fds[0]);
  // Tested before n, because a failed second fork also closes the pipe with nothing written.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "cannot start " + argv[0] + ": fork failed";
  if (n == static_cast<ssize_t>(sizeof err))
    return "cannot start " + argv[0] + ": " + error_text(err);
  return {};
}

}  // namespace bq
