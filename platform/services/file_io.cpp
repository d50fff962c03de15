/*
 * Holds the staged replacement of a file and the plain whole-file read. A staged_file goes through
 * its constructor, then any number of write() calls, then one commit(); the first failure is kept
 * in error_, and later stages return it without touching the disk. fd_ and temp_ record what is
 * still owned, and the destructor releases whatever of them is left. write_file_atomically() runs
 * that sequence in one call.
 */
#include "platform/services/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace bq {

namespace fs = std::filesystem;

std::string error_text(int err) { return std::generic_category().message(err); }

// A failure here can't be returned, so it stays in error_ and comes out of the first write() or
// commit().
staged_file::staged_file(fs::path target) : target_(std::move(target)) {
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  // Hidden, and in the target's own folder so the rename never crosses file systems.
  std::string name = (folder / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> buf(name.begin(), name.end());
  // mkostemp needs a writable, NUL-terminated buffer, since it replaces the X's in place with the
  // name it chose.
  buf.push_back('\0');
  fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot create a file in " + folder.string() + ": " + error_text(errno);
    return;
  }
  temp_ = buf.data();
  // mkstemp makes the file private; what we replace is an ordinary user file.
  ::fchmod(fd_, 0644);
}

staged_file::~staged_file() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

write_result staged_file::fail(std::string what, int err) {
  error_ = std::move(what) + ": " + error_text(err);
  return {error_};
}

write_result staged_file::write(std::string_view bytes) {
  if (!error_.empty()) return {error_};
  // write() may take fewer bytes than asked, so the loop drops what was taken and goes on with the
  // rest; a call interrupted by a signal is repeated.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write " + temp_.string(), errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

write_result staged_file::commit() {
  if (!error_.empty()) return {error_};
  if (::fsync(fd_) != 0) return fail("cannot flush " + temp_.string(), errno);
  // fd_ is cleared before the close, so the destructor can't close the same number again, even
  // when close() reports an error.
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail("cannot close " + temp_.string(), errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0)
    return fail("cannot replace " + target_.string(), errno);
  // The temporary name no longer exists after the rename; an empty temp_ keeps the destructor from
  // unlinking it. A failure past this point is reported although the target is already replaced.
  temp_.clear();
  // The rename itself is only durable once the folder is flushed.
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail("cannot open " + folder.string(), errno);
  int synced = ::fsync(dir);
  // Saved before close(), which may overwrite errno.
  int err = errno;
  ::close(dir);
  if (synced != 0) return fail("cannot flush " + folder.string(), err);
  return {};
}

write_result write_file_atomically(const fs::path& target, std::string_view bytes) {
  staged_file f(target);
  if (auto r = f.write(bytes); !r.ok()) return r;
  return f.commit();
}

read_result read_whole_file(const fs::path& file) {
  read_result r;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.status = errno == ENOENT ? read_status::missing : read_status::unreadable;
    r.error = error_text(errno);
    return r;
  }
  char buf[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = read_status::unreadable;
      r.error = error_text(errno);
      // Bytes read before the error are discarded, so an unreadable result never carries part of a
      // file.
      r.bytes.clear();
      break;
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return r;
}

}  // namespace bq
