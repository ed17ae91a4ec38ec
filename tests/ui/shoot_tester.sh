#!/usr/bin/env bash
# Pictures of the pressure tester alone after a recording, at the size and place it takes itself
# beside the main window, at 96 DPI (1280 x 1024) and 144 DPI (1920 x 1080), in English and German:
# tests/ui/shoot_tester.sh [build folder]   (writes docs/tester-96.png, docs/tester-96-de.png,
# docs/tester-144.png and docs/tester-144-de.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_history >/dev/null
config=$(mktemp /tmp/stylarix.XXXXXX.xml)
trap 'rm -f "$config"' EXIT
cat > "$config" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>LC</titleLayout></theme>
</openbox_config>
XML
for shot in "96 1280x1024" "144 1920x1080"; do
  set -- $shot
  LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8 scripts/with-example-display --dpi "$1" --screen "$2" --wm "$config" \
    "$build/tests/ui/shoot_history" "$PWD/docs/tester-$1.png" tester-window
  LANGUAGE=de LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 scripts/with-example-display --dpi "$1" --screen "$2" --wm "$config" \
    "$build/tests/ui/shoot_history" "$PWD/docs/tester-$1-de.png" tester-window
done
