#!/usr/bin/env bash
# Installs what Zarvenna needs, builds it and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
bash scripts/build.sh build RelWithDebInfo
if [ -x build/bin/zarvenna ]; then
  exec build/bin/zarvenna "$@"
fi
exec build/bin/zarvenna-cli "${@:---help}"
