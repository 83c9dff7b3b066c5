#!/usr/bin/env bash
# Fuzzes each target for a number of seconds (60 unless given), starting from its committed
# corpus. New inputs go to build/fuzz/corpus/<target>, crashing ones to build/fuzz/artifacts/;
# copy a finding worth keeping into tests/fuzz/corpus/<target>/ once its fault is mended.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/../.."
source scripts/packages.sh
morvane_install_packages "${MORVANE_BUILD_PACKAGES[@]}" "${MORVANE_FUZZ_PACKAGES[@]}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts
for target in ini_read_fuzzer ini_write_fuzzer to_integer_fuzzer gbk_fuzzer colour_save_fuzzer; do
    echo "== $target, $seconds s"
    mkdir -p "build/fuzz/corpus/$target"
    "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build/fuzz/artifacts/$target-" \
        "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target"
done
