#pragma once

#include "course/answer_clip.h"

namespace rs {

// Answer clip with the inner button `btn_play_resp_E`.
class ERESP_160 : public AnswerClip {
 public:
  ERESP_160();
};

}  // namespace rs
