#!/usr/bin/env bash
# Instruction counts (valgrind's callgrind: user-space instructions), steady
# where the wall clock of a shared machine is not. Each figure is a ratio to
# its floor, counted in the same run:
#   - a whole run start -> first painted frame -> exit of kalvaro's own main()
#     (build-bench/probe_kalvaro) against the bare 574 x 505 window
#     (build-bench/probe_bare); median of BENCH_INSTRUCTION_RUNS runs (default 3);
#   - the same whole run in German and in English against the form floor
#     (build-bench/probe_form_floor: the form's controls, German, no behaviour);
#   - one slider move to its finished redraw, R, C and L on (the slider's
#     handler, Timer1Timer and the repaint; BM_SliderRedrawCold) against the
#     floor window's move (BM_SliderRedrawColdFloor), per move.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${BENCH_INSTRUCTION_RUNS:-3}
command -v valgrind >/dev/null || { echo "valgrind is missing: make deps-extra" >&2; exit 1; }
source scripts/bench-build.sh
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions counted by callgrind for a command; extra callgrind options first.
count() {
  local opts=() cg="$out/run.cg"
  while [[ $1 == --* ]]; do opts+=("$1"); shift; done
  valgrind --tool=callgrind --callgrind-out-file="$cg" "${opts[@]}" "$@" >/dev/null 2>"$out/run.log" ||
    { cat "$out/run.log" >&2; return 1; }
  sed -n 's/^summary: *//p' "$cg"
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mega() { awk -v a="$1" 'BEGIN {printf "%.1f M", a / 1e6}'; }

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) CPUs; load average $(cut -d' ' -f1-3 /proc/loadavg)"

form=() bare=()
for ((i = 0; i < RUNS; ++i)); do
  bare+=("$(count "$BUILD/probe_bare")")
  form+=("$(count "$BUILD/probe_kalvaro")")
done
f=$(median "${form[@]}") b=$(median "${bare[@]}")
echo "Start -> first frame -> exit, medians of $RUNS runs: kalvaro $(mega "$f") [${form[*]}]," \
  "bare window $(mega "$b") [${bare[*]}], ratio $(ratio "$f" "$b") (target <= 1.6)"

# The form floor (the same form's controls, German, no behaviour) against
# kalvaro's whole run in German and in English.
floor=() de=() en=()
for ((i = 0; i < RUNS; ++i)); do
  floor+=("$(LANGUAGE= LC_ALL=de_DE.UTF-8 count "$BUILD/probe_form_floor")")
  de+=("$(LANGUAGE= LC_ALL=de_DE.UTF-8 count "$BUILD/probe_kalvaro")")
  en+=("$(LANGUAGE= LC_ALL=en_US.UTF-8 count "$BUILD/probe_kalvaro")")
done
fl=$(median "${floor[@]}") fd=$(median "${de[@]}") fe=$(median "${en[@]}")
echo "Start -> first frame -> exit against the form floor, medians of $RUNS runs: form floor $(mega "$fl") [${floor[*]}]," \
  "kalvaro German $(mega "$fd") [${de[*]}], ratio $(ratio "$fd" "$fl"); kalvaro English $(mega "$fe") [${en[*]}]," \
  "ratio $(ratio "$fe" "$fl") (target <= 1.10)"

moves=60
m=$(count --toggle-collect='*coldMove*' "$BUILD/bench_kalvaro" --benchmark_filter='BM_SliderRedrawCold/')
mf=$(count --toggle-collect='*coldMove*' "$BUILD/bench_kalvaro" --benchmark_filter='BM_SliderRedrawColdFloor/')
echo "Slider move to finished redraw, R, C and L, per move: kalvaro $((m / moves)), floor $((mf / moves))," \
  "ratio $(ratio "$m" "$mf")"
