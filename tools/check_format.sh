#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ file of the project does not follow .clang-format.
# Checks the files that git tracks, or every .cpp and .h below the project outside a git checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
fi
echo "Every C++ file follows .clang-format"
