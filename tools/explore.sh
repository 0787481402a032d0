#!/usr/bin/env bash
# Explores the program with new seeds for SECONDS on every core (or PELK_JOBS
# processes): each process takes every JOBS-th seed from a start taken from the
# clock (or PELK_EXPLORE_SEED). Findings, their shrunk journeys and what was
# reached are summed up at the end; the full reports stay in the output folder.
#   bash tools/explore.sh SECONDS [OUTPUT-FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: explore.sh SECONDS [OUTPUT-FOLDER]}"
out="${2:-$root/build/explore-$(date +%Y%m%d-%H%M%S)}"
jobs="${PELK_JOBS:-$(nproc)}"
build="$root/build/asan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELK_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs" --target test_explorer
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
start="${PELK_EXPLORE_SEED:-$(date +%s)000}"
mkdir -p "$out"
# The journeys run in folders of their own: the reports need the whole path.
out="$(cd "$out" && pwd)"
# A report may hold a byte a journey typed (grep -a reads it as text).
# The reports are appended to as journeys end: an earlier run's would be summed in.
rm -f "$out"/report-*.txt "$out"/report.txt "$out"/log-*.txt
# A copy of the program, so that a rebuild meanwhile leaves the runs alone.
cp "$build/test_explorer" "$out/test_explorer"
pids=()
for ((i = 0; i < jobs; i++)); do
  PELK_EXPLORE_SECONDS="$seconds" PELK_EXPLORE_SEED=$((start + i)) PELK_EXPLORE_STRIDE="$jobs" \
  PELK_EXPLORE_REPORT="$out/report-$i.txt" \
    "$out/test_explorer" --gtest_also_run_disabled_tests \
      --gtest_filter='ExplorerTest.DISABLED_NewSeeds' >"$out/log-$i.txt" 2>&1 &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done
cat "$out"/report-*.txt >"$out/report.txt"
journeys=$(grep -a -c '^journey ' "$out/report.txt" || true)
steps=$(awk '/^journey /{s += $4} END {print s + 0}' "$out/report.txt")
echo "journeys: $journeys  steps: $steps"
# A journey that took fewer steps than asked ended early (the program ended).
asked="${PELK_EXPLORE_STEPS:-400}"
echo "journeys ended early: $(awk -v n="$asked" '/^journey /{if ($4 < n) {e++; s += $4}} END {printf "%d (%.0f steps on average)", e, e ? s / e : 0}' "$out/report.txt")"
echo "distinct commands and keys reached: $(grep -a '^reached cmd\|^reached key\|^reached ctrl\|^reached shift' "$out/report.txt" | sort -u | wc -l)"
echo "distinct dialogs reached: $(grep -a '^reached dlg' "$out/report.txt" | sort -u | wc -l)"
echo "clipboard keys in dialogs reached: $(grep -a '^reached clip' "$out/report.txt" | sort -u | wc -l)"
# Journeys that reached a kind of command at least once.
journeysReaching() {
  awk -v re="$1" '/^journey /{j = $2} $0 ~ re {seen[j] = 1} END {print length(seen)}' "$out/report.txt"
}
echo "journeys reaching a mask command: $(journeysReaching '^reached cmd (Unm|M)ask Points?$')"
echo "journeys reaching the inversion: $(journeysReaching '^reached cmd (Single|Multiple) Iterations?$')," \
  "whose inversion moved the model: $(journeysReaching '^reached run the inversion moved the model$')"
echo "journeys reaching an editor: $(journeysReaching '^reached dlg (Edit |Gravity/Magnetics Data)')," \
  "a click mode: $(journeysReaching '^reached dlg (Vertex Insertion Parameters|Click on second vertex to split|Select )')"
echo "journeys checking the synthetics during a drag: $(journeysReaching '^reached synthetics checked during a drag$')"
echo "journeys checking a dialog OK'd unchanged: $(journeysReaching "^reached checked .* OK'd unchanged$")," \
  "changed and changed back: $(journeysReaching '^reached checked .* changed and changed back$')," \
  "opened again after OK: $(journeysReaching '^reached checked .* opened again after OK$')"
echo "journeys checking a number typed into a cell: $(journeysReaching '^reached checked a number typed into a cell$')," \
  "into a field at OK: $(journeysReaching '^reached checked a number typed into a field at OK$')," \
  "a command on a lit column: $(journeysReaching '^reached checked .* on a lit column$')"
echo "journeys checking a Cancel after a push button: $(journeysReaching '^reached checked .* cancelled after a push button$')," \
  "a No to the working profile's question: $(journeysReaching "^reached checked a No to the working profile's question$")," \
  "a command on another profile: $(journeysReaching '^reached checked a command on another profile$')"
echo "journeys checking a click in a lock mode: $(journeysReaching '^reached checked a click in a lock mode$')," \
  "a lock command: $(journeysReaching '^reached checked a lock command said what it did$')," \
  "a calculation said what it did: $(journeysReaching '^reached checked a calculation said what it did$')," \
  "a Cancel wrote nothing: $(journeysReaching '^reached checked a Cancel wrote nothing$')," \
  "a Cancel while digitising: $(journeysReaching '^reached checked a Cancel while digitising$')"
echo "journeys checking a dialog left with nothing done: $(journeysReaching '^reached checked .* with nothing done$')," \
  "a save question: $(journeysReaching "^reached checked (a line's|the database's) save question$")," \
  "the settings across a restart: $(journeysReaching '^reached checked the settings kept across a start$')"
echo "journeys checking an image export: $(journeysReaching '^reached checked an image export reads back$')," \
  "a model pasted into a line of the other kind: $(journeysReaching '^reached checked a model pasted into a line of the other kind$')"
echo "journeys checking a paste into a grid: $(journeysReaching '^reached checked a paste into a grid$')," \
  "a print job's name: $(journeysReaching "^reached checked a print job's name$")," \
  "an OK that left its dialog open: $(journeysReaching '^reached checked an OK that left its dialog open$')"
echo "journeys checking a grid pop-up's command: inside the lit block $(journeysReaching '^reached checked a grid pop-up.s command inside the lit block$')," \
  "beside it $(journeysReaching '^reached checked a grid pop-up.s command beside the lit block$')," \
  "with nothing lit $(journeysReaching '^reached checked a grid pop-up.s command with nothing lit$');" \
  "a spin step: $(journeysReaching '^reached checked a spin step$')," \
  "a spreadsheet's cells copied: $(journeysReaching '^reached grid sheet$')"
echo "dialogs checked, by kind of check:"
grep -a '^reached checked "' "$out/report.txt" | sed 's/^reached checked //' | sort | uniq -c | sort -rn || true
echo "failures by kind:"
grep -a '^failure ' "$out/report.txt" | cut -d' ' -f3- | sed -E 's/-?[0-9]+(\.[0-9]+)?/#/g' | sort | uniq -c | sort -rn || true
# A tolerated finding names the step after which it showed: its verb, and
# for a menu item the item.
echo "tolerated (known elsewhere), by the step they showed after:"
grep -a '^tolerated ' "$out/report.txt" | awk -F'\t' '{
  split($1, head, " "); step = $3; sub(/^after step [0-9]+: /, "", step)
  n = split(step, w, " "); key = w[1]
  if (w[1] == "item") for (i = 3; i <= n; ++i) key = key " " w[i]
  print head[3] ": " key }' | sort | uniq -c | sort -rn || true
echo "full report: $out/report.txt"
