#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game, e.g.
#   ./scripts/play.sh --mode classic --level 3
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target ricochet
# The window plays with the desktop host, which takes the shadow quality from the
# machine (its processors, memory and graphics); --quality low|medium|high overrides it.
exec ./build/ricochet play "$@"
