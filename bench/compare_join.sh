#!/bin/bash
# Four 12-megapixel JPEGs (4000 x 3000) joined side by side at the first
# photo's size, which the length limit shrinks to 2499 x 3000 tiles:
# vellumi-cli join --beside --mode 2 --fit-limit against ImageMagick's
# convert ... -resize 2499x3000! +append, both writing a quality-100 JPEG
# without chroma subsampling. Prints the best of RUNS wall times and the
# ratio magick / vellumi (above 1: vellumi is faster).
#
#   bench/compare_join.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build (it must hold bin/vellumi-cli). The photos
# are made with ImageMagick. RUNS (default 3) sets the repetitions.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/bin/vellumi-cli
runs=${RUNS:-3}
. "$(dirname "$0")/timing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in convert identify bc "$cli"; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

photos=()
for i in 1 2 3 4; do
    photos+=("$work/photo$i.jpg")
    convert -seed "$i" -size 4000x3000 plasma:fractal -attenuate 0.3 +noise Gaussian -quality 92 "$work/photo$i.jpg"
done

tv=$(best "$cli" join "$work/vellumi.jpg" --beside --mode 2 --fit-limit "${photos[@]}")
tm=$(best convert "${photos[@]}" -filter Triangle -resize '2499x3000!' +append -quality 100 -sampling-factor 1x1 \
    "$work/magick.jpg")
echo "joined: vellumi $(identify -format '%wx%h' "$work/vellumi.jpg"), magick $(identify -format '%wx%h' "$work/magick.jpg")"
printf '%-8s %10s %10s %10s\n' join vellumi magick magick/v
printf '%-8s %10s %10s %10.2f\n' "4 x 12 MP" "$tv" "$tm" "$(echo "$tm / $tv" | bc -l)"
