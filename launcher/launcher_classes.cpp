#include "launcher/launcher_classes.h"

#include "launcher/launcher.h"
#include "platform/class_registry.h"

namespace rs {

void registerLauncherClasses(ClassRegistry& registry) { registry.add<Launcher>("Launcher"); }

}  // namespace rs
