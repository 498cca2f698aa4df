#pragma once

namespace rs {
class ClassRegistry;
}

namespace rs::fuzz {

// The app's clip classes, so that a fuzzed movie can name them (when the
// fuzz tree links them; see RS_FUZZ_CLASSES).
const ClassRegistry& fuzzClassRegistry();

}  // namespace rs::fuzz
