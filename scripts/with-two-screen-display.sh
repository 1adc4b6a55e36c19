#!/usr/bin/env bash
# Runs a command with a private X server of two monitors side by side (two
# RandR outputs, which Qt reports as two screens) and a window manager.
export ZK_TEST_SCREENS=2
exec "$(cd "$(dirname "$0")" && pwd)/with-test-display.sh" "$@"
