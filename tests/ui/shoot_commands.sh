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
place=$(mktemp -d /tmp/stylarix.XXXXXX)
trap 'rm -rf "$place"' EXIT
mkdir -p "$place/appdata/WTablet" "$place/app"
cp examples/example_preferences.dat "$place/appdata/WTablet/Wacom_Tablet.dat"
cp "$build/tests/ui/shoot_commands" "$place/app/" # its settings and Backup stay in the temporary folder
for layout in L LC; do
  cat > "$place/openbox-$layout.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>$layout</titleLayout></theme>
</openbox_config>
XML
done
cat > "$place/shoot" <<'SHOOT'
#!/usr/bin/env bash
# shoot <openbox config> <program> <arguments...>
config=$1
shift
if command -v openbox >/dev/null; then
  openbox --config-file "$config" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
"$@"
rc=$?
[ -n "${wm:-}" ] && kill "$wm"
exit $rc
SHOOT
chmod +x "$place/shoot"
for shot in progress:L editor:LC; do
  what=${shot%%:*}
  APPDATA="$place/appdata" QT_FONT_DPI=96 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$place/shoot" "$place/openbox-${shot#*:}.xml" "$place/app/shoot_commands" "docs/$what.png" "$what"
done
