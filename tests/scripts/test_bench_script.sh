#!/usr/bin/env bash
# scripts/bench over bench_arrays as built in this build folder: a goal set
# impossibly low through the environment fails the script, which names the
# goal; goals set out of reach of any machine let it pass. Every figure is
# printed in the one form.
#   test_bench_script.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
ROOT="$1"
BUILD="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# scripts/bench runs what it finds in "$TARVO_BUILD_DIR-release/bench".
ln -s "$BUILD" "$work/b-release"
fail() { echo "FAIL: $*"; echo "--- output:"; cat "$work/out"; exit 1; }
bench() { TARVO_NO_BUILD=1 TARVO_BENCH_ROUNDS=1 TARVO_BUILD_DIR="$work/b" "$@" "$ROOT/scripts/bench" bench_arrays > "$work/out" 2>&1; }

form='^[^:]+: [0-9]+\.[0-9]{2} ms, [0-9]+\.[0-9]{2} [^,]+ ms, ratio [0-9]+\.[0-9]{2}, goal <= [0-9]+\.[0-9]{2}: (met|missed)$'

if bench env TARVO_BENCH_GOAL_LINE_APPENDS=0.000001; then
  fail "a missed goal left the script successful"
fi
grep -Eq '^line appends: .*, goal <= 0\.00: missed$' "$work/out" || fail "the figure does not say it missed"
grep -Fxq 'missed goal: line appends (bench_arrays)' "$work/out" || fail "the script does not name the missed goal"
figures="$(grep -Ec ' ms, ratio ' "$work/out")"
[ "$figures" -eq 3 ] || fail "expected 3 figures, found $figures"
grep ' ms, ratio ' "$work/out" | grep -Evq "$form" && fail "a figure is not in the one form"

if ! bench env TARVO_BENCH_GOAL_LINE_APPENDS=1e9 TARVO_BENCH_GOAL_LINE_REMOVALS=1e9 TARVO_BENCH_GOAL_LINE_SORT=1e9; then
  fail "goals that every figure meets failed the script"
fi
grep -q 'missed' "$work/out" && fail "a met goal was reported missed"
[ "$(grep -Ec ': met$' "$work/out")" -eq 3 ] || fail "not every figure says it met its goal"
