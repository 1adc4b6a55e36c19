#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the current display.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build="${ZK_BUILD_DIR:-$top/build}"
exec "$build/bin/mivolane" "$@"
