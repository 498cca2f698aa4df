#pragma once

#include "course/answer_clip.h"

namespace rs {

// Answer clip with the inner button `btn_play_resp_B`.
class BRESP_2_292 : public AnswerClip {
 public:
  BRESP_2_292();
};

}  // namespace rs
