#!/usr/bin/env bash
# Drives the real standalone program under a virtual X display with a window manager: opens the
# window, shows each page, hovers and drags the INPUT knob on the DETAIL page (its label shows the
# value only while touched), undoes and redoes with the keys, right-clicks the UNDO key (which must
# not undo), quits through the window manager and checks the value the standalone saved.
# Usage: standalone_e2e.sh <standalone program> <folder for the PNG shots>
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
echo "window ${WIDTH}x${HEIGHT} at $X,$Y; editor at $ex,$ey"

# The INPUT dial on the DETAIL page (without its label, which shows the value only while hovered), as a picture; distance = pixels that differ noticeably.
dial() { import -window root -crop 70x60+$(( ex + 45 ))+$(( ey + 118 )) +repage "$E2E_SHOTS/dial-$1.png" || fail "dial $1"; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/dial-$1.png" "$E2E_SHOTS/dial-$2.png" null: 2>&1 | cut -d" " -f1; }
# True when picture $1 is much closer to $2 than to $3.
closer() { local near far; near=$(distance "$1" "$2"); far=$(distance "$1" "$3"); echo "dial $1: $near px from $2, $far px from $3"; [ $(( near * 4 )) -lt "$far" ]; }
# Takes picture $1 until it is much closer to $2 than to $3 (the program may be slow to repaint), at most 10 s.
settles() { local end=$((SECONDS + 10)); while :; do dial "$1"; closer "$@" && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

# The INPUT label under the dial: its name, or its value while the dial is touched.
label() { import -window root -crop 60x18+$(( ex + 50 ))+$(( ey + 179 )) +repage "$E2E_SHOTS/label-$1.png" || fail "label $1"; }
label_distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/label-$1.png" "$E2E_SHOTS/label-$2.png" null: 2>&1 | cut -d" " -f1; }
# Takes label $1 until it shows the same as label $3 (when $2 is "is") or something else ("differs"), at most 5 s.
label_settles() {
    local end=$((SECONDS + 5)) d
    while :; do
        label "$1"; d=$(label_distance "$1" "$3")
        if [ "$2" = is ]; then [ "$d" -le 4 ] && return 0; else [ "$d" -ge 40 ] && return 0; fi
        [ $SECONDS -ge $end ] && { echo "label $1: $d px from $3"; return 1; }
        sleep 0.2
    done
}

park; shot page-torval
click 874 30; park; shot page-detail          # DETAIL tab
dial before
label name

# Hovering shows the value; moving away brings the name back. The pointer rests low right on the
# dial, so its tooltip opens clear of the label.
xdotool mousemove $(at 95 160)
label_settles hover differs name || fail "hovering the INPUT dial did not show its value"
park
label_settles unhovered is name || fail "the INPUT label kept the value after the pointer left"

# Drag the INPUT knob (dial centre at canvas 80, 150) up by 60 pixels.
xdotool mousemove $(at 80 150) mousedown 1
for dy in 10 20 30 40 50 60; do xdotool mousemove $(at 80 $((150 - dy))); sleep 0.05; done
xdotool mouseup 1
park
end=$((SECONDS + 10))
until dial dragged; [ "$(distance dragged before)" -gt 200 ]; do [ $SECONDS -ge $end ] && fail "the drag did not move the knob"; sleep 0.2; done
sleep 0.3; dial dragged; shot page-detail-dragged
label_settles dragged is name || fail "after the drag the INPUT label still shows the value, not its name"

xdotool key ctrl+z
settles undone before dragged || fail "Ctrl+Z did not put the knob back"
xdotool key ctrl+shift+z
settles redone dragged before || fail "Ctrl+Shift+Z did not redo the drag"

# A right click on the UNDO key (the first header key, at x 586 with the SPACE skin of a first
# start) is left to the editor: nothing is undone.
xdotool mousemove $(at 599 29) click 3; sleep 0.5; park; sleep 0.5
dial right-clicked; closer right-clicked dragged before || fail "a right click on UNDO undid the drag"

click 942 30; park; shot page-assist          # ASSIST tab

quit_program
exit 0
' || exit 1

settings="$HOME/.config/VELM TORVAL.settings"
[ -f "$settings" ] || { echo "FAIL: the standalone saved no settings"; exit 1; }

saved_plugin_state "$settings" "$home/state.xml" || exit 1
python3 - "$home/state.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1]).getroot()
value = next(float(p.get("value")) for p in tree.iter("PARAM") if p.get("id") == "inputGain")
print("saved inputGain:", value)
# 60 pixels of a 220-pixel full drag over -12..12 dB: about 6.5 dB.
if not (5.5 <= value <= 7.5):
    sys.exit("FAIL: inputGain %.2f is not the dragged value" % value)
PY
