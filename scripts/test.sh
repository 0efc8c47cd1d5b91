#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest. Rendering tests draw offscreen
# with Mesa's software renderer; sound runs on the dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LIBGL_ALWAYS_SOFTWARE=1
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
