#!/usr/bin/env bash
# Pictures of the main window for the README, at 96 and 144 DPI, under Xvfb, with the example
# file loaded, in English and in German: tests/ui/shoot_windows.sh [build folder]
# (writes docs/window-*dpi.png and docs/window-*dpi-de.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_window >/dev/null
for dpi in 96 144; do
  LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    scripts/with-example-display --dpi "$dpi" "$build/tests/ui/shoot_window" "$PWD/docs/window-${dpi}dpi.png"
  LANGUAGE=de LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 \
    scripts/with-example-display --dpi "$dpi" "$build/tests/ui/shoot_window" "$PWD/docs/window-${dpi}dpi-de.png"
done
