#!/usr/bin/env bash
# Configures (once) and builds the client, the stand-in SDK and the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ZK_BUILD_DIR:-$top/build}"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" -- -j"$(nproc)"
