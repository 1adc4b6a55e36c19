#!/usr/bin/env bash
# Runs a command with a private Xvfb server and a light window manager beside it,
# exported as DISPLAY and ZK_TEST_DISPLAY. Xvfb picks a free display number
# itself, so several of these can run side by side.
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
# ZK_TEST_SCREENS=2 adds a second 1920x1080 screen joined to the first by
# Xinerama; without RandR, which would show the pair as one output, Qt reports
# the two screens. (Xvfb gives both heads the origin (0, 0).)
screens=(-screen 0 1920x1080x24)
if [[ "${ZK_TEST_SCREENS:-1}" == 2 ]]; then
    screens+=(-screen 1 1920x1080x24 +xinerama -extension RANDR)
fi
Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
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
