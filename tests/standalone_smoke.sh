#!/usr/bin/env bash
# Starts the standalone program under a virtual X display and checks that it stays up with its window open.
set -u
program="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$0" & pid=$!
    for i in $(seq 1 40); do
        sleep 0.25
        kill -0 $pid 2>/dev/null || { echo "standalone exited early"; exit 1; }
        if xwininfo -root -tree 2>/dev/null | grep -q "VELM TORVAL"; then
            sleep 1
            kill -0 $pid 2>/dev/null || { echo "standalone died after opening its window"; exit 1; }
            kill $pid; wait $pid 2>/dev/null
            echo "window opened"
            exit 0
        fi
    done
    echo "no window appeared"; kill $pid 2>/dev/null; exit 1
' "$program"
