#pragma once

#include <nlohmann/json.hpp>

namespace rs {

class DisplayObject;

// The display tree below `node` as the headless driver's `state` prints it:
// for each node its name, class and children; for clips also the frame and
// the playing flag; plus what the object reports of itself (the text of a
// text field, the score of a lesson clip).
nlohmann::json describeDisplayTree(const DisplayObject& node);

}  // namespace rs
