#!/usr/bin/env bash
# Runs a command with a private Xvfb server and a light window manager beside it.
# Tests that need real X11 read the display from ZK_TEST_DISPLAY; all others run
# on Qt's offscreen platform and never see it.
set -uo pipefail
num=90
while [[ -e /tmp/.X$num-lock || -e /tmp/.X11-unix/X$num ]]; do num=$((num + 1)); done
display=":$num"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$num ]] && break
    sleep 0.1
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm_pid=$!
cleanup() { kill "$wm_pid" "$xvfb_pid" 2>/dev/null; wait "$wm_pid" "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT
export ZK_TEST_DISPLAY="$display"
"$@"
