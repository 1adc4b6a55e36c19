#!/usr/bin/env bash
# Runs one test program on an X server of its own (Xvfb + openbox), so tests that
# move windows and the pointer cannot disturb each other.
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=xcb
exec "$here/with-test-display.sh" "$@"
