# Shared pieces of the end-to-end scripts that drive the real standalone program on a virtual
# X display. Sourced, not run: by a script itself (for run_on_display, make_skin_home and
# saved_plugin_state) and again inside the display (for the rest).

E2E_COMMON="${BASH_SOURCE[0]}"
E2E_SCREEN="-screen 0 1400x900x24"

# Runs the bash commands $1 on a fresh virtual display with this file already sourced.
run_on_display() {
    E2E_COMMON="$E2E_COMMON" xvfb-run -a -s "$E2E_SCREEN" bash -c "set -u
. \"\$E2E_COMMON\"
$1"
}

# Makes a fresh home whose editor settings pick skin $1; prints its path.
make_skin_home() {
    local home
    home=$(mktemp -d)
    mkdir -p "$home/.config/Morvane"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="skin" val="%s"/>\n</PROPERTIES>\n' "$1" \
        > "$home/.config/Morvane/VELM TORVAL.settings"
    echo "$home"
}

# Writes the plug-in state the standalone saved in settings file $1 as XML to file $2.
saved_plugin_state() {
    python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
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
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write(data[8:].split(b"\0", 1)[0].decode("utf-8"))   # after JUCE's binary-XML header
PY
}

# --- inside the display ---

app=""
wm=""
E2E_CLICK_PAUSE=0.4

fail() { echo "FAIL${E2E_NAME:+ ($E2E_NAME)}: $*"; kill "$app" "$wm" 2>/dev/null; exit 1; }

# Polls a command until it succeeds, at most $1 seconds.
waitfor() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

# Starts openbox (quietly when $1 is "quiet") and waits for it to take the display.
start_window_manager() {
    if [ "${1:-}" = quiet ]; then
        openbox --sm-disable >/dev/null 2>&1 & wm=$!
    else
        openbox --sm-disable & wm=$!
    fi
    waitfor 10 xprop -root _NET_SUPPORTING_WM_CHECK || { echo "FAIL: no window manager"; exit 1; }
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || sleep 1
}

# Starts $E2E_PROGRAM, waits for its window and focuses it; sets app, win, X Y WIDTH HEIGHT and
# ex ey, the editor's top left corner (1000 x 640 at 100 %, at the bottom inside an even border).
start_program() {
    "$E2E_PROGRAM" & app=$!
    waitfor 30 xdotool search --onlyvisible --name "^VELM TORVAL" || fail "no window appeared"
    win=$(xdotool search --onlyvisible --name "^VELM TORVAL" | head -1)
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    sleep 0.5

    eval "$(xdotool getwindowgeometry --shell "$win")"   # X Y WIDTH HEIGHT
    border=$(( (WIDTH - 1000) / 2 ))
    ex=$(( X + border )); ey=$(( Y + HEIGHT - border - 640 ))
    [ "$border" -ge 0 ] && [ "$border" -le 20 ] || fail "unexpected window size ${WIDTH}x${HEIGHT}"
}

at() { echo $(( ex + $1 )) $(( ey + $2 )); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep "$E2E_CLICK_PAUSE"; }
park() { xdotool mousemove $(at 500 630); sleep 0.3; }   # over the page background, away from any control
shot() { import -window root -crop 1000x640+${ex}+${ey} +repage "$E2E_SHOTS/$1.png" || fail "screenshot $1"; }

# Quits through the window manager and stops it; fails when the program stays up.
quit_program() {
    xdotool key --window "$win" alt+F4 2>/dev/null || xdotool key alt+F4
    for i in $(seq 1 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
    kill -0 $app 2>/dev/null && fail "the program did not quit"
    wait $app
    kill $wm 2>/dev/null
}
