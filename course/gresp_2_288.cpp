#include "course/gresp_2_288.h"

namespace rs {

GRESP_2_288::GRESP_2_288() : AnswerClip('G') {}

}  // namespace rs
