#!/usr/bin/env bash
# User presets in the real standalone program under a virtual X display with a window manager:
# SAVE opens JUCE's own save dialog, a name is typed and saved; ">" loads another factory preset;
# the preset menu's USER item loads the saved preset back. Checks the file, the preset name on
# screen and the state the standalone keeps when it quits; leaves PNG shots.
# Usage: standalone_presets_e2e.sh <standalone program> <folder for the PNG shots>
set -u
. "$(dirname "$0")/e2e_common.sh"
program="$1"
shots="$2"
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
presets="$home/Music/Morvane/VELM TORVAL/Presets"
export E2E_PROGRAM="$program" E2E_SHOTS="$shots" E2E_PRESETS="$presets"

run_on_display '
start_window_manager quiet
start_program
E2E_CLICK_PAUSE=0.5

# Shots of the whole screen, dialogs and menus included.
shot() { import -window root +repage "$E2E_SHOTS/presets-$1.png" || fail "screenshot $1"; }
# The preset name box of the header (canvas 320, 14, 200 x 30; SPACE skin, 100 %).
name() { import -window root -crop 200x30+$(( ex + 320 ))+$(( ey + 14 )) +repage "$E2E_SHOTS/presets-name-$1.png" || fail "crop $1"; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/presets-name-$1.png" "$E2E_SHOTS/presets-name-$2.png" null: 2>&1 | cut -d" " -f1; }
changes() { local end=$((SECONDS + 10)); while :; do name "$1"; [ "$(distance "$1" "$2")" -gt "$3" ] && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }
settlesto() { local end=$((SECONDS + 10)); while :; do name "$1"; [ "$(distance "$1" "$2")" -lt "$3" ] && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

park; name start

# SAVE: the JUCE dialog, a window of the program itself, named "Save preset".
click 555 29
waitfor 10 xdotool search --onlyvisible --name "^Save preset$" || fail "SAVE opened no dialog"
dialog=$(xdotool search --onlyvisible --name "^Save preset$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$WIDTH" -eq 600 ] && [ "$HEIGHT" -eq 500 ] || fail "not the JUCE save dialog (${WIDTH}x${HEIGHT})"
dx=$X; dy=$Y
xdotool mousemove $(( dx + 300 )) $(( dy + 437 )) click 1; sleep 0.3      # the file name box
xdotool key ctrl+a; sleep 0.1
xdotool type --delay 30 "E2E Keep.txt"; sleep 0.3
shot dialog-typed
xdotool mousemove $(( dx + 553 )) $(( dy + 476 )) click 1                 # Save
waitfor 10 test -f "$E2E_PRESETS/E2E Keep.velmtorval" || fail "no preset file written"
waitfor 5 bash -c "! xdotool search --onlyvisible --name \"^Save preset$\"" || fail "the dialog stayed open"
grep -q "presetName=\"E2E Keep\"" "$E2E_PRESETS/E2E Keep.velmtorval" || fail "the file does not carry the name"
park
changes saved start 100 || fail "the preset name did not change to the saved name"

click 505 29; park                                                       # ">"
changes next saved 100 || fail "> loaded no other preset"

# The preset menu: the last item is USER; its first entry is the saved preset.
click 420 29
sleep 0.5
xdotool key Up; sleep 0.2
xdotool key Right; sleep 0.4
shot menu-user
xdotool key Return; sleep 0.5
park
settlesto loaded saved 40 || fail "the USER item did not load the saved preset back"
shot loaded

quit_program
exit 0
' || exit 1

settings="$HOME/.config/VELM TORVAL.settings"
[ -f "$settings" ] || { echo "FAIL: the standalone saved no settings"; exit 1; }

# The state the standalone kept at exit is the saved preset: its name and every value.
saved_plugin_state "$settings" "$home/state.xml" || exit 1
python3 - "$home/state.xml" "$presets/E2E Keep.velmtorval" <<'PY'
import sys, xml.etree.ElementTree as ET
kept = ET.parse(sys.argv[1]).getroot()
saved = ET.parse(sys.argv[2]).getroot()
if kept.get("presetName") != "E2E Keep":
    sys.exit("FAIL: the standalone ended on preset %r" % kept.get("presetName"))
values = lambda root: {p.get("id"): float(p.get("value")) for p in root.iter("PARAM")}
k, s = values(kept), values(saved)
wrong = [i for i in s if i not in ("bypass", "levelMatch") and abs(k.get(i, 1e9) - s[i]) > 1e-4]
if len(s) != 43 or wrong:
    sys.exit("FAIL: values differ from the saved preset: %s" % wrong)
print("saved preset loaded back: 43 values, name E2E Keep")
PY
