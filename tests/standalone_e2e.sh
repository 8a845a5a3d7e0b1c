#!/usr/bin/env bash
# Drives the real standalone program under a virtual X display with a window manager: opens the
# window, shows each page, drags the INPUT knob on the DETAIL page, undoes and redoes with the keys,
# quits through the window manager and checks the value the standalone saved.
# Usage: standalone_e2e.sh <standalone program> <folder for the PNG shots>
set -u
program="$1"
shots="$2"
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
export E2E_PROGRAM="$program" E2E_SHOTS="$shots"

xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
set -u
fail() { echo "FAIL: $*"; kill "$app" "$wm" 2>/dev/null; exit 1; }

# Polls a command until it succeeds, at most $1 seconds.
waitfor() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

openbox --sm-disable & wm=$!
waitfor 10 xprop -root _NET_SUPPORTING_WM_CHECK || { echo "FAIL: no window manager"; exit 1; }
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || sleep 1

"$E2E_PROGRAM" & app=$!
waitfor 30 xdotool search --onlyvisible --name "^VELM TORVAL" || fail "no window appeared"
win=$(xdotool search --onlyvisible --name "^VELM TORVAL" | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$win")"   # X Y WIDTH HEIGHT
# The editor (1000 x 640 at 100 %) fills the bottom of the window inside an even border.
border=$(( (WIDTH - 1000) / 2 ))
ex=$(( X + border )); ey=$(( Y + HEIGHT - border - 640 ))
[ "$border" -ge 0 ] && [ "$border" -le 20 ] || fail "unexpected window size ${WIDTH}x${HEIGHT}"
echo "window ${WIDTH}x${HEIGHT} at $X,$Y; editor at $ex,$ey"

at() { echo $(( ex + $1 )) $(( ey + $2 )); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.4; }
park() { xdotool mousemove $(at 500 630); sleep 0.3; }   # over the page background, away from any control
shot() { import -window root -crop 1000x640+${ex}+${ey} +repage "$E2E_SHOTS/$1.png" || fail "screenshot $1"; }
# The INPUT dial on the DETAIL page (without its label, which shows the value only while hovered), as a picture; distance = pixels that differ noticeably.
dial() { import -window root -crop 70x60+$(( ex + 45 ))+$(( ey + 118 )) +repage "$E2E_SHOTS/dial-$1.png" || fail "dial $1"; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/dial-$1.png" "$E2E_SHOTS/dial-$2.png" null: 2>&1 | cut -d" " -f1; }
# True when picture $1 is much closer to $2 than to $3.
closer() { local near far; near=$(distance "$1" "$2"); far=$(distance "$1" "$3"); echo "dial $1: $near px from $2, $far px from $3"; [ $(( near * 4 )) -lt "$far" ]; }
# Takes picture $1 until it is much closer to $2 than to $3 (the program may be slow to repaint), at most 10 s.
settles() { local end=$((SECONDS + 10)); while :; do dial "$1"; closer "$@" && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

park; shot page-torval
click 874 30; park; shot page-detail          # DETAIL tab
dial before

# Drag the INPUT knob (dial centre at canvas 80, 150) up by 60 pixels.
xdotool mousemove $(at 80 150) mousedown 1
for dy in 10 20 30 40 50 60; do xdotool mousemove $(at 80 $((150 - dy))); sleep 0.05; done
xdotool mouseup 1
park
end=$((SECONDS + 10))
until dial dragged; [ "$(distance dragged before)" -gt 200 ]; do [ $SECONDS -ge $end ] && fail "the drag did not move the knob"; sleep 0.2; done
sleep 0.3; dial dragged; shot page-detail-dragged

xdotool key ctrl+z
settles undone before dragged || fail "Ctrl+Z did not put the knob back"
xdotool key ctrl+shift+z
settles redone dragged before || fail "Ctrl+Shift+Z did not redo the drag"

click 942 30; park; shot page-assist          # ASSIST tab

xdotool key --window "$win" alt+F4 2>/dev/null || xdotool key alt+F4
for i in $(seq 1 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not quit"
wait $app
kill $wm 2>/dev/null
exit 0
' || exit 1

settings="$HOME/.config/VELM TORVAL.settings"
[ -f "$settings" ] || { echo "FAIL: the standalone saved no settings"; exit 1; }

python3 - "$settings" <<'PY'
import re, sys, xml.etree.ElementTree as ET
props = ET.parse(sys.argv[1]).getroot()
state = next((v.get("val") for v in props.iter("VALUE") if v.get("name") == "filterState"), None)
if not state:
    sys.exit("FAIL: no plug-in state saved")
# JUCE's MemoryBlock base64: "<size>.<chars>", 6 bits per char, least significant bits first.
size, chars = state.split(".", 1)
table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
bits = 0
for i, c in enumerate(chars):
    bits |= table.index(c) << (6 * i)
data = bits.to_bytes(int(size) + 8, "little")[: int(size)]
xml = data[8:].split(b"\0", 1)[0].decode("utf-8")   # after JUCE's binary-XML header
tree = ET.fromstring(xml)
value = next(float(p.get("value")) for p in tree.iter("PARAM") if p.get("id") == "inputGain")
print("saved inputGain:", value)
# 60 pixels of a 220-pixel full drag over -12..12 dB: about 6.5 dB.
if not (5.5 <= value <= 7.5):
    sys.exit("FAIL: inputGain %.2f is not the dragged value" % value)
PY
