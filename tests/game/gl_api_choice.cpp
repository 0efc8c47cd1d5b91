/*
 * Makes the test program choose its GL API during static initialization.
 */
#include "gl_api_choice.h"

namespace {
[[maybe_unused]] const bool kChosen = testing_support::ChooseGlApiFromEnvironment();
}
