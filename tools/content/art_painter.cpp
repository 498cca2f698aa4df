#include "tools/content/art_painter.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace rs::content {

using nlohmann::json;

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

Rgba parseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    throw std::runtime_error("colour '" + text + "' is not #rrggbb or #rrggbbaa");
  }
  auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
  Rgba c{channel(1), channel(3), channel(5), 1};
  if (text.size() == 9) c.a = channel(7);
  return c;
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

struct Box {
  double x, y, w, h;
};

Box boxOf(const json& layer, int width, int height) {
  return Box{layer.value("x", 0.0), layer.value("y", 0.0), layer.value("w", static_cast<double>(width)),
             layer.value("h", static_cast<double>(height))};
}

void roundedPath(cairo_t* cr, const Box& b, double radius) {
  double r = std::min({radius, b.w / 2, b.h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x + b.w - r, b.y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, b.x + r, b.y + b.h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, b.x + r, b.y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, const Box& b) {
  cairo_save(cr);
  cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
  cairo_scale(cr, b.w / 2, b.h / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

// A solid colour or a vertical gradient from the first colour to the second.
void setFill(cairo_t* cr, const json& fill, const Box& b) {
  if (fill.is_array() && fill.size() == 2) {
    Rgba top = parseColor(fill[0].get<std::string>());
    Rgba bottom = parseColor(fill[1].get<std::string>());
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> gradient(cairo_pattern_create_linear(0, b.y, 0,
                                                                                                            b.y + b.h),
                                                                                cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgba(gradient.get(), 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient.get(), 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient.get());
  } else {
    setColor(cr, parseColor(fill.get<std::string>()));
  }
}

void paintShape(cairo_t* cr, const json& layer, int width, int height, bool ellipse) {
  Box b = boxOf(layer, width, height);
  double radius = layer.value("radius", 0.0);
  auto path = [&](const Box& box) { ellipse ? ellipsePath(cr, box) : roundedPath(cr, box, radius); };
  if (layer.value("shadow", false)) {
    for (int i = 4; i >= 1; --i) {
      Box shade{b.x + 1, b.y + i, b.w - 2, b.h - 1};
      path(shade);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.06);
      cairo_fill(cr);
    }
  }
  if (layer.contains("fill")) {
    path(b);
    setFill(cr, layer["fill"], b);
    cairo_fill(cr);
  }
  if (layer.contains("stroke")) {
    double lw = layer.value("strokeWidth", 2.0);
    Box inset{b.x + lw / 2, b.y + lw / 2, b.w - lw, b.h - lw};
    path(inset);
    setColor(cr, parseColor(layer["stroke"].get<std::string>()));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
  }
}

void paintGloss(cairo_t* cr, const json& layer, int width, int height) {
  Box b = boxOf(layer, width, height);
  bool round = layer.value("round", false);
  // Kept clear of the face's rounded ends, so the sheen never shows past them.
  double inset = std::max(3.0, layer.value("radius", 0.0) * 0.45);
  Box upper = round ? Box{b.x + b.w * 0.18, b.y + b.h * 0.05, b.w * 0.64, b.h * 0.4}
                    : Box{b.x + inset, b.y + 3, b.w - 2 * inset, b.h * 0.45};
  if (round) ellipsePath(cr, upper);
  else roundedPath(cr, upper, layer.value("radius", 0.0));
  std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> sheen(
      cairo_pattern_create_linear(0, upper.y, 0, upper.y + upper.h), cairo_pattern_destroy);
  cairo_pattern_add_color_stop_rgba(sheen.get(), 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(sheen.get(), 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, sheen.get());
  cairo_fill(cr);
}

// Icons are drawn in a unit square (0..1) scaled into their box.
void iconPlay(cairo_t* cr) {
  cairo_move_to(cr, 0.28, 0.16);
  cairo_line_to(cr, 0.84, 0.5);
  cairo_line_to(cr, 0.28, 0.84);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void iconCross(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 0.22, 0.22);
  cairo_line_to(cr, 0.78, 0.78);
  cairo_move_to(cr, 0.78, 0.22);
  cairo_line_to(cr, 0.22, 0.78);
  cairo_stroke(cr);
}

// Two chevrons, the "»" that the instructions name the skip button by.
void iconSkip(cairo_t* cr) {
  cairo_set_line_width(cr, 0.13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (double left : {0.2, 0.48}) {
    cairo_move_to(cr, left, 0.24);
    cairo_line_to(cr, left + 0.26, 0.5);
    cairo_line_to(cr, left, 0.76);
  }
  cairo_stroke(cr);
}

void iconBack(cairo_t* cr) {
  cairo_set_line_width(cr, 0.13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 0.48, 0.2);
  cairo_line_to(cr, 0.18, 0.5);
  cairo_line_to(cr, 0.48, 0.8);
  cairo_move_to(cr, 0.2, 0.5);
  cairo_line_to(cr, 0.82, 0.5);
  cairo_stroke(cr);
}

void iconReplay(cairo_t* cr) {
  cairo_set_line_width(cr, 0.11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 0.5, 0.52, 0.3, -std::numbers::pi * 0.35, std::numbers::pi * 1.45);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.64, 0.12);
  cairo_line_to(cr, 0.8, 0.3);
  cairo_line_to(cr, 0.56, 0.36);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void iconCheck(cairo_t* cr) {
  cairo_set_line_width(cr, 0.14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 0.18, 0.52);
  cairo_line_to(cr, 0.42, 0.76);
  cairo_line_to(cr, 0.84, 0.26);
  cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    double r = i % 2 == 0 ? outer : inner;
    double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void iconStar(cairo_t* cr) {
  starPath(cr, 0.5, 0.54, 0.46, 0.19);
  cairo_fill(cr);
}

void iconEar(cairo_t* cr) {
  // A loudspeaker with two sound waves.
  cairo_move_to(cr, 0.12, 0.38);
  cairo_line_to(cr, 0.3, 0.38);
  cairo_line_to(cr, 0.52, 0.18);
  cairo_line_to(cr, 0.52, 0.82);
  cairo_line_to(cr, 0.3, 0.62);
  cairo_line_to(cr, 0.12, 0.62);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 0.52, 0.5, 0.17, -0.9, 0.9);
  cairo_stroke(cr);
  cairo_arc(cr, 0.52, 0.5, 0.32, -0.9, 0.9);
  cairo_stroke(cr);
}

void iconMore(cairo_t* cr) {
  for (double x : {0.22, 0.5, 0.78}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, 0.5, 0.09, 0, 2 * std::numbers::pi);
  }
  cairo_fill(cr);
}

void iconTrophy(cairo_t* cr) {
  cairo_move_to(cr, 0.26, 0.12);
  cairo_line_to(cr, 0.74, 0.12);
  cairo_curve_to(cr, 0.74, 0.5, 0.62, 0.6, 0.5, 0.6);
  cairo_curve_to(cr, 0.38, 0.6, 0.26, 0.5, 0.26, 0.12);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.06);
  cairo_arc(cr, 0.26, 0.28, 0.12, std::numbers::pi * 0.5, std::numbers::pi * 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, 0.74, 0.28, 0.12, -std::numbers::pi * 0.5, std::numbers::pi * 0.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0.45, 0.58, 0.1, 0.18);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.3, 0.76, 0.4, 0.1);
  cairo_fill(cr);
}

void iconNote(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 0.36, 0.74);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 0.17, 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.48, 0.14, 0.06, 0.6);
  cairo_fill(cr);
  cairo_move_to(cr, 0.54, 0.14);
  cairo_curve_to(cr, 0.62, 0.3, 0.8, 0.32, 0.74, 0.52);
  cairo_curve_to(cr, 0.72, 0.38, 0.62, 0.34, 0.54, 0.32);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void iconHand(cairo_t* cr) {
  // A drum pad struck by a stick.
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.64);
  cairo_scale(cr, 0.4, 0.16);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 0.82, 0.14);
  cairo_line_to(cr, 0.52, 0.56);
  cairo_stroke(cr);
}

void iconPower(cairo_t* cr) {
  // The on/off sign: a ring open at the top, and a bar through the gap.
  cairo_set_line_width(cr, 0.11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 0.5, 0.55, 0.34, -std::numbers::pi * 0.3, std::numbers::pi * 1.3);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.5, 0.1);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_stroke(cr);
}

void paintIcon(cairo_t* cr, const json& layer, int width, int height) {
  Box b = boxOf(layer, width, height);
  std::string name = layer.at("icon").get<std::string>();
  cairo_save(cr);
  cairo_translate(cr, b.x, b.y);
  cairo_scale(cr, b.w, b.h);
  setColor(cr, parseColor(layer.value("color", std::string("#ffffff"))));
  if (name == "play") iconPlay(cr);
  else if (name == "close") iconCross(cr, 0.14);
  else if (name == "skip") iconSkip(cr);
  else if (name == "back") iconBack(cr);
  else if (name == "replay") iconReplay(cr);
  else if (name == "check") iconCheck(cr);
  else if (name == "star") iconStar(cr);
  else if (name == "ear") iconEar(cr);
  else if (name == "more") iconMore(cr);
  else if (name == "trophy") iconTrophy(cr);
  else if (name == "note") iconNote(cr);
  else if (name == "hand") iconHand(cr);
  else if (name == "power") iconPower(cr);
  else throw std::runtime_error("unknown icon '" + name + "'");
  cairo_restore(cr);
}

void paintText(cairo_t* cr, const json& layer, int width, int height) {
  Box b = boxOf(layer, width, height);
  std::string text = layer.at("text").get<std::string>();
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         layer.value("bold", false) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, layer.value("size", 16.0) * 4.0 / 3.0);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  std::string align = layer.value("align", std::string("center"));
  double x = align == "left" ? b.x : align == "right" ? b.x + b.w - ext.x_advance : b.x + (b.w - ext.x_advance) / 2;
  double y = b.y + (b.h + font.ascent - font.descent) / 2;
  setColor(cr, parseColor(layer.value("color", std::string("#ffffff"))));
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void paintRing(cairo_t* cr, const json& layer, int width, int height) {
  Box b = boxOf(layer, width, height);
  double lw = layer.value("width", 6.0);
  double r = std::min(b.w, b.h) / 2 - lw / 2;
  double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  Rgba c = parseColor(layer.value("color", std::string("#ffffff")));
  cairo_set_line_width(cr, lw);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * 0.25);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  double fraction = std::clamp(layer.value("fraction", 0.0), 0.0, 1.0);
  if (fraction <= 0) return;
  setColor(cr, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, cx, cy, r, -std::numbers::pi / 2, -std::numbers::pi / 2 + fraction * 2 * std::numbers::pi);
  cairo_stroke(cr);
}

// A small repeatable pseudo-random sequence, so a picture is the same on
// every build.
double nextRandom(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return static_cast<double>((state >> 8) & 0xffff) / 65535.0;
}

void paintNotes(cairo_t* cr, const json& layer, int width, int height) {
  unsigned state = layer.value("seed", 7u);
  int count = layer.value("count", 14);
  std::string color = layer.value("color", std::string("#ffffff22"));
  for (int i = 0; i < count; ++i) {
    double size = 26 + 40 * nextRandom(state);
    json icon = {{"icon", "note"},
                 {"color", color},
                 {"w", size},
                 {"h", size},
                 {"x", nextRandom(state) * (width - size)},
                 {"y", nextRandom(state) * (height - size)}};
    paintIcon(cr, icon, width, height);
  }
}

void paintStaff(cairo_t* cr, const json& layer, int width, int height) {
  Box b = boxOf(layer, width, height);
  setColor(cr, parseColor(layer.value("color", std::string("#ffffff18"))));
  cairo_set_line_width(cr, layer.value("strokeWidth", 1.5));
  for (int i = 0; i < 5; ++i) {
    double y = b.y + i * b.h / 4;
    cairo_move_to(cr, b.x, y);
    cairo_line_to(cr, b.x + b.w, y);
  }
  cairo_stroke(cr);
}

void paintLayer(cairo_t* cr, const json& layer, int width, int height) {
  std::string type = layer.at("type").get<std::string>();
  if (type == "roundrect") paintShape(cr, layer, width, height, false);
  else if (type == "ellipse") paintShape(cr, layer, width, height, true);
  else if (type == "gloss") paintGloss(cr, layer, width, height);
  else if (type == "icon") paintIcon(cr, layer, width, height);
  else if (type == "text") paintText(cr, layer, width, height);
  else if (type == "ring") paintRing(cr, layer, width, height);
  else if (type == "notes") paintNotes(cr, layer, width, height);
  else if (type == "staff") paintStaff(cr, layer, width, height);
  else throw std::runtime_error("unknown layer type '" + type + "'");
}

}  // namespace

void ArtPainter::paint(const json& description, int width, int height, const std::filesystem::path& png, double scale) {
  if (width <= 0 || height <= 0 || scale <= 0) throw std::runtime_error("a picture needs a positive size");
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                 static_cast<int>(std::lround(height * scale))),
      cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_scale(cr.get(), scale, scale);
  for (const json& layer : description.at("layers")) paintLayer(cr.get(), layer, width, height);
  cairo_surface_flush(surface.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
  }
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png.string());
  }
}

}  // namespace rs::content
