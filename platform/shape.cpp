#include "platform/shape.h"

#include "platform/movie.h"

namespace rs {

double Shape::width() const { return symbol() ? symbol()->width : 0; }
double Shape::height() const { return symbol() ? symbol()->height : 0; }

}  // namespace rs
