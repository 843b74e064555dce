#include "platform/services/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vantrel {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::strerror(err); }

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

// For ENOTDIR: the nearest folder on the way to `path` that exists and is no folder.
std::string notAFolder(const fs::path& path) {
  for (fs::path p = path.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return p.string() + " is not a folder";
  }
  return "a folder on its way is not a folder";
}

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// rename() that fails with EEXIST instead of replacing what is at `to`.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifndef __EMSCRIPTEN__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // A file system without the flag (or the browser's, with no renameat2 at all): check, then
  // move (the window between is the best left).
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::string sizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

DataFileResult readDataFile(const fs::path& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    switch (err) {
      case ENOENT: return {DataFileRead::Missing, {}};
      case ENOTDIR: return {DataFileRead::NoFolder, notAFolder(path)};
      case ELOOP: return {DataFileRead::NotRegular, "a symlink loop"};
      case ENXIO: return {DataFileRead::NotRegular, "a socket"};
      default: return {DataFileRead::Unreadable, errnoText(err)};
    }
  }
  struct stat st {};
  DataFileResult result;
  if (::fstat(fd, &st) != 0) {
    result = {DataFileRead::Unreadable, errnoText(errno)};
  } else if (!S_ISREG(st.st_mode)) {
    result = {DataFileRead::NotRegular, kindOf(st.st_mode)};
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result = {DataFileRead::TooLarge, "larger than " + sizeText(maxBytes)};
  } else {
    // The file may grow while it is read: never more than one byte past the limit.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    char probe;
    for (;;) {
      char* into = got < bytes.size() ? bytes.data() + got : &probe;
      const size_t want = got < bytes.size() ? bytes.size() - got : 1;
      const ssize_t n = ::read(fd, into, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = {DataFileRead::Unreadable, errnoText(errno)};
        break;
      }
      if (n == 0) {
        bytes.resize(got);  // shrank while read: what there is
        break;
      }
      if (into == &probe) {
        if (got + 1 > maxBytes) {
          result = {DataFileRead::TooLarge, "larger than " + sizeText(maxBytes)};
          break;
        }
        bytes.push_back(probe);
      }
      got += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  if (result.status != DataFileRead::Ok) bytes.clear();
  return result;
}

std::string describe(const DataFileResult& r) {
  switch (r.status) {
    case DataFileRead::Ok: return "is read";
    case DataFileRead::Missing: return "is missing";
    case DataFileRead::NoFolder: return "cannot be read: " + r.reason;
    case DataFileRead::NotRegular: return "is not a regular file (" + r.reason + ")";
    case DataFileRead::TooLarge: return "is too large (" + r.reason + ")";
    case DataFileRead::Unreadable: return "cannot be read (" + r.reason + ")";
  }
  return r.reason;
}

bool writeDataFile(const fs::path& path, std::string_view bytes, std::string* error, bool sync,
                   std::string_view tmpSuffix) {
  fs::path tmp = path;
  tmp += std::string(tmpSuffix);
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  // Whatever sits at the temporary name is no file of ours to write into: a stale one from a
  // crash, or a symlink planted to make the save overwrite its target. Remove the name (never
  // what a link points to) and create it afresh; O_EXCL refuses anything that reappears.
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + tmp.string() + ": " + errnoText(errno));
  const bool written = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  const int closeErr = errno;
  if (!written || !closed) {
    ::unlink(tmp.c_str());
    return fail("cannot write " + tmp.string() + ": " + errnoText(written ? closeErr : writeErr));
  }
  // rename(2) swaps the file in one step: a crash leaves the old file or the new one.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot replace it: " + errnoText(err));
  }
  return true;
}

fs::path moveAsideDamaged(const fs::path& path, std::string* error) {
  // The next number after every damaged copy already in the folder, so that no count of
  // earlier copies can run out of names.
  const std::string base = path.filename().string() + ".damaged";
  std::uint64_t highest = 0;
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, base.size(), base) != 0) continue;
    std::uint64_t n = 0;
    if (name.size() == base.size()) {
      n = 1;
    } else if (name[base.size()] == '-') {
      const char* first = name.data() + base.size() + 1;
      const char* last = name.data() + name.size();
      if (std::from_chars(first, last, n).ptr != last) continue;
    }
    if (n > highest) highest = n;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (highest >= UINT64_MAX - 1) break;
    const std::uint64_t n = highest + 1;
    fs::path aside = path;
    aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    if (renameNoReplace(path, aside) == 0) return aside;
    if (errno != EEXIST) {
      if (error) *error = errnoText(errno);
      return {};
    }
    highest = n;  // taken meanwhile: the next one
  }
  if (error) *error = "no free name";
  return {};
}

}  // namespace vantrel
