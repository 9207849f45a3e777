#!/usr/bin/env bash
# Cross-builds the library and its tests for 64-bit ARM (without Qt and the benchmarks) with Debian's cross
# compiler and runs the tests under qemu-user: the same tests, the fast paths against their plain forms
# included, on the other processor. DERIZA_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh g++-aarch64-linux-gnu qemu-user googletest
build=${DERIZA_BUILD_AARCH64:-build-aarch64}
jobs=${DERIZA_JOBS:-$(nproc)}

# The cross C library comes without its character-set converters, which the tests' CP932 texts need: the
# target's own, from Debian's arm64 C library package, unpacked into the build folder (not installed).
gconv=$PWD/$build/target-libc/usr/lib/aarch64-linux-gnu/gconv
if [ ! -f "$gconv/gconv-modules" ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  arches=(-o APT::Architectures::=amd64 -o APT::Architectures::=arm64)
  "${as_root[@]}" apt-get "${arches[@]}" update -qq
  download=$(mktemp -d)
  chmod a+rwx "$download"  # apt fetches as its own user
  (cd "$download" && apt-get "${arches[@]}" download -qq libc6:arm64)
  mkdir -p "$build"
  dpkg-deb -x "$download"/libc6_*_arm64.deb "$build/target-libc"
  rm -rf "$download"
fi

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDERIZA_QT=OFF -DDERIZA_BENCH=OFF -DDERIZA_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build" -j"$jobs"
# Under qemu-user, posix_spawn reports a start even of a program that is not there (the emulated child
# cannot tell its parent that the exec failed), so the test of such a start is left out here.
GCONV_PATH=$gconv ctest --test-dir "$build" --output-on-failure -j"$jobs" \
  -E '^ProgramStart\.AProgramThatDoesNotExistIsReportedNotThrown$'
