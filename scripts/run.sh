#!/usr/bin/env bash
# The main job: builds the project and lays out the sample installation in
# build/default/install, then shows where it keeps its settings and what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"

install=build/default/install
mkdir -p "$install"
tool=build/default/tools/ec-ini
"$tool" paths "$PWD/$install"
settings="$install/Cfg/VELMO.INI"
echo
echo "== $settings"
cat "$settings"
