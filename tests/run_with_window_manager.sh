#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager (JUCE's windows expect one).
# Usage: run_with_window_manager.sh <command> [arguments...]
set -u
if [ -z "${VELM_INSIDE_XVFB:-}" ]; then
    VELM_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 & wm=$!
for i in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
rc=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $rc
