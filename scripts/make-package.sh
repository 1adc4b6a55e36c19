#!/usr/bin/env bash
# Makes the client's Debian package, com.mivolane.linuxclient_<version>_<arch>.deb,
# from a build tree: the installed layout under /opt/apps, the menu entry,
# icons and software-centre description where freedesktop looks,
# /usr/bin/mivolane, and Depends computed from the libraries. Binaries are
# stripped on the way in. The tree builds with Debian's hardening flags
# (cmake/ZkCommon.cmake asks dpkg-buildflags for them).
#
#   scripts/make-package.sh [-b BUILD_DIR] [-o OUT_DIR] [-v VERSION]
#
# -b  the build tree (default: build/); configured and built when needed
# -o  where the package goes (default: BUILD_DIR/package); packages of other
#     versions there are kept, one of the same version is replaced
# -v  make this version: a tree named with -b is configured for it; without
#     -b the build happens in build-VERSION/, so that build/ keeps its own
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=""
out=""
version=""
while getopts "b:o:v:" opt; do
    case "$opt" in
        b) build="$OPTARG" ;;
        o) out="$OPTARG" ;;
        v) version="$OPTARG" ;;
        *) exit 2 ;;
    esac
done
if [[ -z "$build" ]]; then
    build="${ZK_BUILD_DIR:-$top/build}"
    [[ -n "$version" ]] && build="$build-$version"
fi
# What the build and the package tools need, and MMKV's sources: a fresh
# clone has none of them yet.
"$top/scripts/setup.sh"
build=$(mkdir -p "$build" && cd "$build" && pwd)
out="${out:-$build/package}"
mkdir -p "$out"
out=$(cd "$out" && pwd)

readonly id="com.mivolane.linuxclient"
readonly root="/opt/apps/$id"
umask 022

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null; }
if [[ ! -f "$build/build.ninja" || (-n "$version" && "$(cached ZK_VERSION)" != "$version") \
    || "$(cached ZK_HARDENING)" != "ON" ]]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZK_BUILD_TYPE:-RelWithDebInfo}" \
        -DZK_HARDENING=ON ${version:+-DZK_VERSION="$version"} >/dev/null
fi
# The client pulls in every library, the stand-in SDK, the web engine and the
# resource packs; the tests and benches are not needed.
cmake --build "$build" --target mivolane -- -j"$(nproc)"

version=$(cached ZK_VERSION)
installed_root=$(cached ZK_INSTALL_ROOT)
if [[ "$installed_root" != "$root" ]]; then
    echo "make-package: the build installs into $installed_root, the package needs $root" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
# dpkg-shlibdeps reads the tree as a package's build folder: debian/<package>.
work=$(mktemp -d "$out/.make-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage="$work/debian/$id"
mkdir -p "$stage/DEBIAN"
DESTDIR="$stage" cmake --install "$build" --strip >/dev/null
# As dh_strip does: the compiler's version notes go too.
while IFS= read -r -d '' file; do
    if [[ "$(head -c 4 "$file")" == $'\x7fELF' ]]; then
        strip --remove-section=.comment --remove-section=.note "$file"
    fi
done < <(find "$stage" -type f -print0)

# The dates are the last commit's, so that one tree always makes the same package:
# dpkg-deb takes the files' times and the archive's own from SOURCE_DATE_EPOCH.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}"
date=$(date -u -R -d "@$SOURCE_DATE_EPOCH")
day=$(date -u -d "$date" +%Y-%m-%d)
pack="$top/packaging"
install -D -m 644 "$pack/$id.desktop" "$stage$root/entries/applications/$id.desktop"
install -D -m 644 "$pack/$id.svg" "$stage$root/entries/icons/hicolor/scalable/apps/$id.svg"
install -D -m 644 "$pack/$id.desktop" "$stage/usr/share/applications/$id.desktop"
install -D -m 644 "$pack/$id.svg" "$stage/usr/share/icons/hicolor/scalable/apps/$id.svg"
# Menus and software centres that take no SVG pick a picture of their size.
for size in 48 64 128 256; do
    icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    mkdir -p "$(dirname "$icon")"
    rsvg-convert -w "$size" -h "$size" -o "$icon" "$pack/$id.svg"
    chmod 644 "$icon"
done
mkdir -p "$stage/usr/share/metainfo"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$day/" "$pack/$id.metainfo.xml" \
    >"$stage/usr/share/metainfo/$id.metainfo.xml"
install -D -m 755 "$pack/mivolane" "$stage/usr/bin/mivolane"
mkdir -p "$stage/usr/share/man/man1"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$day/" "$pack/mivolane.1" | gzip -9n \
    >"$stage/usr/share/man/man1/mivolane.1.gz"
install -D -m 644 "$pack/copyright" "$stage/usr/share/doc/$id/copyright"
install -D -m 644 "$pack/lintian-overrides" "$stage/usr/share/lintian/overrides/$id"
printf '%s (%s) stable; urgency=medium\n\n  * Release %s.\n\n -- Mivolane <linux-client@mivolane.com>  %s\n' \
    "$id" "$version" "$version" "$date" | gzip -9n >"$stage/usr/share/doc/$id/changelog.gz"
chmod 644 "$stage/usr/share/doc/$id/changelog.gz" "$stage/usr/share/man/man1/mivolane.1.gz" \
    "$stage/usr/share/metainfo/$id.metainfo.xml"

# Depends from the libraries the binaries link, as Debian's packages provide
# them; the client's own libraries are found inside the package. Plug-ins Qt
# loads by name are added by hand: the SQLite driver (remembered accounts) and
# the SVG icon engine (the window icon); so is OpenSSL's library, which the
# password vault loads when it first needs it, under this system's package name.
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$id" "$id" >"$work/debian/control"
mapfile -t binaries < <(find "$stage$root/files" -type f \( -name '*.so' -o -name '*.so.*' -o -perm -u+x \) | sort)
if ! (cd "$work" && dpkg-shlibdeps -O -l"$stage$root/files/bin" "${binaries[@]}") >"$work/shlibs" 2>"$work/warnings"; then
    cat "$work/warnings" >&2
    exit 1
fi
depends=$(sed -n 's/^shlibs:Depends=//p' "$work/shlibs")
# awk reads to the end: leaving early would fail ldconfig on a closed pipe.
crypto=$(ldconfig -p | awk '/libcrypto\.so\.3 / && !found {print $NF; found = 1}')
crypto_package=$(dpkg -S "$(readlink -f "$crypto")" 2>/dev/null | cut -d: -f1 || true)
if [[ -z "$crypto_package" ]]; then
    echo "make-package: no package provides libcrypto.so.3" >&2
    exit 1
fi
depends="$depends, libqt5sql5-sqlite, libqt5svg5, $crypto_package"

size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<EOF
Package: $id
Version: $version
Architecture: $arch
Maintainer: Mivolane <linux-client@mivolane.com>
Installed-Size: $size
Depends: $depends
Recommends: pkexec, xdg-utils
Section: net
Priority: optional
Homepage: https://www.mivolane.com
Description: Mivolane video conferencing client
 Desktop client of the Mivolane video-conferencing service: sign in, join,
 start and schedule meetings, share content, annotate and chat. Links with
 the kestro-private-mivo scheme open it from a browser.
 .
 This build carries a stand-in of the conferencing service that simulates
 it on the local machine.
EOF
# No maintainer scripts: dpkg's triggers of desktop-file-utils and the icon
# theme refresh the menus' and icons' caches at every install and removal.
(cd "$stage" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) \
    >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums" "$stage/DEBIAN/control"

deb="$out/${id}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zgzip --build "$stage" "$deb" >/dev/null
echo "$deb"
