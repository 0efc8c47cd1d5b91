#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game, e.g.
#   ./scripts/play.sh --mode classic --level 3
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target ricochet
# Desktops report no phone API level, which would turn shadows off; play with them on
# unless told otherwise (--quality auto|low|medium).
exec ./build/ricochet play --quality high "$@"
