#!/usr/bin/env bash
# Measures a cold build of this tree as CI makes it: a new build folder, no
# compiler cache, on two processors where taskset exists. Prints the time, the
# size of bin/ and its largest test program, so the figures can be followed as
# the tree grows. Usage: scripts/measure-build.sh [build folder]
# With ZK_MEASURE_CCACHE=1 the compiler cache is used: run it twice, and the
# second run gives the time of a rebuild from a warm cache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$(mktemp -d /tmp/zk-cold-build.XXXXXX)}"
jobs="${ZK_MEASURE_JOBS:-2}"
pin=()
if command -v taskset >/dev/null 2>&1 && [[ $(nproc --all) -ge 2 ]]; then
    pin=(taskset -c 0,1)
fi

"$top/scripts/setup.sh"
rm -rf "$build"
cache=(env CCACHE_DISABLE=1)
[[ "${ZK_MEASURE_CCACHE:-0}" == 1 ]] && cache=(env)
start=$(date +%s)
"${cache[@]}" "${pin[@]}" cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE="${ZK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
"${cache[@]}" "${pin[@]}" cmake --build "$build" -- -j"$jobs" >/dev/null
end=$(date +%s)

seconds=$((end - start))
largest=$(find "$build/bin" -maxdepth 1 -name 'tst_*' -type f -printf '%s %f\n' | sort -n | tail -1)
label="cold build"
[[ "${ZK_MEASURE_CCACHE:-0}" == 1 ]] && label="build with the compiler cache"
printf '%s: %d min %02d s on %s processor(s), %d job(s)\n' "$label" $((seconds / 60)) $((seconds % 60)) \
    "$([[ ${#pin[@]} -gt 0 ]] && echo 2 || nproc)" "$jobs"
printf 'bin/: %s\n' "$(du -sh "$build/bin" | cut -f1)"
printf 'largest test program: %s bytes (%s)\n' "${largest%% *}" "${largest#* }"
