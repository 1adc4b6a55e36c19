#!/usr/bin/env bash
# Runs a command with a private Xvfb server and a light window manager beside it,
# exported as DISPLAY and ZK_TEST_DISPLAY. Xvfb picks a free display number
# itself, so several of these can run side by side.
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
# ZK_TEST_SCREENS=2 gives two 1920x1080 monitors side by side, as on a desk:
# Xorg's dummy driver with two RandR outputs, the second right of the first.
# (Xvfb's extra screens would all stand at the origin.)
here=$(cd "$(dirname "$0")" && pwd)
two_screens=0
[[ "${ZK_TEST_SCREENS:-1}" == 2 ]] && two_screens=1
xlog=$(mktemp -d)
if ((two_screens)); then
    Xorg -displayfd 3 -config "$here/two-screen-xorg.conf" -logfile "$xlog/xorg.log" -nolisten tcp \
        -noreset -novtswitch -sharevts 3>"$fifo" >/dev/null 2>&1 &
else
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
fi
xvfb_pid=$!
read -r -t 20 num <"$fifo"
rm -f "$fifo"
if [[ -z "${num:-}" ]]; then
    echo "with-test-display: the X server did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    rm -rf "$xlog"
    exit 1
fi
if ((two_screens)); then
    xrandr -display ":$num" --addmode DUMMY1 1920x1080 &&
        xrandr -display ":$num" --output DUMMY1 --mode 1920x1080 --right-of DUMMY0 &&
        # A full query probes the outputs again, so that clients asking for the
        # current resources see the second one connected.
        xrandr -display ":$num" >/dev/null ||
        { echo "with-test-display: the second monitor did not come up" >&2; kill "$xvfb_pid"; rm -rf "$xlog"; exit 1; }
fi
export DISPLAY=":$num" ZK_TEST_DISPLAY=":$num"
openbox >/dev/null 2>&1 &
wm_pid=$!
# Window-manager tests need openbox to own the screen before their first window maps.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
cleanup() { kill "$wm_pid" "$xvfb_pid" 2>/dev/null; wait "$wm_pid" "$xvfb_pid" 2>/dev/null; rm -rf "$xlog"; }
trap cleanup EXIT
"$@"
