#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest on the
# offscreen platform. Exits non-zero when any test fails.
#
#   --sanitize   builds in ./build-asan with AddressSanitizer and
#                UndefinedBehaviorSanitizer (at -O1) and runs every test there;
#                any report fails the run. Reports from third-party libraries
#                at start-up are suppressed by tests/sanitize/*.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

if [ "${1:-}" != "--sanitize" ]; then
  ./scripts/build.sh
  export QT_QPA_PLATFORM=offscreen
  cd build
  ctest --output-on-failure -j "$(nproc)"
  exit 0
fi

supp="$PWD/tests/sanitize"
# The build runs its own tools (the bank builder), so the options hold from here on.
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
# Qt's own event loop, so no GLib frame stands in the program's allocation stacks.
export QT_NO_GLIB=1
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build-asan
# The movie window's leak is named deep in the video widget's stack, which only the slow
# unwinder reaches; every other suite runs with the fast one.
slow='^tst_explanationwindows$'
ctest --output-on-failure -j "$(nproc)" -E "$slow"
LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0" ctest --output-on-failure -R "$slow"
