#!/usr/bin/env bash
# ./run.sh Tabrune with no host serving: the script says that the editor
# needs a running brannic-host and how to start one; the program ends quietly.
#   run_tabrune_without_host.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1" build_dir="$2"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
err="$runtime/stderr"
# Bounded, so that an editor that does not end is ended here and the test
# fails, rather than left running when the test's own time runs out.
XDG_RUNTIME_DIR="$runtime" VORREL_NO_BUILD=1 BUILD_DIR="$build_dir" QT_QPA_PLATFORM=offscreen \
  timeout --kill-after=5 120 "$source_dir/run.sh" Tabrune >/dev/null 2>"$err"
status=$?
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] || { echo "FAIL: Tabrune did not end within 120 s"; cat "$err"; exit 1; }
fail() { echo "FAIL: $1"; echo "--- stderr:"; cat "$err"; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
grep -q "needs a running brannic-host" "$err" || fail "no word of the host it needs"
grep -q "./run.sh brannic-host" "$err" || fail "no word of how to start one"
echo ok
