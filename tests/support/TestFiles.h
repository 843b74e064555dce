/*
 * Ties a folder on disk to an object's lifetime and moves file contents as unconverted bytes.
 */
#pragma once
// Files for tests: a temporary folder removed with its contents afterwards, and whole-file
// reads and writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vantrel::testing {

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // mkdtemp rewrites the X's in place, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // A copy's destructor would delete the folder while the original still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, std::string_view text) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the semicolon, so a following readAll sees the text.
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace vantrel::testing
