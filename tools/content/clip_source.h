#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/content/movie_builder.h"

namespace rs::content {

// A hand-written clip (content/<Class>/clip.json): its timeline in the movie
// format, with local symbols and a few conveniences (see docs/content.md).
class ClipSource {
 public:
  ClipSource(std::string className, nlohmann::json source, MovieBuilder& builder);
  static void compile(const std::string& className, const std::filesystem::path& file, MovieBuilder& builder);
  // The source file as a JSON object; throws ContentError when it is not one.
  static nlohmann::json read(const std::filesystem::path& file);

  void compile();

 private:
  std::string resolve(const std::string& reference);
  std::string defineLocal(const std::string& local, const nlohmann::json& node);
  std::string defineWords(const std::string& where, const nlohmann::json& node, const std::string& language);
  nlohmann::json clipSymbol(const std::string& where, const nlohmann::json& node);
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const;

  std::string className_;
  nlohmann::json source_;
  MovieBuilder& builder_;
  std::map<std::string, std::string> resolved_;
  std::map<std::string, bool> resolving_;
};

}  // namespace rs::content
