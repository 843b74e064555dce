/*
 * Makes a uniquely named directory for the life of one object, leaving either a path or an error
 * text, never both.
 */
#include "app/ScratchDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

ScratchDir::ScratchDir(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    const char* tmpdir = std::getenv("TMPDIR");
    error_ = "cannot make a temporary data folder: the temporary folder " +
             std::string(tmpdir && *tmpdir ? "'" + std::string(tmpdir) + "' (TMPDIR)" : "'/tmp'") + " is not usable: " +
             ec.message();
    return;
  }
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    error_ = "cannot make a temporary data folder in '" + base.string() + "': " + std::strerror(errno);
    return;
  }
  // mkdtemp has replaced the X's in pattern's own buffer, so it now holds the real name.
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace vantrel
