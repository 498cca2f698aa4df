#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/render_queue.h"

namespace rs::content {

// How a text symbol looks; the runtime draws it in DejaVu Sans.
struct TextStyle {
  double size = 16;
  std::string color = "#ffffff";
  bool bold = false;
  std::string align = "center";
};

// Collects the symbols of one movie and the files they need rendered.
// Generated pictures, texts and sounds are named by a hash of what they show,
// so the same picture used in fifty places is one symbol and one file.
class MovieBuilder {
 public:
  // `area` is the movie's asset folder below movies/ ("course").
  MovieBuilder(std::string area, std::string main);

  void addSymbol(const std::string& name, nlohmann::json symbol);
  bool has(const std::string& name) const { return symbols_.contains(name); }
  const nlohmann::json& symbol(const std::string& name) const { return symbols_.at(name); }

  // A picture painted from an ArtPainter description. One that paints
  // words names their `language`; throws ContentError when it does not.
  std::string art(const nlohmann::json& description, int width, int height, const std::string& language = "");
  // What draws a rendered file. Its name covers a version of that code
  // (render_versions.h, derived by the build from its sources), so that a
  // change to a drawing routine renders again what it draws, and only that.
  enum class Renderer { painter, engraver, sampler };

  // A picture drawn by `render`; `key` must tell apart everything it shows.
  // One that shows words names their `language`. Drawn by the engraver
  // (tools/music) unless `by` says otherwise.
  std::string renderedPicture(const std::string& key, int width, int height, RenderQueue::Render render,
                              const std::string& language = "", Renderer by = Renderer::engraver);
  // A sound rendered by the sampler (tools/music/audio.h) into an Ogg Opus file.
  std::string sound(const std::string& key, RenderQueue::Render render);
  std::string text(const std::string& text, double width, double height, const TextStyle& style,
                   const std::string& language = "");
  // One symbol for the words of every language, given the symbol of each
  // (made with that language) in the course's order: the first's words,
  // naming the others and itself as its variants.
  std::string variants(const std::vector<std::pair<std::string, std::string>>& symbolByLanguage);
  std::string shape(const nlohmann::json& description);
  // A button of the given parts, each {symbol, x?, y?}.
  std::string button(const nlohmann::json& parts);

  RenderQueue& queue() { return queue_; }
  nlohmann::json movieJson() const;

 private:
  std::string shared(const std::string& prefix, nlohmann::json symbol);

  std::string area_;
  std::string main_;
  nlohmann::json symbols_ = nlohmann::json::object();
  RenderQueue queue_;
};

}  // namespace rs::content
