#!/usr/bin/env bash
# Pictures of the main window for the README, at 96 and 144 DPI, under Xvfb, with the example
# file loaded: tests/ui/shoot_windows.sh [build folder]   (writes docs/window-*dpi.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_window >/dev/null
place=$(mktemp -d /tmp/stylarix.XXXXXX)
trap 'rm -rf "$place"' EXIT
mkdir -p "$place/appdata/WTablet" "$place/app"
cp examples/example_preferences.dat "$place/appdata/WTablet/Wacom_Tablet.dat"
cp "$build/tests/ui/shoot_window" "$place/app/" # its settings and Backup stay in the temporary folder
for dpi in 96 144; do
  # Xvfb's -dpi sets the screen's size in millimetres; the toolkit takes its logical DPI from
  # the font DPI, as a desktop configured for that DPI would set it.
  APPDATA="$place/appdata" QT_FONT_DPI=$dpi \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi $dpi" "$place/app/shoot_window" "docs/window-${dpi}dpi.png"
done
