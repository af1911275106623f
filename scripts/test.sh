#!/usr/bin/env bash
# Installs what Zarvenna needs, checks that includes point down, builds it with
# warnings as errors and runs every test; fuzzes the metadata readers for a
# bounded time; then runs the parser and store tests again under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
bash scripts/check_layers.sh

bash scripts/build.sh build RelWithDebInfo -DZARVENNA_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

# The metadata readers under libFuzzer (clang), each target for a bounded time.
bash fuzz/run.sh build-fuzz 20

bash scripts/build.sh build-sanitize Sanitize -DZARVENNA_WERROR=ON \
  -DZARVENNA_DESKTOP=OFF -DZARVENNA_BENCH=OFF -DZARVENNA_SANITIZED_TESTS_ONLY=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 900

