#!/usr/bin/env bash
# Runs a command with a private Xvfb server of two screens side by side (one
# desktop through Xinerama, which Qt reports as two screens) and a window manager.
export ZK_TEST_SCREENS=2
exec "$(cd "$(dirname "$0")" && pwd)/with-test-display.sh" "$@"
