#!/usr/bin/env bash
# Runs a test program on an X screen of 1366 x 768 (Xvfb) under a real window manager (openbox), so
# that top-level windows get the frame a desktop gives them. Exits 77 (skipped) when either is missing.
set -u
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "under-window-manager: $tool is not installed (scripts/install-deps installs it); test skipped"
    exit 77
  fi
done
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
