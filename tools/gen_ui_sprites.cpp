// Draws the game's UI art with cairo and packs it into one atlas: panels, buttons in the
// game's colours, stars and medals, coins, keys, chests, locks, mode and bullet icons,
// check marks, arrows, toggles, sound icons, a progress bar, dots.
//   gen_ui_sprites [--out assets/UI]
// Writes Atlas.png (straight alpha) and Atlas.json (the index SpriteAtlas reads), and the
// tutorial cards' pictures apart as Tutorials.png and Tutorials.json (the first screen
// reads only the first sheet; the cards' sheet loads when a card first shows). Every
// picture is drawn at twice its size in canvas units ("pixelsPerUnit": 2), so it stays
// crisp on a 1440 x 2560 screen. One look for the whole game: thick plum outlines, warm
// saturated fills, a light gloss on top and a darker lip below.
#include <cairo.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image_file.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kPixelsPerUnit = 2;
constexpr int kPadding = 4;
// The tutorial cards' pictures, in canvas units.
constexpr int kTutorialCards = 8;
constexpr int kTutorialW = 360;
constexpr int kTutorialH = 236;  // transparent pixels around each picture, so filtering never bleeds

struct Rgb {
  double r, g, b;
};

Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The palette: one outline colour for everything, fills in pairs (light, dark).
const Rgb kOutline = Hex(0x3a2449);
const Rgb kWhite = Hex(0xffffff);
struct Fill {
  Rgb light, dark;
};
const Fill kGreen{Hex(0x7be05a), Hex(0x35a83c)};
const Fill kYellow{Hex(0xffd94a), Hex(0xf29d1c)};
const Fill kBlue{Hex(0x5cc2ff), Hex(0x2f74dc)};
const Fill kRed{Hex(0xff6f5e), Hex(0xd2343a)};
const Fill kPurple{Hex(0xc284ff), Hex(0x7b45d6)};
const Fill kOrange{Hex(0xffa94a), Hex(0xe8642a)};
const Fill kGrey{Hex(0xc9c6d2), Hex(0x8d8a9c)};
const Fill kGold{Hex(0xffe066), Hex(0xf0a41e)};
const Fill kSilver{Hex(0xeef1f6), Hex(0xa9b0c2)};
const Fill kWood{Hex(0xd98a4a), Hex(0x9a5426)};
const Fill kCream{Hex(0xfff6e2), Hex(0xf7dfb4)};
const Fill kNight{Hex(0x4c5290), Hex(0x2e3166)};

void SetColor(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

using Point = std::pair<double, double>;

// A closed outline through `points`, as a new sub-path.
void Polygon(cairo_t* cr, std::initializer_list<Point> points) {
  const Point* p = points.begin();
  cairo_move_to(cr, p->first, p->second);
  for (++p; p != points.end(); ++p) cairo_line_to(cr, p->first, p->second);
  cairo_close_path(cr);
}

// For the scope of one picture: drawn in a square of `units` across, scaled to the
// picture's width `w`. Saves cairo's state and restores it at the end of the scope.
class DesignUnits {
 public:
  DesignUnits(cairo_t* cr, double w, double units) : cr_(cr) {
    const double s = w / units;
    cairo_save(cr);
    cairo_scale(cr, s, s);
  }
  ~DesignUnits() { cairo_restore(cr_); }
  DesignUnits(const DesignUnits&) = delete;
  DesignUnits& operator=(const DesignUnits&) = delete;

 private:
  cairo_t* cr_;
};

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -kPi / 2 + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Sets the source to a gradient from `top` at y0 down to `bottom` at y1.
void SetVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);  // the source keeps its own reference
}

// Fills the current path with a top-to-bottom gradient and strokes the bold outline.
void FillOutlined(cairo_t* cr, const Fill& fill, double top, double bottom, double outline) {
  SetVerticalGradient(cr, top, fill.light, bottom, fill.dark);
  cairo_fill_preserve(cr);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void FillFlat(cairo_t* cr, Rgb color, double alpha = 1.0) {
  SetColor(cr, color, alpha);
  cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgb color, double width, bool round = true) {
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A white shine: an ellipse of radius `r` squashed to `squash` of its height, centred on
// (x, y) and tilted by `angle` radians.
void Shine(cairo_t* cr, double x, double y, double r, double squash, double angle, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (angle != 0.0) cairo_rotate(cr, angle);
  cairo_scale(cr, 1.0, squash);
  Circle(cr, 0, 0, r);
  cairo_restore(cr);
  FillFlat(cr, kWhite, alpha);
}

// The dimmed look of a star, key or medal not yet earned: a faint plum fill under the
// bold outline.
void FillEmpty(cairo_t* cr, double outline) {
  SetColor(cr, Hex(0x6b5a7a), 0.55);
  cairo_fill_preserve(cr);
  Stroke(cr, kOutline, outline);
}

// A line with the bold outline: `path` is laid down twice, stroked first in the outline's
// colour at `outlineWidth`, then in `color` at `width` on top.
template <class Path>
void OutlinedLine(cairo_t* cr, Path path, Rgb color, double outlineWidth, double width, bool round = true) {
  path();
  Stroke(cr, kOutline, outlineWidth, round);
  path();
  Stroke(cr, color, width, round);
}

// A soft white highlight across the upper part of a shape's box.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x, y, w, h, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------- pictures

struct SpriteArt {
  std::string name;
  int w, h;                          // canvas units
  std::array<int, 4> border{};       // nine-slice, canvas units: left, top, right, bottom
  std::function<void(cairo_t*, double w, double h)> draw;
};

// A button face: rounded, outlined, with a darker lip below and a gloss on top. Stretches
// as nine-slice between its rounded ends.
void Button(cairo_t* cr, double w, double h, const Fill& fill) {
  const double o = 5, lip = 9, r = 24;
  RoundedRect(cr, o / 2, o / 2 + lip, w - o, h - o - lip, r);
  SetColor(cr, fill.dark);
  cairo_fill(cr);
  RoundedRect(cr, o / 2, o / 2, w - o, h - o, r);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, o);
  cairo_stroke(cr);
  RoundedRect(cr, o, o, w - 2 * o, h - 2 * o - lip, r - 3);
  SetVerticalGradient(cr, o, fill.light, h - lip, Mix(fill.light, fill.dark, 0.55));
  cairo_fill(cr);
  Gloss(cr, o + 8, o + 4, w - 2 * o - 16, (h - lip) * 0.32, 12);
}

void RoundButton(cairo_t* cr, double w, double h, const Fill& fill) {
  const double o = 5, lip = 7;
  const double cx = w / 2, r = w / 2 - o / 2;
  Circle(cr, cx, r + o / 2 + lip, r - 0.5);
  SetColor(cr, fill.dark);
  cairo_fill(cr);
  Circle(cr, cx, r + o / 2, r);
  FillOutlined(cr, fill, 0, h, o);
  Shine(cr, cx, r * 0.62, r * 0.68, 0.55, 0.0, 0.35);
  (void)h;
}

void Panel(cairo_t* cr, double w, double h, const Fill& fill, bool inset) {
  const double o = 6, r = 30;
  RoundedRect(cr, o / 2, o / 2 + 6, w - o, h - o - 6, r);
  FillFlat(cr, kOutline, 0.35);  // a soft drop below
  RoundedRect(cr, o / 2, o / 2, w - o, h - o - 6, r);
  FillOutlined(cr, fill, 0, h, o);
  if (inset) {
    RoundedRect(cr, 16, 16, w - 32, h - 38, r - 12);
    SetColor(cr, Mix(fill.dark, kOutline, 0.15), 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void StarShape(cairo_t* cr, double w, double h, const Fill& fill, bool empty) {
  const double cx = w / 2, cy = h / 2 + 3, outer = w / 2 - 5, inner = outer * 0.5;
  StarPath(cr, cx, cy, outer, inner);
  if (empty) {
    FillEmpty(cr, 5);
    return;
  }
  FillOutlined(cr, fill, cy - outer, cy + outer, 5);
  StarPath(cr, cx, cy - outer * 0.08, outer * 0.55, inner * 0.55);
  FillFlat(cr, kWhite, 0.3);
}

void Coin(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
  Circle(cr, cx, cy, r);
  FillOutlined(cr, kGold, cy - r, cy + r, 5);
  Circle(cr, cx, cy, r * 0.68);
  SetColor(cr, kGold.dark);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  StarPath(cr, cx, cy + 1, r * 0.45, r * 0.22);
  FillFlat(cr, Hex(0xfff3b0));
  Shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.28, 0.5, -0.6, 0.6);
}

void Key(cairo_t* cr, double w, double h, bool empty) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -kPi / 4);
  const double s = w / 96.0;
  cairo_scale(cr, s, s);
  // Bow, shaft and bit as one outlined shape.
  Circle(cr, 0, -22, 17);
  cairo_rectangle(cr, -6, -8, 12, 48);
  cairo_rectangle(cr, 6, 20, 14, 8);
  cairo_rectangle(cr, 6, 32, 10, 8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (empty) {
    FillEmpty(cr, 5);
  } else {
    FillOutlined(cr, kGold, -40, 40, 5);
    cairo_rectangle(cr, -6, -8, 12, 48);
    cairo_rectangle(cr, 6, 20, 14, 8);
    cairo_rectangle(cr, 6, 32, 10, 8);
    FillFlat(cr, kGold.light);
  }
  Circle(cr, 0, -22, 7);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 4);
  if (empty) cairo_stroke(cr);
  else {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Stroke(cr, kOutline, 4);
  }
  cairo_restore(cr);
}

void Chest(cairo_t* cr, double w, double h, bool open) {
  const DesignUnits units(cr, w, 128.0);
  // Body.
  RoundedRect(cr, 10, 56, 108, 60, 10);
  FillOutlined(cr, kWood, 56, 116, 5);
  for (double x : {34.0, 94.0}) {
    cairo_rectangle(cr, x - 6, 56, 12, 60);
    FillOutlined(cr, kGold, 56, 116, 4);
  }
  if (open) {
    // Lid tipped back, gold glowing inside.
    RoundedRect(cr, 16, 44, 96, 18, 6);
    FillOutlined(cr, kGold, 44, 62, 4);
    for (int i = 0; i < 5; ++i) {
      Circle(cr, 30 + i * 17, 46 - (i % 2) * 6, 9);
      FillOutlined(cr, kGold, 36, 56, 3);
    }
    RoundedRect(cr, 14, 6, 100, 36, 12);
    FillOutlined(cr, kWood, 6, 42, 5);
  } else {
    RoundedRect(cr, 6, 22, 116, 40, 18);
    FillOutlined(cr, kWood, 22, 62, 5);
    for (double x : {34.0, 94.0}) {
      cairo_rectangle(cr, x - 6, 23, 12, 38);
      FillOutlined(cr, kGold, 22, 62, 4);
    }
    Gloss(cr, 16, 26, 96, 12, 6);
    RoundedRect(cr, 52, 50, 24, 28, 6);
    FillOutlined(cr, kGold, 50, 78, 4);
    Circle(cr, 64, 62, 4);
    FillFlat(cr, kOutline);
  }
  (void)h;
}

void Lock(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  OutlinedLine(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 48, 40, 22, kPi, 2 * kPi);
      },
      kSilver.dark, 20, 10, false);
  RoundedRect(cr, 16, 40, 64, 48, 10);
  FillOutlined(cr, kSilver, 40, 88, 5);
  Gloss(cr, 22, 44, 52, 12, 6);
  Circle(cr, 48, 60, 7);
  FillFlat(cr, kOutline);
  cairo_rectangle(cr, 45, 62, 6, 14);
  FillFlat(cr, kOutline);
  (void)h;
}

void Medal(cairo_t* cr, double w, double h, bool empty) {
  const DesignUnits units(cr, w, 96.0);
  // Ribbon behind, disc in front with a star.
  Polygon(cr, {{30, 6}, {46, 6}, {58, 44}, {40, 44}});
  Polygon(cr, {{66, 6}, {50, 6}, {38, 44}, {56, 44}});
  if (empty) {
    FillEmpty(cr, 4);
  } else {
    FillOutlined(cr, kRed, 6, 44, 4);
  }
  Circle(cr, 48, 60, 28);
  if (empty) {
    FillEmpty(cr, 5);
    StarPath(cr, 48, 62, 15, 7);
    SetColor(cr, kOutline, 0.35);
    cairo_fill(cr);
  } else {
    FillOutlined(cr, kGold, 32, 88, 5);
    StarPath(cr, 48, 62, 16, 8);
    FillFlat(cr, Hex(0xfff3b0));
  }
  (void)h;
}

// An icon drawn in white with an outline, for the middle of buttons.
void WhiteShape(cairo_t* cr, double outline = 5) {
  SetColor(cr, kWhite);
  cairo_fill_preserve(cr);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Check(cairo_t* cr, double w, double h) {
  OutlinedLine(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.16, h * 0.54);
        cairo_line_to(cr, w * 0.40, h * 0.78);
        cairo_line_to(cr, w * 0.84, h * 0.24);
      },
      kGreen.light, w * 0.26, w * 0.15);
}

void Cross(cairo_t* cr, double w, double h) {
  OutlinedLine(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.22, h * 0.22);
        cairo_line_to(cr, w * 0.78, h * 0.78);
        cairo_move_to(cr, w * 0.78, h * 0.22);
        cairo_line_to(cr, w * 0.22, h * 0.78);
      },
      kWhite, w * 0.26, w * 0.15);
}

void Arrow(cairo_t* cr, double w, double h, double angle) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, angle);
  const double s = w / 96.0;
  cairo_scale(cr, s, s);
  Polygon(cr, {{34, 0}, {-4, -32}, {-4, -14}, {-34, -14}, {-34, 14}, {-4, 14}, {-4, 32}});
  WhiteShape(cr);
  cairo_restore(cr);
}

void Chevron(cairo_t* cr, double w, double h, bool left) {
  const double x0 = left ? w * 0.64 : w * 0.36, x1 = left ? w * 0.32 : w * 0.68;
  OutlinedLine(
      cr,
      [&] {
        cairo_move_to(cr, x0, h * 0.2);
        cairo_line_to(cr, x1, h * 0.5);
        cairo_line_to(cr, x0, h * 0.8);
      },
      kWhite, w * 0.27, w * 0.16);
}

void Play(cairo_t* cr, double w, double h) {
  Polygon(cr, {{w * 0.32, h * 0.2}, {w * 0.82, h * 0.5}, {w * 0.32, h * 0.8}});
  WhiteShape(cr, 6);
}

void Retry(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w * 0.28;
  OutlinedLine(
      cr,
      [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.45);
      },
      kWhite, w * 0.22, w * 0.12, false);
  // The arrow head at the open end.
  const double a = -kPi * 0.35;
  const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
  Polygon(cr, {{hx + w * 0.16, hy - w * 0.02}, {hx - w * 0.06, hy - w * 0.18}, {hx - w * 0.04, hy + w * 0.14}});
  WhiteShape(cr, 4);
}

void Home(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  Polygon(cr, {{48, 14}, {84, 46}, {74, 46}, {74, 80}, {56, 80}, {56, 60}, {40, 60}, {40, 80}, {22, 80}, {22, 46},
               {12, 46}});
  WhiteShape(cr, 5);
  (void)h;
}

void Video(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  RoundedRect(cr, 10, 26, 56, 44, 10);
  WhiteShape(cr);
  Polygon(cr, {{66, 42}, {88, 28}, {88, 68}, {66, 54}});
  WhiteShape(cr);
  Polygon(cr, {{30, 36}, {48, 48}, {30, 60}});
  FillFlat(cr, kRed.dark);
  (void)h;
}

void Sound(cairo_t* cr, double w, double h, bool on) {
  const DesignUnits units(cr, w, 96.0);
  Polygon(cr, {{14, 38}, {30, 38}, {50, 18}, {50, 78}, {30, 58}, {14, 58}});
  WhiteShape(cr);
  if (on) {
    for (double r : {16.0, 30.0}) {
      OutlinedLine(
          cr,
          [&] {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 52, 48, r, -kPi / 4, kPi / 4);
          },
          kWhite, 13, 6);
    }
  } else {
    OutlinedLine(
        cr,
        [&] {
          cairo_move_to(cr, 62, 34);
          cairo_line_to(cr, 86, 62);
          cairo_move_to(cr, 86, 34);
          cairo_line_to(cr, 62, 62);
        },
        kRed.light, 15, 7);
  }
  (void)h;
}

void Toggle(cairo_t* cr, double w, double h, bool on) {
  const double o = 5;
  RoundedRect(cr, o / 2, o / 2, w - o, h - o, (h - o) / 2);
  FillOutlined(cr, on ? kGreen : kGrey, 0, h, o);
  const double r = (h - o) / 2 - 6;
  const double cx = on ? w - o / 2 - 6 - r : o / 2 + 6 + r;
  Circle(cr, cx, h / 2, r);
  FillOutlined(cr, kCream, h / 2 - r, h / 2 + r, 4);
}

// Mode icons: a crosshair (classic), a bomb (boom), a heart (rescue), a shield
// (survival), a flag (mission).
void ModeIcon(cairo_t* cr, double w, double h, int mode) {
  const DesignUnits units(cr, w, 128.0);
  switch (mode) {
    case 0: {
      Circle(cr, 64, 64, 44);
      FillOutlined(cr, kRed, 20, 108, 6);
      Circle(cr, 64, 64, 28);
      FillOutlined(cr, kCream, 36, 92, 5);
      Circle(cr, 64, 64, 12);
      FillOutlined(cr, kRed, 52, 76, 5);
      for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        cairo_move_to(cr, 64 + 34 * std::cos(a), 64 + 34 * std::sin(a));
        cairo_line_to(cr, 64 + 58 * std::cos(a), 64 + 58 * std::sin(a));
      }
      Stroke(cr, kOutline, 8);
      break;
    }
    case 1: {
      Circle(cr, 58, 72, 40);
      FillOutlined(cr, kNight, 32, 112, 6);
      RoundedRect(cr, 70, 24, 24, 20, 4);
      FillOutlined(cr, kGrey, 24, 44, 5);
      cairo_move_to(cr, 84, 24);
      cairo_curve_to(cr, 90, 10, 102, 12, 106, 18);
      Stroke(cr, kOutline, 5);
      StarPath(cr, 108, 16, 14, 6, 6);
      FillOutlined(cr, kYellow, 2, 30, 4);
      Shine(cr, 42, 56, 14, 0.55, -0.7, 0.45);
      break;
    }
    case 2: {
      cairo_move_to(cr, 64, 112);
      cairo_curve_to(cr, 10, 74, 8, 40, 26, 26);
      cairo_curve_to(cr, 42, 14, 58, 22, 64, 38);
      cairo_curve_to(cr, 70, 22, 86, 14, 102, 26);
      cairo_curve_to(cr, 120, 40, 118, 74, 64, 112);
      cairo_close_path(cr);
      FillOutlined(cr, kRed, 18, 112, 6);
      Shine(cr, 40, 46, 12, 0.6, -0.6, 0.5);
      break;
    }
    case 3: {
      cairo_move_to(cr, 64, 12);
      cairo_line_to(cr, 108, 28);
      cairo_curve_to(cr, 108, 74, 92, 100, 64, 116);
      cairo_curve_to(cr, 36, 100, 20, 74, 20, 28);
      cairo_close_path(cr);
      FillOutlined(cr, kBlue, 12, 116, 6);
      cairo_move_to(cr, 64, 26);
      cairo_line_to(cr, 94, 37);
      cairo_curve_to(cr, 94, 70, 84, 90, 64, 102);
      cairo_close_path(cr);
      FillFlat(cr, kBlue.dark, 0.55);
      StarPath(cr, 64, 60, 22, 10);
      FillOutlined(cr, kGold, 38, 82, 4);
      break;
    }
    default: {
      OutlinedLine(
          cr,
          [&] {
            cairo_move_to(cr, 30, 16);
            cairo_line_to(cr, 30, 116);
          },
          kWood.light, 14, 6);
      cairo_move_to(cr, 36, 18);
      cairo_curve_to(cr, 60, 8, 76, 30, 108, 20);
      cairo_line_to(cr, 108, 68);
      cairo_curve_to(cr, 76, 78, 60, 56, 36, 66);
      cairo_close_path(cr);
      FillOutlined(cr, kGreen, 10, 76, 6);
      break;
    }
  }
  (void)h;
}

// A bullet standing up: 0 ready (brass), 1 spent (grey, hollow), 2 extra (blue tip).
void BulletIcon(cairo_t* cr, double w, double h, int look) {
  const DesignUnits units(cr, w, 48.0);
  const Fill& casing = look == 1 ? kGrey : kYellow;
  const Fill& tip = look == 2 ? kBlue : (look == 1 ? kGrey : kOrange);
  cairo_move_to(cr, 12, 40);
  cairo_curve_to(cr, 12, 20, 18, 8, 24, 4);
  cairo_curve_to(cr, 30, 8, 36, 20, 36, 40);
  cairo_close_path(cr);
  FillOutlined(cr, tip, 4, 40, 4);
  RoundedRect(cr, 10, 38, 28, 52, 4);
  FillOutlined(cr, casing, 38, 90, 4);
  cairo_rectangle(cr, 8, 84, 32, 8);
  FillOutlined(cr, casing, 84, 92, 4);
  if (look != 1) Gloss(cr, 14, 42, 8, 40, 4);
  (void)h;
}

void Gift(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  RoundedRect(cr, 14, 40, 68, 48, 6);
  FillOutlined(cr, kPurple, 40, 88, 5);
  RoundedRect(cr, 8, 28, 80, 18, 6);
  FillOutlined(cr, kPurple, 28, 46, 5);
  cairo_rectangle(cr, 41, 28, 14, 60);
  FillOutlined(cr, kYellow, 28, 88, 4);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 48, 28);
    cairo_curve_to(cr, 48 + side * 30, 0, 48 + side * 36, 26, 48, 28);
    FillOutlined(cr, kYellow, 4, 28, 4);
  }
  (void)h;
}

void Hand(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  RoundedRect(cr, 34, 8, 18, 50, 9);
  WhiteShape(cr);
  RoundedRect(cr, 24, 40, 52, 48, 18);
  WhiteShape(cr);
  RoundedRect(cr, 35, 10, 16, 40, 8);
  FillFlat(cr, kWhite);
  (void)h;
}

void Shirt(cairo_t* cr, double w, double h) {
  const DesignUnits units(cr, w, 96.0);
  cairo_move_to(cr, 34, 12);
  cairo_curve_to(cr, 40, 22, 56, 22, 62, 12);
  cairo_line_to(cr, 88, 26);
  cairo_line_to(cr, 78, 46);
  cairo_line_to(cr, 70, 42);
  cairo_line_to(cr, 70, 86);
  cairo_line_to(cr, 26, 86);
  cairo_line_to(cr, 26, 42);
  cairo_line_to(cr, 18, 46);
  cairo_line_to(cr, 8, 26);
  cairo_close_path(cr);
  FillOutlined(cr, kOrange, 12, 86, 5);
  Gloss(cr, 30, 24, 36, 16, 6);
  (void)h;
}

void ProgressBack(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, (h - 5) / 2);
  SetColor(cr, Hex(0x2a1c38), 0.75);
  cairo_fill_preserve(cr);
  Stroke(cr, kOutline, 5);
}

void ProgressFill(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 0, 0, w, h, h / 2);
  SetVerticalGradient(cr, 0, kYellow.light, h, kOrange.dark);
  cairo_fill(cr);
  Gloss(cr, h * 0.3, 2, w - h * 0.6, h * 0.35, h * 0.17);
}

// ---------------------------------------------------------------- tutorial cards
// Small pictures of a level seen from above, with what to do drawn on top: the shooter
// (blue) at the bottom, enemies red, hostages yellow, walls slate, the aim as a dashed
// line. One per tutorial card, all the same size.

// The level's floor: a rounded tile of slate with a faint grid.
void CardFloor(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, 22);
  FillOutlined(cr, {Hex(0x7f8fc4), Hex(0x5b6699)}, 0, h, 5);
  cairo_save(cr);
  RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
  cairo_clip(cr);
  for (double x = 40; x < w; x += 40) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = 40; y < h; y += 40) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  SetColor(cr, kWhite, 0.08);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A character from above: a round body with two eyes looking up the picture; enemies
// frown.
void Figure(cairo_t* cr, double x, double y, double r, const Fill& fill, bool frown) {
  Circle(cr, x, y + r * 0.18, r);
  SetColor(cr, kOutline, 0.35);
  cairo_fill(cr);
  Circle(cr, x, y, r);
  FillOutlined(cr, fill, y - r, y + r, 4);
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, x + side * r * 0.36, y - r * 0.12, r * 0.22);
    FillOutlined(cr, kCream, y - r * 0.34, y + r * 0.1, 2.5);
    Circle(cr, x + side * r * 0.36, y - r * 0.18, r * 0.1);
    FillFlat(cr, kOutline);
    if (frown) {
      cairo_move_to(cr, x + side * r * 0.62, y - r * 0.5);
      cairo_line_to(cr, x + side * r * 0.14, y - r * 0.34);
      Stroke(cr, kOutline, 4);
    }
  }
  Gloss(cr, x - r * 0.55, y - r * 0.85, r * 1.1, r * 0.45, r * 0.22);
}

void Shooter(cairo_t* cr, double x, double y) {
  // The gun points up the picture.
  RoundedRect(cr, x + 6, y - 40, 11, 30, 4);
  FillOutlined(cr, kGrey, y - 40, y - 10, 3.5);
  Figure(cr, x, y, 20, kBlue, false);
}

void WallBar(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y + 4, w, h, 5);
  SetColor(cr, kOutline, 0.35);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, 5);
  FillOutlined(cr, {Hex(0xd6dcef), Hex(0x9aa3c2)}, y, y + h, 4);
}

void Crate(cairo_t* cr, double x, double y, double s) {
  RoundedRect(cr, x - s / 2, y - s / 2, s, s, 5);
  FillOutlined(cr, kWood, y - s / 2, y + s / 2, 4);
  cairo_move_to(cr, x - s / 2 + 5, y - s / 2 + 5);
  cairo_line_to(cr, x + s / 2 - 5, y + s / 2 - 5);
  cairo_move_to(cr, x + s / 2 - 5, y - s / 2 + 5);
  cairo_line_to(cr, x - s / 2 + 5, y + s / 2 - 5);
  Stroke(cr, kWood.dark, 3);
}

void BombBall(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x + r * 0.5, y - r * 0.8);
  cairo_curve_to(cr, x + r * 0.7, y - r * 1.5, x + r * 1.3, y - r * 1.4, x + r * 1.4, y - r * 1.1);
  Stroke(cr, kOutline, 3.5);
  StarPath(cr, x + r * 1.45, y - r * 1.15, r * 0.45, r * 0.2, 6);
  FillOutlined(cr, kYellow, y - r * 1.6, y - r * 0.7, 2.5);
  Circle(cr, x, y, r);
  FillOutlined(cr, kNight, y - r, y + r, 4);
  Gloss(cr, x - r * 0.6, y - r * 0.8, r * 0.8, r * 0.5, r * 0.25);
}

void Blast(cairo_t* cr, double x, double y, double r) {
  StarPath(cr, x, y, r, r * 0.55, 9);
  FillOutlined(cr, kOrange, y - r, y + r, 4);
  StarPath(cr, x, y, r * 0.55, r * 0.32, 9);
  FillFlat(cr, kYellow.light);
}

// The aim or a flight path, dashed, through `points`.
void DashedPath(cairo_t* cr, const std::vector<Point>& points, Rgb color, double width = 6) {
  auto path = [&] {
    cairo_move_to(cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
  };
  const double dash[] = {12, 9};
  cairo_set_dash(cr, dash, 2, 0);
  path();
  Stroke(cr, kOutline, width + 5);
  path();
  Stroke(cr, color, width);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// An arrow head at `tip`, pointing along (dx, dy).
void ArrowHead(cairo_t* cr, Point tip, double dx, double dy, Rgb color, double size = 16) {
  const double length = std::hypot(dx, dy);
  const double ux = dx / length, uy = dy / length;
  Polygon(cr, {tip,
               {tip.first - ux * size - uy * size * 0.7, tip.second - uy * size + ux * size * 0.7},
               {tip.first - ux * size + uy * size * 0.7, tip.second - uy * size - ux * size * 0.7}});
  SetColor(cr, color);
  cairo_fill_preserve(cr);
  Stroke(cr, kOutline, 3.5);
}

// A finger touching the floor, its tip at (x, y).
void Finger(cairo_t* cr, double x, double y, double s = 0.9) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -43, -8);  // the hand icon's fingertip
  Hand(cr, 96, 96);
  cairo_restore(cr);
}

// A round badge: a green tick for the right way, a red cross for the wrong one.
void Badge(cairo_t* cr, double x, double y, bool good) {
  const double r = 17;
  Circle(cr, x, y, r);
  FillOutlined(cr, good ? kGreen : kRed, y - r, y + r, 3.5);
  cairo_save(cr);
  cairo_translate(cr, x - r, y - r);
  if (good) {
    cairo_move_to(cr, r * 0.55, r * 1.05);
    cairo_line_to(cr, r * 0.9, r * 1.4);
    cairo_line_to(cr, r * 1.5, r * 0.65);
  } else {
    cairo_move_to(cr, r * 0.62, r * 0.62);
    cairo_line_to(cr, r * 1.38, r * 1.38);
    cairo_move_to(cr, r * 1.38, r * 0.62);
    cairo_line_to(cr, r * 0.62, r * 1.38);
  }
  Stroke(cr, kWhite, 5);
  cairo_restore(cr);
}

// Short strokes around a point: something happens here (a finger lifts, a box flies).
void Burst(cairo_t* cr, double x, double y, double r, double from, double to) {
  for (double a = from; a <= to + 1e-6; a += (to - from) / 2) {
    cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    cairo_line_to(cr, x + std::cos(a) * (r + 12), y + std::sin(a) * (r + 12));
  }
  Stroke(cr, kWhite, 4);
}

const Rgb kAim = Hex(0xfff3b0);
const Rgb kGood = Hex(0x9cf07e);
const Rgb kBad = Hex(0xff8a7a);

void TutorialPicture(cairo_t* cr, double w, double h, int card) {
  CardFloor(cr, w, h);
  const double cx = w / 2;
  switch (card) {
    case 0: {  // aim and release
      Figure(cr, cx, 56, 24, kRed, true);
      DashedPath(cr, {{cx, 170}, {cx, 88}}, kAim);
      Shooter(cr, cx, 200);
      Finger(cr, cx + 2, 112);
      Burst(cr, cx + 2, 112, 18, -kPi * 0.95, -kPi * 0.55);
      break;
    }
    case 1: {  // throw in BOOM: press, pull back, let go
      WallBar(cr, cx - 70, 86, 140, 18);
      Figure(cr, cx, 48, 22, kRed, true);
      cairo_move_to(cr, cx - 10, 180);
      cairo_curve_to(cr, cx - 70, 120, cx - 50, 60, cx - 10, 62);
      const double dash[] = {4, 11};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_move_to(cr, cx - 10, 180);
      cairo_curve_to(cr, cx - 70, 120, cx - 50, 60, cx - 10, 62);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_new_path(cr);
      for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0, u = 1 - t;
        const double x = u * u * u * (cx - 10) + 3 * u * u * t * (cx - 70) + 3 * u * t * t * (cx - 50) + t * t * t * (cx - 10);
        const double y = u * u * u * 180 + 3 * u * u * t * 120 + 3 * u * t * t * 60 + t * t * t * 62;
        Circle(cr, x, y, 5);
        FillOutlined(cr, kYellow, y - 5, y + 5, 2.5);
      }
      Shooter(cr, cx, 200);
      // The pull: from where the finger pressed, back towards the player.
      const double px = cx + 110;
      Circle(cr, px, 96, 14);
      FillOutlined(cr, kCream, 82, 110, 3.5);
      DashedPath(cr, {{px, 110}, {px, 168}}, kWhite, 5);
      ArrowHead(cr, {px, 62}, 0, -1, kYellow.light, 18);
      Finger(cr, px + 2, 176, 0.8);
      break;
    }
    case 2: {  // keep the hostage safe
      Figure(cr, cx, 104, 22, kYellow, false);
      Figure(cr, cx + 92, 52, 22, kRed, true);
      DashedPath(cr, {{cx, 172}, {cx, 134}}, kBad);
      Badge(cr, cx - 34, 132, false);
      DashedPath(cr, {{cx + 12, 172}, {cx + 78, 80}}, kGood);
      Badge(cr, cx + 128, 84, true);
      Shooter(cr, cx, 200);
      break;
    }
    case 3: {  // SURVIVAL: a shot can come back at the shooter
      WallBar(cr, 40, 22, w - 80, 16);
      WallBar(cr, w - 38, 22, 16, h - 60);
      Figure(cr, 70, 96, 20, kRed, true);
      DashedPath(cr, {{cx - 8, 172}, {cx + 44, 44}, {w - 44, 96}, {cx + 34, 182}}, kBad);
      ArrowHead(cr, {cx + 28, 186}, -1, 0.55, kBad, 18);
      Shooter(cr, cx, 200);
      Badge(cr, cx - 40, 182, false);
      break;
    }
    case 4: {  // MISSION: one stock for every level
      for (int i = 0; i < 3; ++i) {
        const double x = 30 + i * 110;
        RoundedRect(cr, x, 34, 82, 92, 12);
        FillOutlined(cr, {Hex(0x99a8d8), Hex(0x7382b8)}, 34, 126, 4);
        Figure(cr, x + 41, 66, 14, kRed, true);
        Figure(cr, x + 41, 106, 10, kBlue, false);
        if (i < 2) ArrowHead(cr, {x + 104, 80}, 1, 0, kWhite, 16);
      }
      // The bullets shared below them, under one bracket.
      cairo_move_to(cr, 40, 146);
      cairo_line_to(cr, 40, 158);
      cairo_line_to(cr, w - 40, 158);
      cairo_line_to(cr, w - 40, 146);
      Stroke(cr, kWhite, 5);
      for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx - 3 * 34 + i * 34 + 5, 168);
        BulletIcon(cr, 22, 44, i < 3 ? 0 : 2);
        cairo_restore(cr);
      }
      break;
    }
    case 5: {  // ricochet off a wall
      WallBar(cr, 60, 104, 170, 18);
      Figure(cr, 132, 52, 22, kRed, true);
      DashedPath(cr, {{132, 176}, {w - 26, 112}, {156, 60}}, kAim);
      Burst(cr, w - 26, 112, 14, kPi * 0.6, kPi * 1.4);
      Shooter(cr, 132, 200);
      Badge(cr, 96, 30, true);
      break;
    }
    case 6: {  // knock a box into an enemy
      WallBar(cr, 30, 106, cx - 64, 18);
      WallBar(cr, cx + 34, 106, cx - 64, 18);
      Figure(cr, cx, 44, 22, kRed, true);
      Crate(cr, cx, 112, 40);
      Burst(cr, cx, 112, 28, -kPi * 0.8, -kPi * 0.2);
      DashedPath(cr, {{cx, 172}, {cx, 138}}, kAim);
      ArrowHead(cr, {cx, 72}, 0, -1, kWhite, 18);
      Shooter(cr, cx, 200);
      break;
    }
    default: {  // a bomb's blast takes everyone near it
      const double dash[] = {10, 8};
      cairo_set_dash(cr, dash, 2, 0);
      Circle(cr, cx, 90, 82);
      SetColor(cr, kOrange.light, 0.18);
      cairo_fill_preserve(cr);
      Stroke(cr, kYellow.light, 4);
      cairo_set_dash(cr, nullptr, 0, 0);
      Figure(cr, cx - 96, 74, 20, kRed, true);
      Figure(cr, cx + 96, 74, 20, kRed, true);
      WallBar(cr, cx - 28, 126, 56, 14);
      BombBall(cr, cx, 98, 20);
      DashedPath(cr, {{cx - 20, 172}, {cx - 100, 136}, {cx - 24, 110}}, kAim);
      Blast(cr, cx - 120, 36, 16);
      Blast(cr, cx + 120, 36, 16);
      Shooter(cr, cx, 200);
      break;
    }
  }
}

std::vector<SpriteArt> Pictures() {
  std::vector<SpriteArt> art;
  auto add = [&](std::string name, int w, int h, std::array<int, 4> border, std::function<void(cairo_t*, double, double)> draw) {
    art.push_back({std::move(name), w, h, border, std::move(draw)});
  };
  const std::pair<const char*, Fill> buttons[] = {{"Green", kGreen}, {"Yellow", kYellow}, {"Blue", kBlue},  {"Red", kRed},
                                                  {"Purple", kPurple}, {"Orange", kOrange}, {"Grey", kGrey}};
  for (const auto& [name, fill] : buttons) {
    const Fill f = fill;
    add(std::string("Button") + name, 112, 104, {40, 36, 40, 44}, [f](cairo_t* cr, double w, double h) { Button(cr, w, h, f); });
    add(std::string("ButtonRound") + name, 96, 104, {}, [f](cairo_t* cr, double w, double h) { RoundButton(cr, w, h, f); });
  }
  add("Panel", 128, 128, {44, 44, 44, 50}, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, kCream, true); });
  add("PanelDark", 128, 128, {44, 44, 44, 50}, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, kNight, true); });
  add("PanelWood", 128, 128, {44, 44, 44, 50}, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, kWood, true); });
  add("Star", 96, 96, {}, [](cairo_t* cr, double w, double h) { StarShape(cr, w, h, kGold, false); });
  add("StarEmpty", 96, 96, {}, [](cairo_t* cr, double w, double h) { StarShape(cr, w, h, kGold, true); });
  add("Medal", 96, 96, {}, [](cairo_t* cr, double w, double h) { Medal(cr, w, h, false); });
  add("MedalEmpty", 96, 96, {}, [](cairo_t* cr, double w, double h) { Medal(cr, w, h, true); });
  add("Coin", 72, 72, {}, Coin);
  add("Key", 96, 96, {}, [](cairo_t* cr, double w, double h) { Key(cr, w, h, false); });
  add("KeyEmpty", 96, 96, {}, [](cairo_t* cr, double w, double h) { Key(cr, w, h, true); });
  add("Chest", 160, 150, {}, [](cairo_t* cr, double w, double h) { Chest(cr, w, h, false); });
  add("ChestOpen", 160, 150, {}, [](cairo_t* cr, double w, double h) { Chest(cr, w, h, true); });
  add("Lock", 80, 80, {}, Lock);
  const char* modes[] = {"ModeClassic", "ModeBoom", "ModeRescue", "ModeSurvival", "ModeMission"};
  for (int m = 0; m < 5; ++m) add(modes[m], 128, 128, {}, [m](cairo_t* cr, double w, double h) { ModeIcon(cr, w, h, m); });
  const char* bullets[] = {"Bullet", "BulletSpent", "BulletExtra"};
  for (int b = 0; b < 3; ++b) add(bullets[b], 36, 72, {}, [b](cairo_t* cr, double w, double h) { BulletIcon(cr, w, h, b); });
  add("Check", 80, 80, {}, Check);
  add("Cross", 72, 72, {}, Cross);
  add("ArrowRight", 72, 72, {}, [](cairo_t* cr, double w, double h) { Arrow(cr, w, h, 0); });
  add("ArrowLeft", 72, 72, {}, [](cairo_t* cr, double w, double h) { Arrow(cr, w, h, kPi); });
  add("ArrowUp", 72, 72, {}, [](cairo_t* cr, double w, double h) { Arrow(cr, w, h, -kPi / 2); });
  add("ChevronLeft", 64, 64, {}, [](cairo_t* cr, double w, double h) { Chevron(cr, w, h, true); });
  add("ChevronRight", 64, 64, {}, [](cairo_t* cr, double w, double h) { Chevron(cr, w, h, false); });
  add("Play", 72, 72, {}, Play);
  add("Retry", 72, 72, {}, Retry);
  add("Home", 72, 72, {}, Home);
  add("Video", 72, 72, {}, Video);
  add("SoundOn", 72, 72, {}, [](cairo_t* cr, double w, double h) { Sound(cr, w, h, true); });
  add("SoundOff", 72, 72, {}, [](cairo_t* cr, double w, double h) { Sound(cr, w, h, false); });
  add("ToggleOn", 104, 56, {}, [](cairo_t* cr, double w, double h) { Toggle(cr, w, h, true); });
  add("ToggleOff", 104, 56, {}, [](cairo_t* cr, double w, double h) { Toggle(cr, w, h, false); });
  add("Gift", 80, 80, {}, Gift);
  add("Hand", 80, 80, {}, Hand);
  add("Shirt", 80, 80, {}, Shirt);
  add("ProgressBack", 96, 36, {18, 0, 18, 0}, ProgressBack);
  add("ProgressFill", 80, 24, {12, 0, 12, 0}, ProgressFill);
  add("Dot", 24, 24, {}, [](cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w / 2 - 2);
    FillOutlined(cr, kCream, 0, h, 3);
  });
  add("DotSolid", 24, 24, {}, [](cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w / 2 - 0.5);
    FillFlat(cr, kWhite);
  });
  // A plain white block: solid fills and tinted backdrops draw from the atlas too, so
  // they join the same batch as the pictures around them.
  add("White", 8, 8, {2, 2, 2, 2}, [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillFlat(cr, kWhite);
  });
  return art;
}

// The tutorial cards' pictures: a sheet of their own, read only when a card first shows,
// so the menus' sheet (what the first screen draws from) is half the size.
std::vector<SpriteArt> TutorialPictures() {
  std::vector<SpriteArt> art;
  for (int card = 0; card < kTutorialCards; ++card) {
    art.push_back({"Tutorial" + std::to_string(card), kTutorialW, kTutorialH, {},
                   [card](cairo_t* cr, double w, double h) { TutorialPicture(cr, w, h, card); }});
  }
  return art;
}

// Packs `art` onto one page `width` pixels wide and writes `name`.png and `name`.json in `outDir`.
bool WritePage(const std::string& outDir, const std::string& name, const std::vector<SpriteArt>& art, int width) {
  std::vector<stbrp_rect> rects(art.size());
  for (size_t i = 0; i < art.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = art[i].w * kPixelsPerUnit + 2 * kPadding;
    rects[i].h = art[i].h * kPixelsPerUnit + 2 * kPadding;
  }
  // One page, cut below the lowest picture (GL takes any height).
  int height = 4096;
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context ctx;
  stbrp_init_target(&ctx, width, height, nodes.data(), width);
  if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
    std::fprintf(stderr, "gen_ui_sprites: the pictures of %s do not fit a %dx%d page\n", name.c_str(), width, height);
    return false;
  }
  int used = 0;
  for (const stbrp_rect& r : rects) used = std::max(used, r.y + r.h);
  height = (used + 15) / 16 * 16;

  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(page);
  nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
  for (const stbrp_rect& r : rects) {
    const SpriteArt& a = art[static_cast<size_t>(r.id)];
    const int x = r.x + kPadding, y = r.y + kPadding;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, a.w * kPixelsPerUnit, a.h * kPixelsPerUnit);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    a.draw(cr, a.w, a.h);
    cairo_restore(cr);
    nlohmann::ordered_json entry = {{"x", x}, {"y", y}, {"w", a.w * kPixelsPerUnit}, {"h", a.h * kPixelsPerUnit}};
    if (a.border != std::array<int, 4>{}) {
      entry["border"] = {a.border[0] * kPixelsPerUnit, a.border[1] * kPixelsPerUnit, a.border[2] * kPixelsPerUnit,
                         a.border[3] * kPixelsPerUnit};
    }
    sprites[a.name] = entry;
  }
  cairo_destroy(cr);
  cairo_surface_flush(page);

  // Each picture's edge pixels are copied out into its padding, so a stretched picture
  // (a solid block made wide) samples its own edge colour there, not transparency.
  {
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(page));
    const int stride = cairo_image_surface_get_stride(page) / 4;
    for (const stbrp_rect& r : rects) {
      const int x0 = r.x + kPadding, y0 = r.y + kPadding, x1 = r.x + r.w - kPadding - 1, y1 = r.y + r.h - kPadding - 1;
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
          if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
          px[y * stride + x] = px[std::clamp(y, y0, y1) * stride + std::clamp(x, x0, x1)];
        }
      }
    }
    cairo_surface_mark_dirty(page);
  }
  // A picture opaque to its padding says so: drawn at full alpha it hides what lies behind
  // (the renderer skips the 3D picture under a backdrop covering the whole screen).
  {
    const uint32_t* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page));
    const int stride = cairo_image_surface_get_stride(page) / 4;
    for (const stbrp_rect& r : rects) {
      bool opaque = true;
      for (int y = r.y; y < r.y + r.h && opaque; ++y)
        for (int x = r.x; x < r.x + r.w && opaque; ++x) opaque = (px[y * stride + x] >> 24) == 255;
      if (opaque) sprites[art[static_cast<size_t>(r.id)].name]["opaque"] = true;
    }
  }

  // Cairo stores premultiplied BGRA words; the PNG gets straight RGBA.
  engine::ImageRgba image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  const unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* out = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
      auto unpremultiply = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      out[0] = static_cast<uint8_t>(unpremultiply((p >> 16) & 255));
      out[1] = static_cast<uint8_t>(unpremultiply((p >> 8) & 255));
      out[2] = static_cast<uint8_t>(unpremultiply(p & 255));
      out[3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(page);

  fs::create_directories(outDir);
  std::string error;
  if (!engine::WritePng(fs::path(outDir) / (name + ".png"), image, &error)) {
    std::fprintf(stderr, "gen_ui_sprites: %s\n", error.c_str());
    return false;
  }
  nlohmann::ordered_json index = {{"image", "UI/" + name}, {"width", width}, {"height", height}, {"pixelsPerUnit", kPixelsPerUnit},
                                  {"sprites", sprites}};
  std::ofstream(fs::path(outDir) / (name + ".json")) << index.dump(1) << "\n";
  std::printf("gen_ui_sprites: %zu sprites on a %dx%d page in %s/%s\n", art.size(), width, height, outDir.c_str(), name.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the UI sprites and packs them into assets/UI/Atlas.{png,json} and Tutorials.{png,json}"};
  std::string outDir = "assets/UI";
  app.add_option("--out", outDir, "output folder");
  CLI11_PARSE(app, argc, argv);
  // The cards' sheet is two pictures wide.
  const int cardsWidth = 2 * (kTutorialW * kPixelsPerUnit + 2 * kPadding);
  return WritePage(outDir, "Atlas", Pictures(), 2048) && WritePage(outDir, "Tutorials", TutorialPictures(), cardsWidth) ? 0 : 1;
}
