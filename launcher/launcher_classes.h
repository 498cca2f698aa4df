#pragma once

namespace rs {

class ClassRegistry;

// Registers the clip classes of launcher/ under their symbol names.
void registerLauncherClasses(ClassRegistry& registry);

}  // namespace rs
