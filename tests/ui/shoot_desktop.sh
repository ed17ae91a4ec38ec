#!/usr/bin/env bash
# Pictures of "This desktop's tablets" under Xvfb, with the example file as the driver's and one
# GNOME stylus in a private settings keyfile (GIO's keyfile backend, a private XDG_CONFIG_HOME):
# tests/ui/shoot_desktop.sh [build folder]
# (writes docs/desktop-choose.png, docs/desktop-window.png and docs/desktop-difference.png)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target shoot_desktop >/dev/null
place=$(mktemp -d /tmp/stylarix.XXXXXX)
trap 'rm -rf "$place"' EXIT
mkdir -p "$place/config/glib-2.0/settings"
cat > "$place/config/glib-2.0/settings/keyfile" <<'KEYFILE'
[org/gnome/desktop/peripherals/stylus/0x802]
pressure-curve=[20, 50, 60, 90]
eraser-pressure-curve=[0, 0, 100, 100]
KEYFILE
cat > "$place/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLIC</titleLayout></theme>
</openbox_config>
XML
for what in choose window difference; do
  cp "$place/config/glib-2.0/settings/keyfile" "$place/keyfile.kept"
  GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$place/config" LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    scripts/with-example-display --wm "$place/openbox.xml" "$build/tests/ui/shoot_desktop" "$PWD/docs/desktop-$what.png" "$what"
  # Each picture starts from the same stylus.
  cmp -s "$place/keyfile.kept" "$place/config/glib-2.0/settings/keyfile" || { echo "the keyfile changed" >&2; exit 1; }
done
