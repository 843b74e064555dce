#pragma once
#include <filesystem>
#include <string>

namespace vantrel {

// A fresh directory of its own under the system's temporary folder ($TMPDIR, else /tmp),
// removed with everything in it when the object goes. Runs that must not touch the player's
// data use one as their data directory, so a folder that cannot be made is an error for the
// caller to report, never a reason to fall back on another folder.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Why the folder could not be made (one line naming the folder), when !ok().
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace vantrel
