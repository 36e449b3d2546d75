#!/usr/bin/env bash
# The test suite's wall time against its slowest entry, at ctest -j(cores).
# Each round runs the whole suite of a built tree and gives: its wall time;
# its slowest entry, and their ratio (the figure set against 1.5); the
# processor time its processes used (user + system), and the least wall
# time that work allows on this machine's cores, with the wall time over it
# (near 1: the run is bound by its work, not by waits or one long entry).
# min / median / max over the rounds follow, with the load before each.
#
# usage: bench/suite_wall.sh [build dir, default build] [rounds, default 3]
set -euo pipefail
build="${1:-build}"
rounds="${2:-3}"
cores="$(nproc)"
[ -f "$build/CTestTestfile.cmake" ] || { echo "no built tree with tests in $build" >&2; exit 2; }
log="$(mktemp)"
figures="$(mktemp)"
trap 'rm -f "$log" "$figures"' EXIT

echo "test suite of $build at ctest -j$cores, $rounds rounds"
for ((r = 1; r <= rounds; r++)); do
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  TIMEFORMAT='%R %U %S'
  times="$( { time QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --parallel "$cores" --timeout 300 >"$log" 2>&1 || true; } 2>&1 )"
  read -r wall user sys <<<"$times"
  # "  3/247 Test  #12: name ....   Passed    3.21 sec"
  read -r slowest name failed entries < <(awk '
    / Test +#[0-9]+: / {
      n++; for (i = 1; i <= NF; i++) if ($i == "sec") t = $(i - 1)
      if ($0 !~ / Passed /) f++
      if (t + 0 > best) { best = t + 0; split($0, a, /: /); split(a[2], b, " "); who = b[1] }
    }
    END { printf "%.2f %s %d %d\n", best, who, f, n }' "$log")
  work="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')"
  awk -v w="$wall" -v s="$slowest" -v c="$work" -v k="$cores" 'BEGIN { print w, s, w / s, w / (c / k) }' >>"$figures"
  awk -v r="$r" -v w="$wall" -v s="$slowest" -v n="$name" -v c="$work" -v k="$cores" -v l="$load" -v e="$entries" -v f="$failed" 'BEGIN {
    printf "round %d (load %s): %d entries, %d not passed; wall %.1f s, slowest %.1f s (%s), ratio %.2f; work %.0f s, floor %.1f s, wall over floor %.2f\n",
           r, l, e, f, w, s, n, w / s, c, c / k, w / (c / k) }'
  # what did not pass is named
  awk '/ Test +#[0-9]+: / && !/ Passed / { split($0, a, /: /); split(a[2], b, " "); print "  not passed: " b[1] }' "$log"
done

summary() { # column, label, format
  cut -d' ' -f"$1" "$figures" | sort -n | awk -v label="$2" -v fmt="$3" '
    { v[NR] = $1 } END { printf "  %s " fmt " / " fmt " / " fmt "\n", label, v[1], v[int((NR + 1) / 2)], v[NR] }'
}
echo "min / median / max:"
summary 1 "wall (s)" "%.1f"
summary 2 "slowest entry (s)" "%.1f"
summary 3 "wall over slowest (goal 1.5)" "%.2f"
summary 4 "wall over work floor" "%.2f"
