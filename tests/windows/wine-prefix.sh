# Sourced by the Wine test scripts: one fresh Wine prefix and one persistent wineserver for a
# whole run. Wine's output goes to files: a persistent wineserver keeps any pipe it inherits open.

# wine_prefix_start DIR LOG: fails when Wine cannot create a prefix or start its services here.
wine_prefix_start() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  local log=$2
  rm -rf "$WINEPREFIX"
  (unset DISPLAY; timeout 300 wineboot -i </dev/null >>"$log" 2>&1) || return 1
  # The server wineboot started is not persistent: let it end, then start the one for the run.
  wineserver -w </dev/null >>"$log" 2>&1
  wineserver -p </dev/null >>"$log" 2>&1
  # The service manager starts with the first program that needs it; until then opening it
  # fails with "RPC server unavailable".
  local _
  for _ in $(seq 60); do
    timeout 60 wine sc query RpcSs </dev/null >>"$log" 2>&1 && return 0
    sleep 0.5
  done
  return 1
}

wine_prefix_stop() { wineserver -k >/dev/null 2>&1 || true; }

# The prefix's own %APPDATA% (Wine sets it from the prefix, whatever the Linux environment says).
wine_appdata() {
  local dir
  for dir in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming; do
    case $dir in */users/Public/*) continue ;; esac
    echo "$dir"
    return 0
  done
  return 1
}
