#!/usr/bin/env bash
# Pictures of the import preview and of the reset notice in the main window for the README, under
# Xvfb with the example file loaded, at 96 and 144 DPI, in English and German:
# tests/ui/shoot_import.sh [build folder]   (writes docs/import-preview*.png, docs/reset-notice*.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_import >/dev/null
config=$(mktemp /tmp/stylarix.XXXXXX.xml)
trap 'rm -f "$config"' EXIT
cat > "$config" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>LC</titleLayout></theme>
</openbox_config>
XML
for what in preview notice; do
  name=$([ "$what" = preview ] && echo import-preview || echo reset-notice)
  for dpi in 96 144; do
    suffix=$([ "$dpi" = 96 ] && echo "" || echo "-${dpi}dpi")
    LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8 scripts/with-example-display --dpi "$dpi" --wm "$config" \
      "$build/tests/ui/shoot_import" "$PWD/docs/$name$suffix.png" "$what"
  done
  for dpi in 96 144; do
    suffix=$([ "$dpi" = 96 ] && echo "" || echo "-${dpi}dpi")
    LANGUAGE=de LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 scripts/with-example-display --dpi "$dpi" --wm "$config" \
      "$build/tests/ui/shoot_import" "$PWD/docs/$name-de$suffix.png" "$what"
  done
done
