#!/usr/bin/env python3
"""Checks that quoted includes under src/ only point down the layer stack.

Layers, bottom to top:
  1 app
  2 sdk, vault               (the SDK's adaptor; the secret vaults; peers)
  3 ui/framework
  4 ui/widgets
  5 annotation                (drawing over video and content)
  6 video, web, proxy         (views the windows embed: tiles and web pages;
                               the proxy dialog the sign-in windows and the
                               settings open; peers, none includes another)
  7 share, chat, settings     (parts the windows embed; peers, none includes
                               another)
  8 feature folders           (every other folder directly under src/;
                               meeting/features and meeting/controllers
                               belong to meeting)
  9 shell and files directly in src/   (may include anything)

A file may include its own folder and lower layers. Features never include
each other: the interfaces one feature offers another (the meeting window's)
sit in a lower layer.
"""

import argparse
import os
import re
import sys
from pathlib import Path, PurePosixPath

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}

FEATURE_RANK = 8
TOP_RANK = 9

# Folder (relative to src/) -> rank. Anything else directly under src/ is a
# feature, so new feature folders need no change here.
FIXED_UNITS = {
    "app": 1,
    "sdk": 2,
    "vault": 2,
    "ui/framework": 3,
    "ui/widgets": 4,
    "annotation": 5,
    "video": 6,
    "web": 6,
    "proxy": 6,
    "share": 7,
    "chat": 7,
    "settings": 7,
    "shell": TOP_RANK,
}

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Unit:
    """A folder that owns a set of files: the thing include rules talk about."""

    def __init__(self, name, rank):
        self.name = name
        self.rank = rank

    @property
    def is_feature(self):
        return self.rank == FEATURE_RANK

    def __eq__(self, other):
        return isinstance(other, Unit) and self.name == other.name

    def __hash__(self):
        return hash(self.name)


def unit_of(rel):
    """Unit of a path given relative to src/ (a PurePosixPath)."""
    parts = rel.parts
    if len(parts) <= 1:
        return Unit("src", TOP_RANK)
    first = parts[0]
    if first == "ui":
        sub = "/".join(parts[:2]) if len(parts) > 2 else None
        if sub in FIXED_UNITS:
            return Unit(sub, FIXED_UNITS[sub])
        # Stray files under ui/ are UI building blocks, not features: hold
        # them to the widgets rules rather than letting them slip through.
        return Unit("ui/widgets", FIXED_UNITS["ui/widgets"])
    if first in FIXED_UNITS:
        return Unit(first, FIXED_UNITS[first])
    return Unit(first, FEATURE_RANK)


def label_of(rel):
    """How a target folder is named in messages: meeting/features stays
    visible, since that is the usual surprise."""
    unit = unit_of(rel)
    if unit.is_feature and len(rel.parts) > 2 and rel.parts[1] == "features":
        return f"{unit.name}/features"
    return unit.name


def _normalise(path):
    """Collapses '.' and '..' without touching the file system; returns None
    if the path climbs above its start."""
    out = []
    for part in PurePosixPath(path).parts:
        if part == ".":
            continue
        if part == "..":
            if not out:
                return None
            out.pop()
            continue
        out.append(part)
    return PurePosixPath(*out) if out else None


def resolve(root, including_rel, include):
    """Where a quoted include lands, relative to src/, or None if it is not
    one of ours (third-party, or outside the tree).

    Mirrors the compiler: the including file's folder first, then src/.
    """
    beside = _normalise(PurePosixPath(including_rel).parent / include)
    if beside is not None and (root / beside).is_file():
        return beside
    from_root = _normalise(include)
    if from_root is None:
        return None
    if (root / from_root).is_file():
        return from_root
    # Not present (yet): judge it by name if it names one of our folders, so
    # a missing or generated header does not hide a back-edge.
    if len(from_root.parts) > 1 and (root / from_root.parts[0]).is_dir():
        return from_root
    return None


def verdict(src_unit, target_rel):
    """None if the include is allowed, else the reason text."""
    dst_unit = unit_of(target_rel)
    if src_unit == dst_unit or src_unit.rank == TOP_RANK:
        return None
    dst = label_of(target_rel)
    if src_unit.is_feature and dst_unit.is_feature:
        return (f"{src_unit.name} may not include {dst}; "
                "features never include each other")
    if dst_unit.rank < src_unit.rank:
        return None
    return f"{src_unit.name} may not include {dst}"


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for name in sorted(filenames):
            path = Path(dirpath) / name
            if path.suffix in SOURCE_SUFFIXES:
                yield path


def check(root):
    """Returns (violations, file count); each violation is
    (path relative to src/, line number, include, reason)."""
    root = Path(root)
    violations = []
    count = 0
    for path in source_files(root):
        count += 1
        rel = PurePosixPath(path.relative_to(root).as_posix())
        src_unit = unit_of(rel)
        text = path.read_text(encoding="utf-8", errors="replace")
        for lineno, line in enumerate(text.splitlines(), 1):
            match = INCLUDE_RE.match(line)
            if not match:
                continue
            include = match.group(1).strip()
            # No slash: a header beside this file or a generated one (ui_*.h).
            if "/" not in include:
                continue
            target = resolve(root, rel, include)
            if target is None:
                continue
            reason = verdict(src_unit, target)
            if reason:
                violations.append((rel, lineno, include, reason))
    return violations, count


def main(argv=None):
    default_root = Path(__file__).resolve().parent.parent / "src"
    parser = argparse.ArgumentParser(
        description="Report includes that point up or across the src/ layers.")
    parser.add_argument("--root", type=Path, default=default_root,
                        help="include root to scan (default: %(default)s)")
    args = parser.parse_args(argv)

    root = args.root.resolve()
    if not root.is_dir():
        print(f"check-layers: no such directory: {args.root}", file=sys.stderr)
        return 2

    violations, count = check(root)
    for rel, lineno, include, reason in violations:
        print(f'{root.name}/{rel}:{lineno}: includes "{include}" ({reason})')
    if violations:
        print(f"layers: {len(violations)} violation(s) in {count} files",
              file=sys.stderr)
        return 1
    print(f"layers: ok ({count} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
