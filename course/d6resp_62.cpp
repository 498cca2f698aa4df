#include "course/d6resp_62.h"

namespace rs {

D6RESP_62::D6RESP_62() : AnswerClip('D') {}

}  // namespace rs
