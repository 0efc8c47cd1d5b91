// Draws the game's application icon with cairo: a bullet's path that bounces off a wall
// into a red target, on the warm orange tile of the game's buttons, with the UI's plum
// outline. The desktop entry and the package use it.
//   gen_app_icon [--out assets/Icons] [--size 256]
#include <cairo.h>

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979;

void SetHex(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

void RoundedSquare(cairo_t* cr, double x, double y, double size, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, kPi / 2);
  cairo_arc(cr, x + radius, y + size - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Drawn on a 256 unit square; the surface scales it.
void DrawIcon(cairo_t* cr) {
  const unsigned kOutline = 0x3a2449;
  // The tile: a vertical orange gradient, a gloss on its upper half, the plum rim.
  RoundedSquare(cr, 10, 10, 236, 52);
  cairo_pattern_t* tile = cairo_pattern_create_linear(0, 10, 0, 246);
  cairo_pattern_add_color_stop_rgb(tile, 0, 1.0, 0.78, 0.30);
  cairo_pattern_add_color_stop_rgb(tile, 1, 0.95, 0.45, 0.11);
  cairo_set_source(cr, tile);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(tile);
  cairo_set_line_width(cr, 12);
  SetHex(cr, kOutline);
  cairo_stroke(cr);
  RoundedSquare(cr, 26, 22, 204, 40);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, 256, 96);
  SetHex(cr, 0xffffff, 0.18);
  cairo_fill(cr);
  cairo_reset_clip(cr);

  // The wall the shot bounces off: a steel-blue slab on the right.
  cairo_rectangle(cr, 178, 40, 30, 120);
  SetHex(cr, 0x5b86c9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  SetHex(cr, kOutline);
  cairo_stroke(cr);

  // The target: red rings at the upper left.
  const double tx = 80, ty = 82;
  for (int ring = 0; ring < 3; ++ring) {
    cairo_arc(cr, tx, ty, 44 - ring * 14, 0, 2 * kPi);
    SetHex(cr, ring % 2 == 0 ? 0xe8403a : 0xffffff);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, ring == 0 ? 8 : 4);
    SetHex(cr, kOutline);
    cairo_stroke(cr);
  }

  // The bullet's path: from the lower left up to the wall, then back into the target.
  const double bx = 172, by = 118;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 62, 214);
  cairo_line_to(cr, bx, by);
  cairo_line_to(cr, tx + 12, ty + 8);
  cairo_set_line_width(cr, 22);
  SetHex(cr, kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 11);
  SetHex(cr, 0xffffff);
  double dashes[] = {18, 12};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  // The spark where it struck the wall.
  for (int ray = 0; ray < 5; ++ray) {
    const double a = kPi * (0.55 + 0.22 * ray);
    cairo_move_to(cr, bx + std::cos(a) * 12, by + std::sin(a) * 12);
    cairo_line_to(cr, bx + std::cos(a) * 30, by + std::sin(a) * 30);
  }
  cairo_set_line_width(cr, 7);
  SetHex(cr, 0xffe45c);
  cairo_stroke(cr);

  // The bullet, brass with a copper tip, at the start of its path.
  cairo_save(cr);
  cairo_translate(cr, 62, 214);
  cairo_rotate(cr, std::atan2(by - 214, bx - 62));
  cairo_move_to(cr, -26, -13);
  cairo_line_to(cr, 6, -13);
  cairo_curve_to(cr, 22, -13, 30, -4, 34, 0);
  cairo_curve_to(cr, 30, 4, 22, 13, 6, 13);
  cairo_line_to(cr, -26, 13);
  cairo_close_path(cr);
  SetHex(cr, 0xf4c542);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 7);
  SetHex(cr, kOutline);
  cairo_stroke(cr);
  cairo_move_to(cr, 6, -13);
  cairo_curve_to(cr, 22, -13, 30, -4, 34, 0);
  cairo_curve_to(cr, 30, 4, 22, 13, 6, 13);
  cairo_close_path(cr);
  SetHex(cr, 0xd9733a);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the application icon"};
  std::string out = "assets/Icons";
  int size = 256;
  app.add_option("--out", out, "Folder for ricochet.png");
  app.add_option("--size", size, "Width and height in pixels")->check(CLI::Range(16, 1024));
  CLI11_PARSE(app, argc, argv);

  std::filesystem::create_directories(out);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 256.0, size / 256.0);
  DrawIcon(cr);
  cairo_destroy(cr);
  const std::string file = (std::filesystem::path(out) / "ricochet.png").string();
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "gen_app_icon: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
    return 1;
  }
  std::printf("%s\n", file.c_str());
  return 0;
}
