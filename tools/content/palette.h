#pragma once

#include "tools/content/ui_kit.h"

namespace rs::content::palette {

// Each level has its colour, carried from its menu button to its lessons.
inline Gradient level(int k) {
  switch (k) {
    case 1: return {"#3f7fd9", "#1d4e9e"};
    case 2: return {"#22a59a", "#10695f"};
    case 3: return {"#8a5ad8", "#55309b"};
    case 4: return {"#e58a2e", "#b0551a"};
    default: return {"#d9475e", "#9b2238"};
  }
}
inline Gradient screen() { return {"#243b6b", "#101c38"}; }
inline Gradient play() { return {"#4cd07d", "#1f9a4c"}; }
inline Gradient close() { return {"#f0646b", "#c2323d"}; }
inline Gradient back() { return {"#7e8db0", "#4b5a80"}; }
// The skip button is light, apart from every level's colour, with a dark
// "»" on it.
inline Gradient skip() { return {"#ffffff", "#cfd6e4"}; }
inline Gradient link() { return {"#5b9df5", "#2f6fcf"}; }
inline const char* ink() { return "#1e2a44"; }
inline const char* paper() { return "#fbf8f0"; }

}  // namespace rs::content::palette
