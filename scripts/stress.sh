#!/usr/bin/env bash
# Runs the host stress scenarios (tests/host/HostStressTest.cpp) repeatedly, each run in a process
# of its own, and counts passes, failures, crashes, hangs and ThreadSanitizer reports per scenario.
#
#   scripts/stress.sh [-b build-dir] [-s seconds-per-run] [-r runs-per-scenario] [-j parallel-runs] [scenario...]
#
# The build dir must hold a built velm_host_test (and the bundle it loads). Logs of every run are
# kept in <build-dir>/stress-logs.
set -uo pipefail
cd "$(dirname "$0")/.."

build_dir="${VELM_BUILD_DIR:-build}"
seconds=10
runs=5
jobs=2
while getopts "b:s:r:j:" opt; do
  case "$opt" in
    b) build_dir="$OPTARG" ;;
    s) seconds="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    *) echo "usage: $0 [-b build-dir] [-s seconds] [-r runs] [-j jobs] [scenario...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=(ProgramChanges ProgramChangesWhileMidiProgramChangesArrive StateReadsWhileMidiProgramChangesArrive
             EverythingMixedWithMidiProgramChanges LoadAndDestroyCycles)
fi

binary="$build_dir/tests/velm_host_test"
if [ ! -x "$binary" ]; then
  echo "no $binary: build velm_host_test first" >&2
  exit 2
fi

logs="$build_dir/stress-logs"
rm -rf "$logs"
mkdir -p "$logs"

# One run: its outcome is written next to its log.
run_one() {
  local scenario="$1" run="$2" log="$logs/$1.$2.log"
  VELM_STRESS_SECONDS="$seconds" timeout --signal=KILL $((seconds + 120)) \
    "$binary" --gtest_filter="HostStress.$scenario" >"$log" 2>&1
  local rc=$?
  local outcome
  if grep -q "^HANG" "$log" || [ $rc -eq 137 ]; then outcome=hang
  elif grep -q "\[  PASSED  \] 1 test" "$log"; then outcome=pass
  elif grep -q "\[  FAILED  \]" "$log"; then outcome=fail
  else outcome=crash
  fi
  local reports
  reports=$(grep -c "^WARNING: ThreadSanitizer:" "$log")
  echo "$outcome $rc $reports" >"$log.outcome"
}
export -f run_one
export logs seconds binary

for scenario in "${scenarios[@]}"; do
  for run in $(seq 1 "$runs"); do
    echo "$scenario $run"
  done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'

status=0
printf "%-46s %5s %5s %5s %6s %5s %5s %8s\n" scenario runs secs pass fail crash hang tsan
for scenario in "${scenarios[@]}"; do
  pass=0 fail=0 crash=0 hang=0 tsan=0
  for f in "$logs/$scenario".*.log.outcome; do
    read -r outcome _ reports <"$f"
    case "$outcome" in
      pass) pass=$((pass + 1)) ;;
      fail) fail=$((fail + 1)) ;;
      crash) crash=$((crash + 1)) ;;
      hang) hang=$((hang + 1)) ;;
    esac
    tsan=$((tsan + reports))
  done
  printf "%-46s %5s %5s %5s %6s %5s %5s %8s\n" "$scenario" "$runs" "$seconds" "$pass" "$fail" "$crash" "$hang" "$tsan"
  if [ "$pass" -ne "$runs" ] || [ "$tsan" -ne 0 ]; then status=1; fi
done
if grep -qh "^SUMMARY: ThreadSanitizer" "$logs"/*.log 2>/dev/null; then
  echo "ThreadSanitizer reports by place (count, first frame):"
  grep -h "^SUMMARY: ThreadSanitizer" "$logs"/*.log | sed -E 's/^SUMMARY: ThreadSanitizer: //; s#/usr/share/juce/modules/##; s/\(pid=[0-9]+\)//' \
    | sort | uniq -c | sort -rn
fi
echo "logs: $logs"
exit $status
