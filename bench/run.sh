#!/usr/bin/env bash
# Runs the benchmarks of an existing build on a private X server and prints
# the two ratios: start-up to the first painted frame against a bare Qt
# program showing the same photograph, and TJPEGImage against bare libjpeg;
# then what the highlight circles cost to render and to paint, and how long a
# popup takes to come up.
# Usage: bench/run.sh [build-dir]   (default /work/main/build)
set -euo pipefail

build=$(realpath "${1:-/work/main/build}")
settings=$build/bench/first_frame_settings
reference=$build/bench/first_frame_reference
decode=$build/bench/decode_bench
highlight=$build/bench/highlight_bench
popup=$build/bench/popup_bench
for program in "$settings" "$reference" "$decode" "$highlight" "$popup"; do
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
export DISPLAY=:$(<"$work/display")
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# Maximising needs the window manager to be managing the screen already.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

echo "== Start-up to first painted frame (DISPLAY=$DISPLAY)"
hyperfine --warmup 3 --runs 30 --export-json "$work/first_frame.json" \
    -n first_frame_settings "$settings" -n first_frame_reference "$reference"

echo
echo "== Decode"
"$decode" | tee "$work/decode.txt"

echo
echo "== Ratios"
jq -r '
    (.results | map({key: .command, value: .}) | from_entries) as $r
    | $r.first_frame_settings as $s | $r.first_frame_reference as $f
    | "first frame: settings \($s.mean * 1000 | . * 100 | round / 100) ms +- \($s.stddev * 1000 | . * 100 | round / 100)"
      + " (median \($s.median * 1000 | . * 100 | round / 100)), reference \($f.mean * 1000 | . * 100 | round / 100) ms +- \($f.stddev * 1000 | . * 100 | round / 100)"
      + " (median \($f.median * 1000 | . * 100 | round / 100))",
      "FIRST FRAME RATIO settings/reference (means): \($s.mean / $f.mean | . * 1000 | round / 1000) (goal <= 1.1)",
      "FIRST FRAME RATIO settings/reference (medians): \($s.median / $f.median | . * 1000 | round / 1000)"
' "$work/first_frame.json"
grep '^DECODE RATIO' "$work/decode.txt"

echo
echo "== Highlights"
"$highlight" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/highlight.json" --benchmark_out_format=json
jq -r '
    (.benchmarks | map(select(.aggregate_name == "median") | {key: .run_name, value: .cpu_time}) | from_entries) as $m
    | "HIGHLIGHT RENDER the four highlights: \($m.RenderFourHighlights | round) us CPU (median; goal well under 1000 us)",
      "HIGHLIGHT PAINT one highlight: \($m.PaintOneHighlight * 100 | round / 100) us CPU, a bare copy of its look"
      + " \($m.BareCopyOfALook * 100 | round / 100) us (ratio \($m.PaintOneHighlight / $m.BareCopyOfALook * 100 | round / 100))"
' "$work/highlight.json"

echo
echo "== Popups"
"$popup" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/popup.json" --benchmark_out_format=json
jq -r '
    (.benchmarks | map(select(.aggregate_name == "median") | {key: .run_name, value: .real_time}) | from_entries) as $m
    | "POPUP FIRST OPEN enter to exposed: \($m["FirstOpen/iterations:20/manual_time"] * 100 | round / 100) ms (median; goal < 16.7 ms)",
      "POPUP REOPEN enter to exposed: \($m["Reopen/iterations:50/manual_time"] * 100 | round / 100) ms (median; goal < 2 ms)"
' "$work/popup.json"

# The machine drifts over a run; pairs taken side by side, each program first
# in turn, cancel most of that.
echo
echo "== Interleaved pairs"
elapsed() { local start=$(date +%s%N); "$1"; echo $(( $(date +%s%N) - start )); }
for i in $(seq 40); do
    if (( i % 2 )); then s=$(elapsed "$settings"); r=$(elapsed "$reference")
    else r=$(elapsed "$reference"); s=$(elapsed "$settings"); fi
    echo "$s $r"
done >"$work/pairs"
awk '{ print $1 / $2 }' "$work/pairs" | sort -g | awk '
    { r[NR] = $1 }
    END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
          printf "FIRST FRAME RATIO settings/reference (median of %d interleaved pairs): %.3f (goal <= 1.1)\n", NR, m }'


echo
echo "== Installed-cards listing"
"$build/bench/listing_bench" --benchmark_out="$work/listing.json" --benchmark_out_format=json >/dev/null
jq -r '.benchmarks[] | "LISTING \(.name | capture("ListCards/(?<n>[0-9]+)").n) cards counted: \(.real_time | round) ms"' \
    "$work/listing.json"
