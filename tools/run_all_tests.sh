#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file follows .clang-format, builds every preset
# (Windows .exe files, native release, ASan+UBSan, the players' Windows zip) and runs every test:
# natively, under the sanitizers, and the Windows build and the zip's programs under Wine; then
# runs every fuzz target for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh all

# Formatting first, since it takes seconds: a file that does not follow .clang-format fails the
# run with the lines that differ.
tools/check_format.sh

jobs=$(nproc)

for preset in windows release asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

# The players' zip, made by the one command that makes it for a release.
cmake --workflow --preset windows-package

# One Wine prefix, made here from nothing, and one wineserver kept for every start of an .exe.
. tools/wine_prefix.sh

ctest --preset release
ctest --preset asan

# Every fuzz target for 20 s from its committed seed corpus; any finding fails the run.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
tools/run_fuzz.sh 20
