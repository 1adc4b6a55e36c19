#!/usr/bin/env bash
# Runs one test program on the private X server that with-test-display.sh started.
# Without one the test is reported as skipped (exit 77).
if [[ -z "${ZK_TEST_DISPLAY:-}" ]]; then
    echo "no test X server (run through test.sh)"
    exit 77
fi
export DISPLAY="$ZK_TEST_DISPLAY" QT_QPA_PLATFORM=xcb
exec "$@"
