#!/usr/bin/env bash
# Builds the standalone program and starts it.
set -euo pipefail

cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release --parallel "$(nproc)" --target ZTR1_Standalone

exec "build/release/ZTR1_artefacts/Release/Standalone/ZTR-1" "$@"
