#!/usr/bin/env bash
# ./run.sh builds only what it starts (the program, brannic-host and hostcall)
# and shows the build's progress. A stand-in cmake records what it is asked
# to build and prints a progress line; nothing is really built.
#   run_builds_what_it_starts.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
cat > "$work/bin/cmake" <<'FAKE'
#!/bin/sh
echo "$*" >> "$CMAKE_CALLS"
echo "[1/3] Building CXX object progress-shown.o"
FAKE
chmod +x "$work/bin/cmake"
fail() { echo "FAIL: $1"; echo "--- cmake calls:"; cat "$work/calls" 2>/dev/null; echo "--- output:"; cat "$work/out"; exit 1; }

for tool in Tabrune Zonara; do
  : > "$work/calls"
  CMAKE_CALLS="$work/calls" PATH="$work/bin:$PATH" BUILD_DIR="$work/build" \
    "$source_dir/run.sh" "$tool" >"$work/out" 2>&1
  grep -q -- "--build" "$work/calls" || fail "$tool: nothing was built"
  build="$(grep -- "--build" "$work/calls")"
  [[ "$build" == *"--target "* ]] || fail "$tool: every target was built"
  targets=" ${build#*--target } "
  for target in "$tool" brannic-host hostcall; do
    [[ "$targets" == *" $target "* ]] || fail "$tool: $target was not built"
  done
  grep -q "_tests" <<<"$build" && fail "$tool: tests were built"
  grep -q "progress-shown" "$work/out" || fail "$tool: the build's progress was hidden"
done
echo ok
