#!/usr/bin/env bash
# Pictures of the pressure tester during a stroke and after a recording with its proposed curve,
# and of the backup history with a backup chosen, each beside the main window, under Xvfb with the
# example file loaded:
# tests/ui/shoot_history.sh [build folder]   (writes docs/tester.png, docs/proposal.png and docs/history.png)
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
for what in tester proposal history; do
  scripts/with-example-display --wm "$config" "$build/tests/ui/shoot_history" "$PWD/docs/$what.png" "$what"
done
