#!/bin/bash
# The fill of a uniform 12-megapixel photo, side by side: in process
# (vellumi_bench: FloodFill beside a 48 MB memcpy), and as whole processes
# that read a BMP, fill from its centre and write a BMP: vellumi-cli replay
# of a "그림판 (2)" record against ImageMagick's -draw 'color X,Y floodfill'.
# Each process is also run without the fill, so that the fill's own share
# shows as the difference. Prints the best of RUNS wall times.
#
#   bench/compare_drawing.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build (it must hold bin/vellumi-cli and
# bench/vellumi_bench). RUNS (default 3) sets the repetitions. MAGICK names
# ImageMagick's convert (default /usr/bin/convert).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/bin/vellumi-cli
bench=$build/bench/vellumi_bench
magick=${MAGICK:-/usr/bin/convert}
runs=${RUNS:-3}
. "$(dirname "$0")/timing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in "$magick" bc "$cli" "$bench"; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

photo=$work/uniform.bmp
"$magick" -size 4000x3000 'xc:rgb(90,140,200)' -type TrueColor "$photo"

echo "in process (ms):"
"$bench" --benchmark_filter='FloodFillUniform12MP|Copy48' --benchmark_min_time=0.5 2>/dev/null |
    awk '/^(Flood|Copy)/ { printf "  %-34s %8s %s\n", $1, $2, $3 }'

echo
echo "whole processes (s, BMP in and out):"
v_plain=$(best "$cli" replay "$photo" "$work/v0.bmp")
v_fill=$(best "$cli" replay --record "그림판 (2)|(2000,1500)|(255,0,0)" "$photo" "$work/v1.bmp")
m_plain=$(best "$magick" "$photo" "$work/m0.bmp")
m_fill=$(best "$magick" "$photo" -fill 'rgb(255,0,0)' -draw 'color 2000,1500 floodfill' "$work/m1.bmp")
printf '  %-8s %10s %10s %10s\n' tool "no fill" fill "fill only"
printf '  %-8s %10s %10s %10.3f\n' vellumi "$v_plain" "$v_fill" "$(echo "$v_fill - $v_plain" | bc -l)"
printf '  %-8s %10s %10s %10.3f\n' magick "$m_plain" "$m_fill" "$(echo "$m_fill - $m_plain" | bc -l)"
printf '  magick / vellumi, fill only: %.1f\n' "$(echo "($m_fill - $m_plain) / ($v_fill - $v_plain)" | bc -l)"
