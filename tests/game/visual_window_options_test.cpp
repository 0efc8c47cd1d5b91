/*
 * Checks which window size texts ParseWindowSize accepts, and the width and height it reads from
 * them.
 */
#include <gtest/gtest.h>

#include "app/window_play.h"

namespace {

TEST(WindowOptionsTest, WindowSizeParses) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"720x1280", true, 720, 1280}, {"1080X1920", true, 1080, 1920}, {"720", false, 0, 0},
      {"x1280", false, 0, 0},        {"720x", false, 0, 0},           {"-5x100", false, 0, 0},
      {"10x10", false, 0, 0},        {"720x1280x3", false, 0, 0},     {"99999x100", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(ricochet::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    // Sizes are compared for accepted texts only; the zeros in refused rows are never checked.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

}  // namespace
