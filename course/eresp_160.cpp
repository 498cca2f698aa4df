#include "course/eresp_160.h"

namespace rs {

ERESP_160::ERESP_160() : AnswerClip('E') {}

}  // namespace rs
