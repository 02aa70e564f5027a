#!/usr/bin/env bash
# Builds the standalone program and starts it. A user without a Vol. 8 pack of their own gets
# the synthesized demo pack (written under build/demo-pack), so the pads play at once.
set -euo pipefail

cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release --parallel "$(nproc)" --target ZTR1_Standalone make_demo_pack

build/release/tools/make_demo_pack build/demo-pack --use

exec "build/release/ZTR1_artefacts/Release/Standalone/ZTR-1" "$@"
