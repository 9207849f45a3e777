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

# Every result of the library, digested on both processors over one sample folder: the digests must be the
# same line for line. The folder is made once, natively (its generator's exp and log need not agree to the
# last bit across processors; the library's results must).
native=${DERIZA_BUILD:-build}
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DDERIZA_QT=OFF -DDERIZA_TESTS=OFF -DDERIZA_BENCH=OFF >/dev/null
cmake --build "$native" -j"$jobs" --target result_digest make_sample_data
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$native/tools/make_sample_data" "$data" "$data" >/dev/null
"$native/tools/result_digest" "$data" >"$build/digest-native.txt"
GCONV_PATH=$gconv qemu-aarch64 -L /usr/aarch64-linux-gnu "$build/tools/result_digest" "$data" >"$build/digest-aarch64.txt"
if ! diff -q "$build/digest-native.txt" "$build/digest-aarch64.txt" >/dev/null; then
  diff "$build/digest-native.txt" "$build/digest-aarch64.txt" | head -n 40
  echo "the library's results differ between $(uname -m) and aarch64"
  exit 1
fi
echo "same results on $(uname -m) and aarch64: $(wc -l <"$build/digest-native.txt") sections, $(tail -n 1 "$build/digest-native.txt")"
