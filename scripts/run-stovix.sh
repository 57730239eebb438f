#!/usr/bin/env bash
# Installs what is missing, builds Stovix and starts it from the build tree.
# Arguments are passed on to the program (it takes none of its own).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${STOVIX_BUILD_DIR:-$root/build}"
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"
if [[ ! -x "$build/bin/Stovix" ]]; then
    echo "run-stovix: the build did not produce $build/bin/Stovix" >&2
    exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run-stovix: no desktop session (DISPLAY is not set); built $build/bin/Stovix" >&2
    exit 1
fi
exec "$build/bin/Stovix" "$@"
