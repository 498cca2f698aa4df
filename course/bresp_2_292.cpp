#include "course/bresp_2_292.h"

namespace rs {

BRESP_2_292::BRESP_2_292() : AnswerClip('B') {}

}  // namespace rs
