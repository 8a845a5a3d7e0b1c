#!/usr/bin/env bash
# The TORVAL page in the real standalone program under a virtual X display with a window manager,
# once per skin: clicks B and A on the A/B switch and MATCH TARGET, checks that the switch and the
# status line change on screen, and keeps PNG shots of the page.
# Usage: standalone_torval_e2e.sh <standalone program> <folder for the PNG shots>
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

quit_program
exit 0
'
    local result=$?
    rm -rf "$home"
    return $result
}

run_skin 1 space || exit 1
run_skin 0 velm || exit 1
echo "TORVAL page driven in both skins"
