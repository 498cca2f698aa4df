#include "launcher/launcher_classes.h"

#include "platform/class_registry.h"

namespace rs {

void registerLauncherClasses(ClassRegistry&) {}

}  // namespace rs
