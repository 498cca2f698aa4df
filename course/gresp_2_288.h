#pragma once

#include "course/answer_clip.h"

namespace rs {

// Answer clip with the inner button `btn_play_resp_G`.
class GRESP_2_288 : public AnswerClip {
 public:
  GRESP_2_288();
};

}  // namespace rs
