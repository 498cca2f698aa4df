#pragma once

#include "course/answer_clip.h"

namespace rs {

// Answer clip with the inner button `btn_play_resp_A`.
class ARESP_2_291 : public AnswerClip {
 public:
  ARESP_2_291();
};

}  // namespace rs
