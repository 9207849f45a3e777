#!/usr/bin/env bash
# Builds DeRiza and starts it on the sample data folder, which is made (with its Driver file) when missing.
# The program runs in run/, its current folder: Driver, XDriver and QZTOTAL.FLG live there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target DeRiza make_sample_data

run="$root/run"
data="$run/data/"
if [ ! -d "$data" ]; then
  mkdir -p "$data"
  build/tools/make_sample_data "$data" "$run"
fi
[ -f "$run/Driver" ] || printf '%s\r\n' "$data" > "$run/Driver"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "DeRiza is a desktop program and there is no display here." >&2
  echo "Run it under a virtual display instead:  xvfb-run -a -s '-screen 0 1920x1080x24' tools/run.sh" >&2
  exit 2
fi
cd "$run"
exec "$root/build/src/launcher/DeRiza"
