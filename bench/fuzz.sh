#!/bin/sh
# Runs the libFuzzer targets of the project document loader and the package reader, each for the
# given number of seconds (both at once, at the lowest priority), in a clang build tree of their own.
# Crashing inputs land in <build>/artifacts/<target>/; keep each one under tests/data/fuzz/<target>/,
# where tst_fuzzregressions replays it with every test run.
#
# Usage: bench/fuzz.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build-fuzz)
set -eu
seconds=${1:?seconds per target}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAGELARK_FUZZ=ON >/dev/null
nice -n 10 cmake --build "$build" --target fuzz_project_document fuzz_package

# The kept inputs are the seeds: the regression cases and a few sound and hostile documents.
seeds=$root/tests/data/fuzz

for target in fuzz_project_document fuzz_package; do
    mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
    nice -n 19 "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
        "$build/corpus/$target" "$seeds/$target" >"$build/$target.log" 2>&1 &
done
status=0
wait || status=$?
for target in fuzz_project_document fuzz_package; do
    echo "== $target"
    grep -E "^(stat::|#[0-9]+ +DONE)|ERROR|SUMMARY" "$build/$target.log" || true
    ls "$build/artifacts/$target"
done
exit $status
