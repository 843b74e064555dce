#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace vantrel {

struct BundleCheckOptions {
  std::string bundle = "missions";
  std::filesystem::path contentRoot;  // empty: the build's content folder
  int frames = 10;                    // frames each scene runs after loading
};

// Checks a bundle as a level designer would before shipping it: loads every prefab (the
// bundle's and the content folder's shared ones) and every scene of the bundle, each scene
// in a fresh engine with a throw-away data directory, runs a few frames of it, and prints
// one line for each load error and for each warning or error the engine logged ("FILE:
// message"). Returns the number of lines printed.
int checkBundle(const BundleCheckOptions& options, std::ostream& out);

}  // namespace vantrel
