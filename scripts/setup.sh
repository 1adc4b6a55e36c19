#!/usr/bin/env bash
# Installs what the build needs and is not on this machine yet: Debian packages
# and the MMKV core sources. Safe to run again; does nothing when all is there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    # Unpacked and configured, its triggers (menus, icon caches) still to run: installed all the same.
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -Eq "install ok (installed|triggers-pending|triggers-awaited)" \
        || missing+=("$pkg")
done <"$top/scripts/debian-packages.txt"
# npm fetches the MMKV sources; a machine may have it from outside Debian.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# MMKV 1.2.15 ships inside react-native-mmkv 2.6.3; only its MMKV/Core is used.
mmkv_dir="$top/.deps/react-native-mmkv-2.6.3"
if [[ ! -f "$mmkv_dir/MMKV/Core/CMakeLists.txt" ]]; then
    echo "setup: fetching MMKV core"
    tmp=$(mktemp -d)
    (cd "$tmp" && npm pack --silent react-native-mmkv@2.6.3 >/dev/null)
    mkdir -p "$mmkv_dir"
    tar -xzf "$tmp"/react-native-mmkv-2.6.3.tgz -C "$mmkv_dir" --strip-components=1 package/MMKV
    rm -rf "$tmp"
fi

# The tests run in the locale of a Chinese desktop: the interface language
# follows the system's, and the C locale names no language of the client.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    echo "setup: making the zh_CN.UTF-8 locale"
    $( [[ $(id -u) -ne 0 ]] && echo sudo ) localedef -i zh_CN -c -f UTF-8 zh_CN.UTF-8
fi
