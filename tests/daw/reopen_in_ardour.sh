#!/usr/bin/env bash
# A session saved in Ardour (Debian's package, run headless with its Lua session tool) reopens as it
# was saved: a program picked from the DAW's preset list before or after edits, save, reopen in a fresh
# process. The DAW's view of the 43 values and the plug-in state it saves again must equal what was saved.
# Usage: reopen_in_ardour.sh <VST3 bundle> <class id>
set -euo pipefail
bundle="$1"
uid="$2"
here="$(cd "$(dirname "$0")" && pwd)"
export DAW_SCRIPTS="$here"
if ! command -v ardour7-lua >/dev/null; then
  echo "ardour7-lua missing: run scripts/setup.sh" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
# With no display set JUCE opens ":0.0"; the DAW must not depend on another test's display.
unset DISPLAY
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/$(basename "$bundle")"
# The DAW's Lua tool skips a plug-in whose scan cache is older than the bundle.
find "$installed" -exec touch -d "2020-01-01" {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f "$installed" >/dev/null 2>&1

# The plug-in's own values inside the state the DAW saved in its session file.
plugin_values() {
  python3 - "$1" <<'PY'
import base64, re, sys
text = open(sys.argv[1]).read()
chunk = base64.b64decode(re.search(r"<chunk>([^<]+)</chunk>", text).group(1))
xml = chunk[chunk.index(b"<?xml"):].decode("utf-8", "replace")
print(" ".join(f"{k}={v}" for k, v in re.findall(r'<PARAM id="([^"]+)" value="([^"]+)"', xml)))
PY
}

compare() { # what, expected, actual
  python3 - "$@" <<'PY'
import sys
what, a, b = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
if len(a) != 43 or len(b) != 43:
    sys.exit(f"{what}: {len(a)} and {len(b)} values, not 43")
def parse(v):
    k, _, x = v.rpartition("=")
    return k, float(x)
bad = [(x, y) for x, y in zip(a, b) if parse(x)[0] != parse(y)[0] or abs(parse(x)[1] - parse(y)[1]) > 1e-5]
if bad:
    sys.exit(f"{what}: {len(bad)} values differ: {bad}")
PY
}

# Runs one script in a fresh DAW process; prints its VALUES line, or its output and fails.
run_daw() {
  local out
  out="$(timeout 120 ardour7-lua "$here/$1" 2>&1)" || true
  if ! grep -q '^VALUES ' <<<"$out"; then
    echo "$1 ($ORDER, $PRESET_URI) gave no values:" >&2
    tail -20 <<<"$out" >&2
    return 1
  fi
  sed -n 's/^VALUES //p' <<<"$out"
}

status=0
for order in program-first edits-first; do
  for preset in 0037 0093; do
    export SESSION_DIR="$work/session-$order-$preset" ORDER="$order"
    export PRESET_URI="VST3-P:$uid:$preset"
    saved="$(run_daw session_save.lua)"
    cp "$SESSION_DIR/reopen.ardour" "$work/saved.ardour"
    reopened="$(run_daw session_reopen.lua)"
    if ! compare "$order $preset, the DAW's view" "$saved" "$reopened" \
       || ! compare "$order $preset, the plug-in's state" "$(plugin_values "$work/saved.ardour")" \
                                                           "$(plugin_values "$SESSION_DIR/reopen.ardour")"; then
      status=1
    else
      echo "$order $preset: reopened as saved"
    fi
  done
done
exit $status
