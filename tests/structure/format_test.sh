#!/usr/bin/env bash
# format_test.sh <source dir>: every C++ file of the project is as clang-format writes it.
set -euo pipefail
cd "$1"
mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as clang-format writes them"
