#include "platform/picture.h"

#include "platform/movie.h"

namespace rs {

double Picture::width() const { return symbol() ? symbol()->width : 0; }
double Picture::height() const { return symbol() ? symbol()->height : 0; }

}  // namespace rs
