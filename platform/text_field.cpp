#include "platform/text_field.h"

#include "platform/movie.h"
#include "platform/state_report.h"

namespace rs {

void TextField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  markChanged();
}

double TextField::width() const { return symbol() ? symbol()->width : 0; }
double TextField::height() const { return symbol() ? symbol()->height : 0; }

void TextField::reportState(StateReport& report) const { report.text("text", text_); }

}  // namespace rs
