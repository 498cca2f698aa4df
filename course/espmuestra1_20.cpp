#include "course/espmuestra1_20.h"

namespace rs {

ESPMUESTRA1_20::ESPMUESTRA1_20() = default;

}  // namespace rs
