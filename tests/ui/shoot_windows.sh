#!/usr/bin/env bash
# Pictures of the main window for the README, at 96 and 144 DPI, under Xvfb, with the example
# file loaded: tests/ui/shoot_windows.sh [build folder]   (writes docs/window-*dpi.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_window >/dev/null
for dpi in 96 144; do
  scripts/with-example-display --dpi "$dpi" "$build/tests/ui/shoot_window" "$PWD/docs/window-${dpi}dpi.png"
done
