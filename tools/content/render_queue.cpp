#include "tools/content/render_queue.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "tools/content/content_error.h"

namespace rs::content {

namespace fs = std::filesystem;

void RenderQueue::add(const std::string& relative, Render render) {
  if (files_.insert(relative).second) renders_.emplace(relative, std::move(render));
}

namespace {

// Renders to a temporary name first, so an interrupted build never leaves a
// half-written file under a final name.
bool renderOne(const fs::path& target, const RenderQueue::Render& render) {
  fs::path partial = target;
  partial += ".part" + std::to_string(getpid());
  try {
    fs::create_directories(target.parent_path());
    render(partial);
    fs::rename(partial, target);
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rs_contentc: cannot render %s: %s\n", target.c_str(), error.what());
    std::error_code ignored;
    fs::remove(partial, ignored);
    return false;
  }
}

}  // namespace

int RenderQueue::run(const fs::path& folder, int workers) const {
  std::vector<std::pair<fs::path, const Render*>> missing;
  for (const auto& [relative, render] : renders_) {
    fs::path target = folder / relative;
    if (!fs::exists(target)) missing.emplace_back(target, &render);
  }
  if (missing.empty()) return 0;
  int count = static_cast<int>(missing.size());
  workers = std::max(1, std::min(workers, count / 8 + 1));
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    pid_t pid = fork();
    if (pid < 0) throw ContentError("cannot start a render worker");
    if (pid == 0) {
      bool ok = true;
      for (int i = w; i < count; i += workers)
        ok = renderOne(missing[static_cast<std::size_t>(i)].first, *missing[static_cast<std::size_t>(i)].second) && ok;
      std::fflush(nullptr);
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  bool ok = true;
  for (pid_t pid : children) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
  }
  if (!ok) throw ContentError("rendering failed (see the messages above)");
  return count;
}

}  // namespace rs::content
