#pragma once

#include <filesystem>

namespace rs::fuzz {

// A movie folder in the system's temporary directory, made once per fuzzing
// process and removed when it ends: a few asset files, sub-folders, and
// symbolic links that stay inside, lead out, loop or dangle.
class AssetFolder {
 public:
  AssetFolder();
  ~AssetFolder();
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  void populate();
  std::filesystem::path path_;
};

// The folder shared by every run of one fuzz target.
const AssetFolder& sharedAssetFolder();

}  // namespace rs::fuzz
