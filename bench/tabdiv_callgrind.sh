#!/usr/bin/env bash
# Instruction counts of bench_tabdiv's comparisons under callgrind, for
# ratios that hold on a loaded machine: each benchmark runs alone and the
# instructions of its per-iteration function are divided by its calls.
#   bench/tabdiv_callgrind.sh build/release/bin/bench_tabdiv
set -euo pipefail
bench=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/tabdiv_callgrind_XXXXXX")
trap 'rm -rf "$out"' EXIT
# benchmark filter, then the function whose instructions count
cases=(
  'BM_TabBuildsPages/2$ BuildPages(Ze_Tab'
  'BM_FormOpensPagesComponents/2$ OpenAndClearForm'
  'BM_TabBuildsPages/8$ BuildPages(Ze_Tab'
  'BM_FormOpensPagesComponents/8$ OpenAndClearForm'
  'BM_TabBuildsPages/32$ BuildPages(Ze_Tab'
  'BM_FormOpensPagesComponents/32$ OpenAndClearForm'
  'BM_TabSwitchesAndPaints$ SwitchAndPaint'
  'BM_PageRepaints$ RepaintPage'
  'BM_DivReloadsTheSubForm$ ReloadDiv'
  'BM_FormViewOpensTheForm$ OpenAndClearForm'
)
for entry in "${cases[@]}"; do
  filter=${entry%% *} function=${entry#* }
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bench" --benchmark_filter="$filter" \
    --benchmark_min_time="${ZE_CALLGRIND_MIN_TIME:-3}" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --tree=caller "$out/cg" 2>/dev/null |
    awk -v fn="$function" -v name="$filter" '
      / < .*BM_/ { ir = $1; calls = $NF; sub(/^.*\(/, "", calls); gsub(/[x)]/, "", calls);
                   for (i = 1; i <= NF; ++i) if ($i ~ /^\([0-9]+x\)$/) { calls = $i; gsub(/[()x]/, "", calls) } }
      / \* / && index($0, fn) { gsub(/,/, "", ir); if (!done) printf "%-36s %14.0f instructions a call (%s calls)\n", name, ir / calls, calls; done = 1 }'
done
