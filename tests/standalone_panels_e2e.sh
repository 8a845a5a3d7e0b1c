#!/usr/bin/env bash
# Drives the header's panels in the real standalone program under a virtual X display with a window
# manager: the HISTORY panel (a click on a row undoes and redoes), the RESET dock (a chip clicked,
# then RETURN resets), the credits page (opened from the title, closed with ESC). Leaves PNG shots
# of each open panel and checks the stored RESET choice and the value the standalone saved.
# Usage: standalone_panels_e2e.sh <standalone program> <folder for the PNG shots>
set -u
. "$(dirname "$0")/e2e_common.sh"
program="$1"
shots="$2"
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
export E2E_PROGRAM="$program" E2E_SHOTS="$shots"

run_on_display '
start_window_manager
start_program
E2E_CLICK_PAUSE=0.5

# A part of the canvas as a picture; distance = pixels that differ noticeably.
part() { import -window root -crop $3x$4+$(( ex + $1 ))+$(( ey + $2 )) +repage "$E2E_SHOTS/part-$5.png" || fail "part $5"; }
dial() { part 45 118 70 60 "dial-$1"; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/part-$1.png" "$E2E_SHOTS/part-$2.png" null: 2>&1 | cut -d" " -f1; }
closer() { local near far; near=$(distance "dial-$1" "dial-$2"); far=$(distance "dial-$1" "dial-$3"); echo "dial $1: $near px from $2, $far px from $3"; [ $(( near * 4 )) -lt "$far" ]; }
settles() { local end=$((SECONDS + 10)); while :; do dial "$1"; closer "$@" && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

# The header keys follow the title, whose width depends on the skin: with the SPACE skin (the skin
# of a first start) the first key (UNDO) is at x 586; HISTORY is 56 right of it, RESET 84.
keys_x0=586

park
click 874 30; park                                   # DETAIL tab
dial before
part 656 64 320 400 history-area-closed

# A drag of the INPUT knob makes one named step.
xdotool mousemove $(at 80 150) mousedown 1
for dy in 10 20 30 40 50 60; do xdotool mousemove $(at 80 $((150 - dy))); sleep 0.05; done
xdotool mouseup 1
park
end=$((SECONDS + 10))
until dial dragged; [ "$(distance dial-dragged dial-before)" -gt 200 ]; do [ $SECONDS -ge $end ] && fail "the drag did not move the knob"; sleep 0.2; done
sleep 0.5; dial dragged

# HISTORY: the newest step on top, then OPENED; a click on OPENED undoes it, a click on the redo row brings it back.
click $(( keys_x0 + 56 + 13 )) 29; park
shot panel-history
part 656 64 320 400 history-area-open
[ "$(distance history-area-open history-area-closed)" -gt 2000 ] || fail "the HISTORY key opened no panel"
click 760 140                                        # row 1: OPENED
settles undone before dragged || fail "a click on OPENED did not undo the drag"
shot panel-history-undone
click 760 116                                        # row 0: the step to redo
settles redone dragged before || fail "a click on the redo row did not redo the drag"
xdotool key Escape; sleep 0.5; park
part 656 64 320 400 history-area-reclosed
[ "$(distance history-area-reclosed history-area-closed)" -lt 2000 ] || fail "ESC did not close the HISTORY panel"

# RESET: tick INPUT as well (a click on a chip), then RETURN resets what is ticked.
click $(( keys_x0 + 84 + 13 )) 29; park
shot panel-reset
click 81 490                                         # the INPUT chip
xdotool key Return; sleep 0.5; park
settles reset before dragged || fail "RETURN after a chip click did not reset INPUT"
shot panel-reset-done
xdotool key Escape; sleep 0.5

# Credits: the title opens the page, ESC closes it.
click 40 28
sleep 2.5
shot panel-credits
part 300 100 400 300 credits-open
xdotool key Escape; sleep 0.5; park
part 300 100 400 300 credits-closed
[ "$(distance credits-open credits-closed)" -gt 2000 ] || fail "the credits page did not open or did not close"

quit_program
exit 0
' || exit 1

editor_settings="$XDG_CONFIG_HOME/Morvane/VELM TORVAL.settings"
grep -q 'name="reset" val="60|INPUT EQ GLUE MULTIBAND STEREO SATURATE LIMITER"' "$editor_settings" \
    || { echo "FAIL: the RESET choice was not stored"; cat "$editor_settings"; exit 1; }

settings="$HOME/.config/VELM TORVAL.settings"
saved_plugin_state "$settings" "$home/state.xml" || exit 1
python3 - "$home/state.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1]).getroot()
value = next(float(p.get("value")) for p in tree.iter("PARAM") if p.get("id") == "inputGain")
print("saved inputGain:", value)
if abs(value) > 0.01:
    sys.exit("FAIL: inputGain %.2f was not reset" % value)
PY
