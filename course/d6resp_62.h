#pragma once

#include "course/answer_clip.h"

namespace rs {

// Answer clip with the inner button `btn_play_resp_D`.
class D6RESP_62 : public AnswerClip {
 public:
  D6RESP_62();
};

}  // namespace rs
