#!/usr/bin/env bash
# Pictures of the progress window during an Apply, of the advanced curve editor, of the graph's
# popup menu and of the title marked as unsaved, under Xvfb with the example file loaded:
# tests/ui/shoot_commands.sh [build folder]
# (writes docs/progress.png, docs/editor.png, docs/menu.png and docs/unsaved-title.png, and the
# progress window again at 144 DPI and in German: docs/progress-144dpi.png, docs/progress-de*.png). With openbox installed the windows get their
# frames and captions, showing the buttons each window has on Windows: the progress window
# none, the editor a close button. (Openbox on its own would add buttons from its theme.)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_commands >/dev/null
configs=$(mktemp -d /tmp/stylarix.XXXXXX)
trap 'rm -rf "$configs"' EXIT
for layout in L LC NLIC; do
  cat > "$configs/openbox-$layout.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>$layout</titleLayout></theme>
</openbox_config>
XML
done
for shot in progress:L editor:LC menu:NLIC title:NLIC; do
  what=${shot%%:*}
  out=docs/$what.png
  [ "$what" = title ] && out=docs/unsaved-title.png
  scripts/with-example-display --wm "$configs/openbox-${shot#*:}.xml" "$build/tests/ui/shoot_commands" \
    "$PWD/$out" "$what"
done
# The progress window at 144 DPI and in German, at both DPIs.
for lang in en de; do
  for dpi in 96 144; do
    [ "$lang$dpi" = en96 ] && continue
    suffix=$([ "$lang" = de ] && echo "-de" || echo "")$([ "$dpi" = 96 ] && echo "" || echo "-${dpi}dpi")
    if [ "$lang" = de ]; then locale=(LANGUAGE=de LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8); else locale=(LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8); fi
    env "${locale[@]}" scripts/with-example-display --dpi "$dpi" --wm "$configs/openbox-L.xml" \
      "$build/tests/ui/shoot_commands" "$PWD/docs/progress$suffix.png" progress
  done
done
