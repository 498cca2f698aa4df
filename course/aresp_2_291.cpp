#include "course/aresp_2_291.h"

namespace rs {

ARESP_2_291::ARESP_2_291() : AnswerClip('A') {}

}  // namespace rs
