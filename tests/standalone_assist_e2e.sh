#!/usr/bin/env bash
# The ASSIST page in the real standalone program under a virtual X display with a window manager,
# once per skin: opens the page, picks a genre in the TARGET menu with the keys, presses LISTEN and
# CANCEL, checks that the chip, the balance's title and the status line change on screen, and keeps
# PNG shots of the page (and of the open menu).
# Usage: standalone_assist_e2e.sh <standalone program> <folder for the PNG shots>
set -u
. "$(dirname "$0")/e2e_common.sh"
program="$1"
shots="$2"
mkdir -p "$shots"

run_skin() {
    local skin=$1 name=$2
    local home
    home=$(make_skin_home "$skin")

    HOME="$home" XDG_CONFIG_HOME="$home/.config" E2E_PROGRAM="$program" E2E_SHOTS="$shots" E2E_NAME="$name" \
    run_on_display '
start_window_manager
start_program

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

quit_program
exit 0
'
    local result=$?
    rm -rf "$home"
    return $result
}

run_skin 1 space || exit 1
run_skin 0 velm || exit 1
echo "ASSIST page driven in both skins"
