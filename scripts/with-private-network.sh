#!/usr/bin/env bash
# Runs one test program in a network namespace of its own with only a
# loopback interface: tests that listen on or connect to the client's fixed
# local ports (the calendar add-in's) then never meet another test's client.
# Root keeps its user namespace, so a test can still play another user.
# Exits 77 (skipped) where the system allows no such namespace.
if [ "$(id -u)" = 0 ]; then
    flags=-n
else
    flags=-rn
fi
if ! unshare $flags true 2>/dev/null; then
    echo "no private network namespace here (unshare $flags)" >&2
    exit 77
fi
exec unshare $flags sh -c 'ip link set lo up && exec "$@"' sh "$@"
