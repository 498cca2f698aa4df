#include "fuzz/support/asset_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace rs::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "rs-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return fs::path(pattern);
}

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

}  // namespace

AssetFolder::AssetFolder() : path_(makeTemporaryFolder()) { populate(); }

AssetFolder::~AssetFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void AssetFolder::populate() {
  fs::create_directories(path_ / "pictures" / "deep");
  fs::create_directories(path_ / "sounds");
  touch(path_ / "pictures" / "a.png");
  touch(path_ / "pictures" / "deep" / "b.png");
  touch(path_ / "sounds" / "beat.wav");
  touch(path_ / "a.png");
  // Links that stay inside the folder.
  fs::create_symlink("pictures", path_ / "inside");
  fs::create_symlink(path_ / "sounds", path_ / "absolute-inside");
  fs::create_symlink("../a.png", path_ / "pictures" / "up-inside.png");
  // Links that lead out of it, loop or dangle.
  fs::create_symlink("..", path_ / "up");
  fs::create_symlink("/", path_ / "root");
  fs::create_symlink("/etc/passwd", path_ / "passwd.png");
  fs::create_symlink("../..", path_ / "pictures" / "back");
  fs::create_symlink("../../../tmp", path_ / "pictures" / "deep" / "tmp");
  fs::create_symlink("loop", path_ / "loop");
  fs::create_symlink("nowhere/x.png", path_ / "dangling.png");
}

const AssetFolder& sharedAssetFolder() {
  static const AssetFolder folder;
  return folder;
}

}  // namespace rs::fuzz
