#!/usr/bin/env bash
# Runs every benchmark of an existing build on a private X server under
# openbox and writes the one report, bench/README.md: each figure a median
# with its ratio against its reference, all from this one run. A benchmark
# never fails: the script ends well whatever the figures, and prints each
# figure that misses its goal.
# Usage: bench/run.sh [build-dir]   (default: the checkout's own build/)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-$here/../build}")
settings=$build/bench/first_frame_settings
reference=$build/bench/first_frame_reference
decode=$build/bench/decode_bench
highlight=$build/bench/highlight_bench
popup=$build/bench/popup_bench
layout=$build/bench/layout_bench
for program in "$settings" "$reference" "$decode" "$highlight" "$popup" "$layout"; do
    [[ -x $program ]] || { echo "missing $program: build the bench targets first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid= openbox_pid=
cleanup() {
    [[ -n $openbox_pid ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(<"$work/display") QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY FIRST_FRAME_TRACE

openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# Maximising needs the window manager to be managing the screen already.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# The machine drifts over a run; runs taken side by side, each program first
# in turn, cancel most of that. Each run gives its time to the first frame
# (the whole process, maximised window, same photograph) and its peak memory.
# The program is compared with the bare label and with the bare label under
# the program's menu bar, the least a window showing text costs.
echo "== Start-up and peak memory: interleaved runs"
measure() { # program [argument] -> "nanoseconds kilobytes"
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@"
    end=$(date +%s%N)
    echo "$((end - start)) $(<"$work/rss")"
}
for _ in 1 2 3; do # warm caches
    measure "$settings" >/dev/null; measure "$reference" >/dev/null; measure "$reference" --menu-bar >/dev/null
done
for i in $(seq 40); do
    case $(( i % 3 )) in
    0) s=$(measure "$settings"); r=$(measure "$reference"); m=$(measure "$reference" --menu-bar) ;;
    1) r=$(measure "$reference"); m=$(measure "$reference" --menu-bar); s=$(measure "$settings") ;;
    2) m=$(measure "$reference" --menu-bar); s=$(measure "$settings"); r=$(measure "$reference") ;;
    esac
    echo "$s $r $m"
done >"$work/pairs"

echo "== Decode"
"$decode" --benchmark_out="$work/decode.json" --benchmark_out_format=json >"$work/decode.txt"
echo "== Looks"
"$highlight" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/highlight.json" --benchmark_out_format=json >"$work/highlight.txt"
echo "== Installed-cards listing"
"$build/bench/listing_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/listing.json" --benchmark_out_format=json >"$work/listing.txt"
echo "== Popups"
"$popup" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/popup.json" --benchmark_out_format=json >"$work/popup.txt"

echo "== Layout read"
"$layout" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/layout.json" --benchmark_out_format=json >"$work/layout.txt"

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The median of a benchmark's repetitions, in the unit asked for.
bench_median() { # file name field scale
    jq -r --arg name "$2" --arg field "$3" --argjson scale "$4" '
        .benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
        | .[$field] * (if .time_unit == "ns" then 1e-9 elif .time_unit == "us" then 1e-6 else 1e-3 end) * $scale' "$1"
}

start_s=$(awk '{ print $1 / 1e6 }' "$work/pairs" | median)
start_r=$(awk '{ print $3 / 1e6 }' "$work/pairs" | median)
start_ratio=$(awk '{ print $1 / $3 }' "$work/pairs" | median)
rss_s=$(awk '{ print $2 / 1024 }' "$work/pairs" | median)
rss_r=$(awk '{ print $4 / 1024 }' "$work/pairs" | median)
rss_ratio=$(awk '{ print $2 / $4 }' "$work/pairs" | median)
start_m=$(awk '{ print $5 / 1e6 }' "$work/pairs" | median)
start_m_ratio=$(awk '{ print $1 / $5 }' "$work/pairs" | median)
rss_m=$(awk '{ print $6 / 1024 }' "$work/pairs" | median)
rss_m_ratio=$(awk '{ print $2 / $6 }' "$work/pairs" | median)
decode_s=$(bench_median "$work/decode.json" TJPEGImageDecode cpu_time 1e3)
decode_r=$(bench_median "$work/decode.json" LibjpegFloor cpu_time 1e3)
render=$(bench_median "$work/highlight.json" RenderFourHighlights cpu_time 1e6)
paint=$(bench_median "$work/highlight.json" PaintOneHighlight cpu_time 1e6)
copy=$(bench_median "$work/highlight.json" BareCopyOfALook cpu_time 1e6)
first_open=$(bench_median "$work/popup.json" FirstOpen/iterations:20/manual_time real_time 1e3)
reopen=$(bench_median "$work/popup.json" Reopen/iterations:50/manual_time real_time 1e3)
list_small=$(bench_median "$work/listing.json" ListCards/1000/iterations:3 real_time 1e3)
list_large=$(bench_median "$work/listing.json" ListCards/100000/iterations:3 real_time 1e3)
bare_reopen=$(bench_median "$work/popup.json" ToolWindowReopen/Bare/iterations:50/manual_time real_time 1e3)
layout_small=$(bench_median "$work/layout.json" ReadLayout/65536/iterations:3 real_time 1e3)
layout_full=$(bench_median "$work/layout.json" ReadLayout/1048576/iterations:3 real_time 1e3)
layout_components=$(jq -r '[.benchmarks[] | select(.run_name == "ReadLayout/1048576/iterations:3")][0].components' \
    "$work/layout.json")
like_reopen=$(bench_median "$work/popup.json" ToolWindowReopen/AsThePopup/iterations:50/manual_time real_time 1e3)

# One row per figure: what, median, reference, its median, ratio, goal (the
# highest ratio allowed; empty for a figure shown for comparison only).
rows=$work/rows
: >"$rows"
row() { printf '%s|%s|%s|%s|%s|%s\n' "$@" >>"$rows"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
fmt() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f", d, v }'; }
row "Start-up to the first frame" "$(fmt "$start_s" 1) ms" "bare Qt window: label under the same menu bar" \
    "$(fmt "$start_m" 1) ms" "$(fmt "$start_m_ratio" 3)" 1.05
row "Start-up to the first frame" "$(fmt "$start_s" 1) ms" "bare Qt label alone, no text" \
    "$(fmt "$start_r" 1) ms" "$(fmt "$start_ratio" 3)" ""
row "Photograph decode (CPU)" "$(fmt "$decode_s" 2) ms" "bare libjpeg, same bytes" "$(fmt "$decode_r" 2) ms" \
    "$(ratio "$decode_s" "$decode_r")" 1.05
row "Looks: the four circles rendered (CPU)" "$(fmt "$render" 0) µs" "one millisecond" "1000 µs" \
    "$(ratio "$render" 1000)" 1
row "Looks: one circle painted (CPU)" "$(fmt "$paint" 2) µs" "bare copy of its look" "$(fmt "$copy" 2) µs" \
    "$(ratio "$paint" "$copy")" ""
row "Popup first open, enter to exposed" "$(fmt "$first_open" 1) ms" "one 60 Hz frame" "16.7 ms" \
    "$(ratio "$first_open" 16.7)" 1
row "Popup re-open, enter to exposed" "$(fmt "$reopen" 2) ms" "empty Qt tool window of its size shown again as a popup is" \
    "$(fmt "$like_reopen" 2) ms" "$(ratio "$reopen" "$like_reopen")" 1.1
row "Popup re-open, enter to exposed" "$(fmt "$reopen" 2) ms" "the same window only shown again" \
    "$(fmt "$bare_reopen" 2) ms" "$(ratio "$reopen" "$bare_reopen")" ""
row "Installed-cards listing, 100,000 cards" "$(fmt "$list_large" 1) ms" "100 times the listing of 1,000" \
    "$(fmt "$(awk -v v="$list_small" 'BEGIN { print v * 100 }')" 1) ms" "$(ratio "$list_large" "$(awk -v v="$list_small" 'BEGIN { print v * 100 }')")" ""
row "Layout read at the size limit, 1 MiB, $(fmt "$layout_components" 0) components" "$(fmt "$layout_full" 1) ms" \
    "one second" "1000 ms" "$(ratio "$layout_full" 1000)" 0.25
row "Layout read at the size limit, 1 MiB" "$(fmt "$layout_full" 1) ms" "16 times the read of 64 KiB" \
    "$(fmt "$(awk -v v="$layout_small" 'BEGIN { print v * 16 }')" 1) ms" \
    "$(ratio "$layout_full" "$(awk -v v="$layout_small" 'BEGIN { print v * 16 }')")" ""
row "Peak memory (maximum resident set)" "$(fmt "$rss_s" 1) MiB" "bare Qt window: label under the same menu bar" \
    "$(fmt "$rss_m" 1) MiB" "$(fmt "$rss_m_ratio" 3)" 1.1
row "Peak memory (maximum resident set)" "$(fmt "$rss_s" 1) MiB" "bare Qt label alone, no text" \
    "$(fmt "$rss_r" 1) MiB" "$(fmt "$rss_ratio" 3)" ""

report=$here/README.md
{
    cat <<'EOF'
# Benchmarks

Written by `bench/run.sh [build-dir]` from one run on a private Xvfb screen
(1280 by 1024) under openbox; do not edit by hand. Every figure is a median:
start-up and memory over 40 rounds of runs of the program and its two
references taken side by side, each first in turn (the start-up and memory
ratios are the medians of the rounds' ratios); the others over the
repetitions of a Google Benchmark run, in random order. A ratio is the figure over its reference; the
goal is the highest ratio allowed.

| figure | median | reference | reference median | ratio | goal |
|---|---|---|---|---|---|
EOF
    awk -F'|' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, ($6 == "" ? "—" : "≤ " $6) }' "$rows"
    cat <<'EOF'

- **Start-up** (`first_frame_settings` against `first_frame_reference`): the
  whole process, from its start until the loop ends after the card
  photograph's first paint has been flushed to the screen, the same
  maximised window and the same photograph. The reference is the bare Qt
  program of the same window, `first_frame_reference --menu-bar`: the
  photograph in a label under the program's menu bar in the window face,
  which needs a font loaded and text laid out before the first frame, as
  the program does. The bare label alone shows no text and loads no font;
  no window with the program's menu can come near it. With
  `FIRST_FRAME_TRACE=1` both programs write each start-up step and each
  window-system event with the milliseconds since `main`; under
  `strace -tt -f` those lines fall among the system calls around them.
  `FIRST_FRAME_SMAPS=file` copies the process's memory map at the first
  frame to the file, which shows what each library and the heap hold.
- **Decode** (`decode_bench`): `TJPEGImage` against the cheapest decode bare
  libjpeg does of the same bytes.
- **Looks** (`highlight_bench`): the four highlights' looks rendered as a
  designer does at every paint, and a running program's paint of one, which
  only copies its look, beside a bare copy of the same pixels.
- **Popups** (`popup_bench`): from the enter notification of the
  base-address circle until the popup's window gets its expose event: built
  the first time, shown again after that. Most of a re-open is the wait
  while the window manager maps the window again, so its floor is an empty
  Qt tool window of the popup's size and flags hidden and shown again,
  described to the window manager, raised and activated as a popup is, so
  that the window manager does for it what it does for the popup; the same
  window only shown again is given for comparison. A window counts as
  hidden once the window manager has let it go, as it has long before a
  person comes back to a circle.
- **Listing** (`listing_bench`): the installed-cards window listing what
  the driver counts; the second figure, a hundred times the first, shows
  whether the listing stays linear.
- **Layout read** (`layout_bench`): a form's layout read whole, components
  created, named and checked, at the size limit of 1 MiB: a form with as
  many named labels as fit. The second figure, sixteen times the read of a
  layout a sixteenth the size, shows whether reading stays linear: names
  are looked up through an index, not by a walk of every sibling.
- **Peak memory**: GNU time's maximum resident set of the same start-up runs.
EOF
    echo
    echo "Machine load at the end of the run (1, 5, 15 minutes): $(cut -d' ' -f1-3 /proc/loadavg)."
} >"$report"

echo
echo "== Report ($report)"
awk -F'|' '{ printf "%-42s %12s   reference %12s   ratio %s%s\n", $1, $2, $4, $5, ($6 == "" ? "" : "  (goal <= " $6 ")") }' "$rows"
awk -F'|' '$6 != "" && $5 > $6 { printf "MISSES GOAL: %s: ratio %s against at most %s\n", $1, $5, $6 }' "$rows"
