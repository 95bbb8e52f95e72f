#!/usr/bin/env bash
# Runs a test program on an X screen of 1366 x 768 (Xvfb) under a real window manager (openbox), so
# that top-level windows get the frame a desktop gives them. Exits 77 (skipped) when either is missing
# or does not come up: the test never runs on a screen or under a window manager it did not start.
set -u
skip() {
  echo "under-window-manager: $1; test skipped"
  exit 77
}
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/install-deps installs it)"
done

work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it accepts connections.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
number=""
# The read ends with the server's number, or with nothing when the server dies before it is ready.
read -r -t 30 number <"$work/displayfd"
if ! [[ "$number" =~ ^[0-9]+$ ]] || ! kill -0 "$xvfb" 2>/dev/null; then
  skip "Xvfb did not start ($(tail -n 1 "$work/xvfb.log" 2>/dev/null))"
fi
display=":$number"

# openbox runs its startup command once it manages the screen.
DISPLAY="$display" openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 200); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
[ -e "$work/wm-ready" ] || skip "openbox did not start on $display ($(tail -n 1 "$work/openbox.log" 2>/dev/null))"

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
