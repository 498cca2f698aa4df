#include "course/espmuestra2_53.h"

namespace rs {

ESPMUESTRA2_53::ESPMUESTRA2_53() = default;

}  // namespace rs
