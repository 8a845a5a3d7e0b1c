#!/usr/bin/env bash
# The ASSIST page in the real standalone program under a virtual X display with a window manager,
# once per skin: opens the page, picks a genre in the TARGET menu with the keys, presses LISTEN and
# CANCEL, checks that the chip, the balance's title and the status line change on screen, and keeps
# PNG shots of the page (and of the open menu).
# Usage: standalone_assist_e2e.sh <standalone program> <folder for the PNG shots>
set -u
program="$1"
shots="$2"
mkdir -p "$shots"

run_skin() {
    local skin=$1 name=$2
    local home
    home=$(mktemp -d)
    mkdir -p "$home/.config/Morvane"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="skin" val="%s"/>\n</PROPERTIES>\n' "$skin" \
        > "$home/.config/Morvane/VELM TORVAL.settings"

    HOME="$home" XDG_CONFIG_HOME="$home/.config" E2E_PROGRAM="$program" E2E_SHOTS="$shots" E2E_NAME="$name" \
    xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
set -u
fail() { echo "FAIL ($E2E_NAME): $*"; kill "$app" "$wm" 2>/dev/null; exit 1; }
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

eval "$(xdotool getwindowgeometry --shell "$win")"
border=$(( (WIDTH - 1000) / 2 ))
ex=$(( X + border )); ey=$(( Y + HEIGHT - border - 640 ))
[ "$border" -ge 0 ] && [ "$border" -le 20 ] || fail "unexpected window size ${WIDTH}x${HEIGHT}"

at() { echo $(( ex + $1 )) $(( ey + $2 )); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.4; }
park() { xdotool mousemove $(at 500 630); sleep 0.3; }
shot() { import -window root -crop 1000x640+${ex}+${ey} +repage "$E2E_SHOTS/$1.png" || fail "screenshot $1"; }
# Canvas areas: the TARGET chip (252, 74, 200 x 22), the title row of the tonal balance
# (50, 224, 300 x 16), the status line (38, 570, 412 x 36) and the explanation (38, 114, 412 x 40).
crop() { import -window root -crop "$2"x"$3"+$(( ex + $4 ))+$(( ey + $5 )) +repage "$E2E_SHOTS/$E2E_NAME-$1.png" || fail "crop $1"; }
chip() { crop "chip-$1" 200 22 252 74; }
title() { crop "title-$1" 300 16 50 224; }
status() { crop "status-$1" 412 36 38 570; }
explanation() { crop "explanation-$1" 412 40 38 114; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>&1 | cut -d" " -f1; }
# Takes crop $2 of kind $1 until it differs from crop $3 by more than $4 pixels, at most 10 s.
changes() { local end=$((SECONDS + 10)); while :; do "$1" "$2"; [ "$(distance "$1-$2" "$1-$3")" -gt "$4" ] && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

park
explanation torval
click 942 30; park                              # ASSIST tab
changes explanation assist torval 200 || fail "the ASSIST page did not show"
sleep 0.3
chip flat; title flat; status start
shot "assist-$E2E_NAME-start"

click 352 85                                    # TARGET chip: the genre menu opens under it
sleep 0.6
shot "assist-$E2E_NAME-menu"
for i in 1 2 3 4; do xdotool key Down; sleep 0.1; done
xdotool key Return; park                        # the fourth genre: Iron
changes chip iron flat 40 || fail "the chip did not change with the genre"
changes title iron flat 20 || fail "the balance title did not follow the genre"

click 88 167; park                              # LISTEN
changes status listening start 100 || fail "LISTEN wrote no status line"
shot "assist-$E2E_NAME-listening"
click 299 167; park                             # CANCEL
changes status cancelled listening 100 || fail "CANCEL wrote no status line"
shot "assist-$E2E_NAME"

xdotool key --window "$win" alt+F4 2>/dev/null || xdotool key alt+F4
for i in $(seq 1 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not quit"
wait $app
kill $wm 2>/dev/null
exit 0
'
    local result=$?
    rm -rf "$home"
    return $result
}

run_skin 1 space || exit 1
run_skin 0 velm || exit 1
echo "ASSIST page driven in both skins"
