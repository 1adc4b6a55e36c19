#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
# Includes only go down the layers; the checker's own test runs first.
python3 -B "$top/scripts/test_check_layers.py"
python3 -B "$top/scripts/check-layers.py"
"$top/scripts/build.sh"
build="${ZK_BUILD_DIR:-$top/build}"
# A test that fails gets one more run: the X11 tests drive a real window
# manager and can lose a race on a busy two-core machine. Both runs are logged,
# and a test failing twice still fails the whole run.
exec ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --repeat until-pass:2 "$@"
