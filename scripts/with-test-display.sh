#!/usr/bin/env bash
# Runs a command with a private Xvfb server and a light window manager beside it,
# exported as DISPLAY and ZK_TEST_DISPLAY. Xvfb picks a free display number
# itself, so several of these can run side by side.
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 num <"$fifo"
rm -f "$fifo"
if [[ -z "${num:-}" ]]; then
    echo "with-test-display: Xvfb did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    exit 1
fi
export DISPLAY=":$num" ZK_TEST_DISPLAY=":$num"
openbox >/dev/null 2>&1 &
wm_pid=$!
# Window-manager tests need openbox to own the screen before their first window maps.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
cleanup() { kill "$wm_pid" "$xvfb_pid" 2>/dev/null; wait "$wm_pid" "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT
"$@"
