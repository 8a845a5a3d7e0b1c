#!/usr/bin/env bash
# The TORVAL page in the real standalone program under a virtual X display with a window manager,
# once per skin: clicks B and A on the A/B switch and MATCH TARGET, checks that the switch and the
# status line change on screen, and keeps PNG shots of the page.
# Usage: standalone_torval_e2e.sh <standalone program> <folder for the PNG shots>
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
# Canvas areas: the A/B switch (764, 74, 72 x 22) and the status line of the upper header (274, 74, 372 x 22).
crop() { import -window root -crop "$2"x"$3"+$(( ex + $4 ))+$(( ey + $5 )) +repage "$E2E_SHOTS/$E2E_NAME-$1.png" || fail "crop $1"; }
ab() { crop "ab-$1" 72 22 764 74; }
status() { crop "status-$1" 372 22 274 74; }
distance() { compare -metric AE -fuzz 8% "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>&1 | cut -d" " -f1; }
# Takes crop $2 of kind $1 until it differs from crop $3 by more than $4 pixels, at most 10 s.
changes() { local end=$((SECONDS + 10)); while :; do "$1" "$2"; [ "$(distance "$1-$2" "$1-$3")" -gt "$4" ] && return 0; [ $SECONDS -ge $end ] && return 1; sleep 0.2; done; }

park
ab a; status start
shot "torval-$E2E_NAME-start"

click 818 85; park                              # B half
changes ab b a 100 || fail "the A/B switch did not light B"
changes status b start 100 || fail "no status line after switching to B"

click 731 252; park                             # MATCH TARGET, nothing measured yet
changes status match b 100 || fail "MATCH TARGET wrote no status line"
shot "torval-$E2E_NAME"

click 782 85; park                              # A half
changes ab back b 100 || fail "the A/B switch did not light A again"
[ "$(distance ab-back ab-a)" -lt 40 ] || fail "A looks different from the start"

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
echo "TORVAL page driven in both skins"
