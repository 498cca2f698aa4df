#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace rs::content {

// The files a movie needs rendered (pictures and sounds), each under a
// relative path named by a hash of what it shows. Files already present are
// kept, so a rebuild renders only what changed. Rendering runs in worker
// processes: the music library keeps one font and one synthesizer per
// process, which threads could not share.
class RenderQueue {
 public:
  using Render = std::function<void(const std::filesystem::path&)>;

  // Queues `relative` unless it is queued already (same path, same content).
  void add(const std::string& relative, Render render);
  const std::set<std::string>& files() const { return files_; }

  // Renders every missing file below `folder` with up to `workers`
  // processes; returns how many were rendered. Throws ContentError naming
  // a file that failed.
  int run(const std::filesystem::path& folder, int workers) const;

 private:
  std::set<std::string> files_;
  std::map<std::string, Render> renders_;
};

}  // namespace rs::content
