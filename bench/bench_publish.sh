#!/bin/bash
# Build speed: a 200-page magazine of 1600 x 2000 JPEG pages with objects, built by
# `pagelark-cli build` and by the bare tool chain on the same prepared folder (zip with the assets
# and resources.arsc stored, zipalign -p, apksigner with schemes v1, v2 and v3), side by side with
# the steps of each and the ratio of the totals.
# Goal: ours <= 1.25 x the bare chain.
#
# Usage: bench/bench_publish.sh [BUILD_DIR] [PAGES] [ROUNDS] [THUMBNAIL_MODE]
#        (default: build 200 5 0; needs the targets bench_publish and pagelark-cli)
set -euo pipefail

build=$(realpath "${1:-build}")
helper="$build/bench/bench_publish"
[ -x "$helper" ] || { echo "build the target bench_publish first: $helper" >&2; exit 1; }
for tool in zip unzip zipalign apksigner; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The build's temporary folder, the keystore folder and the tools' caches stay in the work folder.
export HOME="$work/home" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$TMPDIR" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=offscreen "$helper" "$work/bench" "${2:-200}" "${3:-5}" "${4:-0}"
