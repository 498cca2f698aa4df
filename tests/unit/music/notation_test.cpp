/*
 * Rhythm text is parsed into bars, drawn to PNG files and read back pixel by pixel, so the drawing
 * is judged by what lands on disk. The places to probe come from layoutBar, called with the same
 * bar and style as the drawing; a different style would move the notes away from the probes.
 * Probes are offsets in staff spaces, so they still hit their mark when a dense bar is scaled
 * down. The text results, tempo marks and count lines, are compared directly as strings.
 */
#include "tools/music/notation.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace rs::music {
namespace {

// Owns one decoded PNG for as long as its pixels are read. Cairo reports a failed load through the
// surface's status instead of a null pointer, so construction succeeds either way and loaded()
// tells the outcome.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& png)
      : surface_(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy) {}
  bool loaded() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  // Alpha and premultiplied red, green, blue of one pixel.
  struct Pixel {
    int a, r, g, b;
  };
  // Coordinates are cut down to whole pixels, so x = 10.7 reads column 10. There is no bounds
  // check: the caller keeps x and y inside the picture.
  Pixel at(double x, double y) const {
    // The stride counts bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast to 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               static_cast<long>(y) * cairo_image_surface_get_stride(surface_.get());
    // Cairo keeps a pixel as one native-endian 32-bit word with alpha in the top byte, so shifting
    // gives the channels in the same order on any byte order.
    auto argb = reinterpret_cast<const std::uint32_t*>(row)[static_cast<long>(x)];
    return {static_cast<int>(argb >> 24), static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
            static_cast<int>(argb & 255)};
  }
  // Alpha has to be tested too: a fully transparent pixel has red, green and blue of 0 and would
  // otherwise pass for black ink. The thresholds leave room for slightly softened ink.
  bool dark(double x, double y) const {
    Pixel p = at(x, y);
    return p.a > 200 && p.r < 80 && p.g < 80 && p.b < 80;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

// Named by process too: other test processes write their scratch files at the same time.
std::filesystem::path scratch(const char* name) {
  // Within one process a name gives the same path at each call, which is how a test reads back
  // what it has just drawn.
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(DrawBar, InksEveryHeadAndBandsOnlyTheHighlightedStep) {
  Bar bar = parseBar("q e e qr 3[e e e]", parseMeter("4/4"));
  NotationStyle style;
  // Steps count from 1 here but the layout's arrays count from 0, so step 3 is stepLeft[2] and
  // stepRight[2] below.
  style.highlightStep = 3;
  drawBar(bar, style, scratch("rs_bar.png"));
  Picture picture(scratch("rs_bar.png"));
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), style.width);
  EXPECT_EQ(picture.height(), style.height);

  // noteCentres runs parallel to bar.notes, rests included, so one index serves both.
  BarLayout layout = layoutBar(bar, style);
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    // A rest has no head to find at this height; in this bar that skips index 3, the quarter rest.
    if (bar.notes[i].rest) continue;
    // The probe sits 0.3 of a staff space below the staff line, because on the line itself the
    // line's own ink would pass for a head.
    EXPECT_TRUE(picture.dark(layout.noteCentres[i], layout.staffY + 0.3 * layout.staffSpace)) << "note " << i;
  }
  // Just under the band's top edge there is nothing but the band.
  double y = layout.bandTop + 0.3 * layout.staffSpace;
  Picture::Pixel band = picture.at((layout.stepLeft[2] + layout.stepRight[2]) / 2, y);
  // The picture holds premultiplied colour, so the expected red and blue are multiplied by the
  // band's alpha. The tolerance of 2 absorbs rounding to whole channel values.
  EXPECT_NEAR(band.a, kHighlightColour.a * 255, 2);
  EXPECT_NEAR(band.r, kHighlightColour.r * kHighlightColour.a * 255, 2);
  EXPECT_NEAR(band.b, kHighlightColour.b * kHighlightColour.a * 255, 2);
  // The other three steps are probed at the same height, where an alpha of exactly 0 shows that
  // the band did not spill over.
  for (int step : {0, 1, 3}) {
    EXPECT_EQ(picture.at((layout.stepLeft[step] + layout.stepRight[step]) / 2, y).a, 0) << "step " << step + 1;
  }
  EXPECT_EQ(picture.at(1, 1).a, 0) << "the background is transparent";
}

TEST(DrawBar, HeadsFollowTheRhythmAcrossMeters) {
  for (const char* meter : {"2/4", "3/4", "6/8"}) {
    // The meter's first digit picks a rhythm that fills it: three eighths and a dotted quarter for
    // 6/8, three quarters for 3/4, two eighths and a quarter for 2/4. None holds a rest, so each
    // centre below must show a head.
    Bar bar = parseBar(meter[0] == '6' ? "e e e q." : meter[0] == '3' ? "q q q" : "e e q", parseMeter(meter));
    NotationStyle style;
    // With no step highlighted there is no band, so the gap between heads can be required to be
    // fully transparent.
    style.highlightStep = 0;
    drawBar(bar, style, scratch("rs_meter.png"));
    Picture picture(scratch("rs_meter.png"));
    BarLayout layout = layoutBar(bar, style);
    for (double x : layout.noteCentres) EXPECT_TRUE(picture.dark(x, layout.staffY + 0.3 * layout.staffSpace)) << meter;
    // Between the heads of the first two notes the staff line alone is drawn.
    double between = (layout.noteCentres[0] + layout.noteCentres[1]) / 2;
    EXPECT_EQ(picture.at(between, layout.staffY + 0.4 * layout.staffSpace).a, 0) << meter;
  }
}

// The plain bar drawn over an answer step's band, as the lesson shows them.
std::vector<std::uint32_t> plainOverBand(const std::filesystem::path& plain, const std::filesystem::path& band,
                                         PixelBox box, const NotationStyle& style) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> canvas(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, style.width, style.height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(canvas.get()), cairo_destroy);
  // The order matters: cairo paints each layer over what is there, so the band goes first and the
  // ink stays on top of it.
  for (auto [file, x, y] : {std::tuple{band, box.x, box.y}, std::tuple{plain, 0, 0}}) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> layer(cairo_image_surface_create_from_png(
                                                                                 file.c_str()),
                                                                             cairo_surface_destroy);
    // The context's source holds its own reference to the surface, so the layer may be released at
    // the end of each round.
    cairo_set_source_surface(cr.get(), layer.get(), x, y);
    cairo_paint(cr.get());
  }
  // Cairo requires a flush before a surface's memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(canvas.get());
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < style.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(canvas.get()) +
                                                             y * cairo_image_surface_get_stride(canvas.get()));
    pixels.insert(pixels.end(), row, row + style.width);
  }
  return pixels;
}

// Compares two pixels channel by channel and returns the widest gap: 0x80402010 against 0x80432011
// differs by 3 in red and 1 in blue, giving 3.
int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Each channel becomes an int before the subtraction; unsigned values would wrap around when
    // b's channel is the larger.
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  }
  return largest;
}

// Two routes to one look are compared: a bar drawn with its step highlighted, and the plain bar
// laid over a separately drawn band. The plain picture is drawn once per bar and reused for its
// four steps.
TEST(DrawHighlight, UnderThePlainBarLooksAsTheBarDrawnWithThatStepHighlighted) {
  const std::vector<std::pair<const char*, const char*>> bars = {{"2/4", "e e er e"},
                                                                 {"3/4", "q. e q"},
                                                                 {"4/4", "q e e qr 3[e e e]"},
                                                                 {"6/8", "e e e q."}};
  for (const auto& [meterText, rhythm] : bars) {
    const Bar bar = parseBar(rhythm, parseMeter(meterText));
    NotationStyle style;
    drawBar(bar, style, scratch("rs_plain.png"));
    for (int step = 1; step <= 4; ++step) {
      SCOPED_TRACE(std::string(meterText) + " step " + std::to_string(step));
      style.highlightStep = step;
      drawBar(bar, style, scratch("rs_highlighted.png"));
      // The style goes back to no highlight, so the band's step comes only from the argument
      // passed to drawHighlight and highlightBox.
      style.highlightStep = 0;
      drawHighlight(bar, style, step, scratch("rs_band.png"));
      const PixelBox box = highlightBox(bar, style, step);
      Picture band(scratch("rs_band.png"));
      ASSERT_TRUE(band.loaded());
      EXPECT_EQ(band.width(), box.width);
      EXPECT_EQ(band.height(), box.height);

      const auto shown = plainOverBand(scratch("rs_plain.png"), scratch("rs_band.png"), box, style);
      Picture highlighted(scratch("rs_highlighted.png"));
      int worst = 0, outsideBox = 0;
      for (int y = 0; y < style.height; ++y) {
        for (int x = 0; x < style.width; ++x) {
          const Picture::Pixel p = highlighted.at(x, y);
          // The pixel is packed back into cairo's word layout, still premultiplied, to match the
          // words returned by plainOverBand.
          const std::uint32_t want = static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
                                     static_cast<std::uint32_t>(p.g) << 8 | static_cast<std::uint32_t>(p.b);
          const int difference = largestChannelDifference(want, shown[static_cast<std::size_t>(y * style.width + x)]);
          worst = std::max(worst, difference);
          // The box is half open: with x = 10 and width = 5 it covers columns 10 to 14.
          const bool inBox = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
          // Outside the box not even a rounding difference is allowed, since no band is composited
          // there.
          if (!inBox && difference != 0) ++outsideBox;
        }
      }
      // Compositing in two steps rounds a little differently where ink's
      // soft edges cross the band.
      EXPECT_LE(worst, 2);
      EXPECT_EQ(outsideBox, 0) << "the box holds all of the band";
    }
  }
  const Bar counted = parseBar("q q q q", parseMeter("4/4"));
  // A style's highlightStep of 0 means no band, but here the step is asked for outright, so 0 is
  // refused just as 5 is.
  EXPECT_THROW(highlightBox(counted, NotationStyle{}, 0), std::runtime_error);
  EXPECT_THROW(drawHighlight(counted, NotationStyle{}, 5, scratch("rs_bad.png")), std::runtime_error);
}

// Dense bars keep every note's room: clear of the ink before it (flags and
// dots included), scaled down rather than crowded; sparse bars keep their size.
TEST(DrawBar, EveryNoteKeepsItsRoomAndNoFlagReachesTheNextHead) {
  NotationStyle style;
  // Four quarters set the ordinary size that the denser bars are measured against.
  double usual = layoutBar(parseBar("q q q q", parseMeter("4/4")), style).staffSpace;
  for (const char* text : {"s s s s s s s s s s s s s s s s", "3[q e] 3[q e] 3[q e] 3[q e]", "e. s e. s e. s e. s",
                           "3[e e e] s e s s s s s e s s", "e e e e e e e e", "s sr e e. s 3[e e e] s s s s"}) {
    Bar bar = parseBar(text, parseMeter("4/4"));
    BarLayout layout = layoutBar(bar, style);
    double ss = layout.staffSpace;
    EXPECT_LE(ss, usual);
    // The required gap shrinks with the staff space, so scaling a bar down does not excuse
    // crowding. The 0.01 only allows for floating-point error.
    EXPECT_GE(layout.smallestGap(), kMinimumNoteGap * ss - 0.01) << text;
    drawBar(bar, style, scratch("rs_dense.png"));
    Picture picture(scratch("rs_dense.png"));
    // From under the beams to the heads, nothing is inked between one note's ink and the next head.
    for (std::size_t i = 0; i + 1 < bar.notes.size(); ++i) {
      // One pixel is left out on either side for soft edges. Where the gap is narrower than that,
      // the loop has nothing to check.
      for (double x = layout.inkRights[i] + 1; x < layout.headLefts[i + 1] - 1; ++x) {
        for (double y = layout.staffY - 2.0 * ss; y < layout.staffY + 0.6 * ss; ++y) {
          if (std::abs(y - layout.staffY) < 0.2 * ss) continue;  // the staff line
          ASSERT_FALSE(picture.dark(x, y)) << text << ": ink between note " << i << " and " << i + 1 << " at " << x;
        }
      }
    }
  }
  // This bar mixes values but is sparse, so its size must be exactly the usual one, not merely
  // close.
  EXPECT_EQ(layoutBar(parseBar("h q e e", parseMeter("4/4")), style).staffSpace, usual);
}

// A lesson's bars share the staff space of its densest one.
TEST(LayoutBar, BarsThatShareAStaffSpaceAreAllDrawnAtTheDensestOnesSize) {
  NotationStyle style;
  const std::vector<Bar> bars = {parseBar("q q q q", parseMeter("4/4")),
                                 parseBar("s s s s s s s s s s s s s s s s", parseMeter("4/4"))};
  const double dense = layoutBar(bars[1], style).staffSpace;
  // Makes sure the two bars really differ in size on their own; otherwise the equalities below
  // would prove nothing.
  ASSERT_LT(dense, layoutBar(bars[0], style).staffSpace);
  EXPECT_EQ(sharedStaffSpace(bars, style), dense);
  // The shared value acts as an upper limit: it brings the sparse bar down to the dense one's
  // size, while the dense bar already fits and stays as it is.
  style.largestStaffSpace = sharedStaffSpace(bars, style);
  for (const Bar& bar : bars) EXPECT_EQ(layoutBar(bar, style).staffSpace, dense);
}

// The sign depends on the meter, the same for 4/4 and 3/4 and another for 6/8. The number is
// passed through unchanged: 132 in 6/8 stays 132 and is not converted to a slower beat.
TEST(TempoMark, MarksTheCountedUnit) {
  EXPECT_EQ(tempoMark(parseMeter("4/4"), 80), "\xe2\x99\xa9 = 80");
  EXPECT_EQ(tempoMark(parseMeter("3/4"), 96), "\xe2\x99\xa9 = 96");
  EXPECT_EQ(tempoMark(parseMeter("6/8"), 132), "\xe2\x99\xaa = 132");
}

TEST(CountLine, SaysTheBeatsAndTheSyllablesOfTheLanguageGiven) {
  const CountSyllables english;
  const CountSyllables spanish{"y", "·", "·", "·", "·"};
  const CountSyllables french{"et", "·", "·", "·", "·"};
  struct Case {
    const char* bar;
    const char* meter;
    // A reference to one of the syllable sets above, which therefore have to outlive the table.
    const CountSyllables& syllables;
    const char* said;
  };
  // Beats are counted even under a held note, so "q h" gives 2 3 4. In "3[q q q] h" the notes
  // start at 0, 32 and 64 units of 48 to the beat: 32 is the last triplet eighth of beat 1, said
  // "a", and 64 the second of beat 2, said "&", which gives 1 a 2 & 3 4.
  const Case cases[] = {
      {"q q q q", "4/4", french, "1 2 3 4"},
      {"e e q h", "4/4", spanish, "1 y 2 3 4"},
      {"s s s s q h", "4/4", english, "1 e & a 2 3 4"},
      {"s s s s q h", "4/4", spanish, "1 · y · 2 3 4"},
      {"3[e e e] q h", "4/4", english, "1 & a 2 3 4"},
      {"3[e e e] q h", "4/4", french, "1 · · 2 3 4"},
      {"s s e e e e e", "6/8", french, "1 et 2 3 4 5 6"},
      // quarter-note triplets as triplet eighths count them
      {"3[q q q] h", "4/4", english, "1 a 2 & 3 4"},
      // the answer steps' "&" is counted where nothing starts on it
      {"q q q", "3/4", english, "1 & 2 3"},
      {"q q", "2/4", spanish, "1 y 2 y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countLine(parseBar(c.bar, parseMeter(c.meter)), c.syllables), c.said) << c.bar;
  }
}

// Another language's syllables change the counts under the staff and
// nothing else of the picture.
TEST(DrawBar, OtherSyllablesChangeOnlyTheCounts) {
  // Eighths, sixteenths and a triplet in one bar bring in the syllables for both kinds of beat
  // division.
  const Bar bar = parseBar("e e s s s s 3[e e e] q", parseMeter("4/4"));
  NotationStyle english;
  NotationStyle french;
  french.syllables = {"et", "·", "·", "·", "·"};
  drawBar(bar, english, scratch("rs_counts_ing.png"));
  drawBar(bar, french, scratch("rs_counts_fran.png"));
  Picture a(scratch("rs_counts_ing.png"));
  Picture b(scratch("rs_counts_fran.png"));
  ASSERT_TRUE(a.loaded() && b.loaded());
  const BarLayout layout = layoutBar(bar, english);
  // Counts are looked for from two staff spaces below the staff line downwards; the rows above
  // must match pixel for pixel.
  const int countsTop = static_cast<int>(layout.staffY + 2 * layout.staffSpace);
  bool countsDiffer = false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const auto pa = a.at(x, y), pb = b.at(x, y);
      const bool same = pa.a == pb.a && pa.r == pb.r && pa.g == pb.g && pa.b == pb.b;
      if (y < countsTop) {
        ASSERT_TRUE(same) << "pixel " << x << "," << y << " above the counts";
      } else {
        // One differing pixel is enough here, as digits and some edges may well be alike in both
        // pictures.
        countsDiffer |= !same;
      }
    }
  }
  EXPECT_TRUE(countsDiffer);
}

TEST(DrawLegend, DrawsEveryGroupAtOneSize) {
  drawLegend({parseNotes("q"), parseNotes("s s s s"), parseNotes("3[e e e]"), parseNotes("e. s")}, 440, 110,
             scratch("rs_legend.png"));
  Picture picture(scratch("rs_legend.png"));
  ASSERT_TRUE(picture.loaded());
  // The staff lines are the rows with the most ink; just under them only the note heads are inked.
  int lineY = 0;
  int most = 0;
  for (int y = 0; y < picture.height(); ++y) {
    int inked = 0;
    for (int x = 0; x < picture.width(); ++x) inked += picture.dark(x, y) ? 1 : 0;
    // The strict comparison keeps the topmost of equally inked rows.
    if (inked > most) {
      most = inked;
      lineY = y;
    }
  }
  std::vector<int> heads;
  int run = 0;
  for (int x = 0; x < picture.width(); ++x) {
    // Three pixels below that row the line is left behind, so each unbroken run of dark pixels is
    // the width of one head.
    if (picture.dark(x, lineY + 3)) {
      ++run;
    } else if (run > 0) {
      heads.push_back(run);
      run = 0;
    }
  }
  // The groups hold 1 + 4 + 3 + 2 notes. Two heads that touch would merge into one run and lower
  // the count.
  ASSERT_EQ(heads.size(), 10u) << "one head per note";
  // A head's width may vary by a pixel with where it falls on the pixel grid.
  for (int width : heads) EXPECT_NEAR(width, heads.front(), 1);
}

TEST(DrawLegend, DrawsALoneValueInkOnATransparentPicture) {
  drawLegend({parseNotes("qr")}, 80, 80, scratch("rs_value.png"));
  Picture picture(scratch("rs_value.png"));
  ASSERT_TRUE(picture.loaded());
  int inked = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) inked += picture.dark(x, y) ? 1 : 0;
  }
  // A loose lower bound out of 6400 pixels: it shows that the rest was drawn without fixing its
  // shape.
  EXPECT_GT(inked, 40);
  EXPECT_EQ(picture.at(0, 0).a, 0);
}

TEST(DrawBar, RefusesAnUnwritablePathAStepOutOfRangeAndMisspeltRests) {
  Bar bar = parseBar("w", parseMeter("4/4"));
  EXPECT_THROW(drawBar(bar, NotationStyle{}, "/nonexistent-dir/bar.png"), std::runtime_error);
  NotationStyle style;
  style.highlightStep = 5;
  EXPECT_THROW(drawBar(bar, style, scratch("rs_bad.png")), std::runtime_error);
  // The two rests and the half fill the bar exactly, so parsing accepts it and the refusal comes
  // from drawBar.
  EXPECT_THROW(drawBar(parseBar("qr qr h", parseMeter("4/4")), NotationStyle{}, scratch("rs_bad.png")),
               std::runtime_error)
      << "two quarter rests where a half rest belongs";
}

}  // namespace
}  // namespace rs::music
