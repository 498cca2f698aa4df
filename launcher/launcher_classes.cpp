#include "launcher/launcher_classes.h"

#include <string>

#include "launcher/launcher.h"
#include "platform/class_registry.h"

namespace rs {

void registerLauncherClasses(ClassRegistry& registry) { registry.add<Launcher>(std::string(Launcher::kClassName)); }

}  // namespace rs
