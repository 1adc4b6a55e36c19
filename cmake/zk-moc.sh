#!/bin/sh
# One moc run as a build step:
#   zk-moc.sh <moc> <input> <output> <depfile> <depfile rule name> [moc options]
# A file that names none of Qt's meta-object macros gets an empty output at once:
# moc would read all of Qt's headers only to find nothing in it.
set -e
moc=$1 input=$2 output=$3 depfile=$4 rule=$5
shift 5
if grep -qE '(^|[^A-Za-z0-9_])(Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)' "$input"; then
    exec "$moc" "$@" --output-dep-file --dep-file-path "$depfile" --dep-file-rule-name "$rule" \
        -o "$output" "$input"
fi
: > "$output"
printf '%s: %s\n' "$rule" "$input" > "$depfile"
