#!/usr/bin/env bash
# Pictures of the progress window during an Apply and of the advanced curve editor, under Xvfb
# with the example file loaded: tests/ui/shoot_commands.sh [build folder]
# (writes docs/progress.png and docs/editor.png). With openbox installed the windows get their
# frames and captions, showing the buttons each window has on Windows: the progress window
# none, the editor a close button. (Openbox on its own would add buttons from its theme.)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_commands >/dev/null
configs=$(mktemp -d /tmp/stylarix.XXXXXX)
trap 'rm -rf "$configs"' EXIT
for layout in L LC; do
  cat > "$configs/openbox-$layout.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>$layout</titleLayout></theme>
</openbox_config>
XML
done
for shot in progress:L editor:LC; do
  what=${shot%%:*}
  scripts/with-example-display --wm "$configs/openbox-${shot#*:}.xml" "$build/tests/ui/shoot_commands" \
    "$PWD/docs/$what.png" "$what"
done
