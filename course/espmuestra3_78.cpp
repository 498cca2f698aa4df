#include "course/espmuestra3_78.h"

namespace rs {

ESPMUESTRA3_78::ESPMUESTRA3_78() = default;

}  // namespace rs
