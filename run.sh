#!/usr/bin/env bash
# Sets up like test.sh, builds what it starts (the program, brannic-host and
# hostcall, with the build's progress shown; ./test.sh builds everything), then
# starts a tool:
#   ./run.sh                  the stand-in host on a sample page (its first table selected) and the table editor;
#                             with a host already running, the table editor on the text selected in it
#   ./run.sh TOOL [ARGS...]   one program (Tabrune, Zoetra, Glyphery, Zonara, Quarrex, push, Bevlo, skellet_wizard,
#                             brannic-host, postmessage, tableconv, frbench, ...);
#                             Zoetra, Glyphery, Zonara and push start brannic-host first when none runs
#   ./run.sh fuzz NAME [SECONDS]  fuzzes one target of fuzz/ with libFuzzer (default 60 s)
# VORREL_NO_BUILD=1 skips the set-up and the build and starts what BUILD_DIR
# (default build/) holds.
set -euo pipefail
cd "$(dirname "$0")"
. ./setup.sh
[ -n "${VORREL_NO_BUILD:-}" ] || vorrel_install_packages

if [ "${1:-}" = fuzz ]; then
  name="${2:?usage: ./run.sh fuzz NAME [SECONDS]}"
  seconds="${3:-60}"
  vorrel_fuzz "$name" "$seconds"
  exit $?
fi
if [ -z "${VORREL_NO_BUILD:-}" ]; then
  echo "Building ${1:-Tabrune}, brannic-host and hostcall in ${BUILD_DIR:-build}/ (a first build takes some minutes)."
  if ! vorrel_build "${1:-Tabrune}" brannic-host hostcall; then
    echo "The build failed (or ${1:-Tabrune} is not a program of this suite)." >&2
    exit 1
  fi
fi
BUILD="${BUILD_DIR:-build}"
case "$BUILD" in /*) ;; *) BUILD="$(pwd)/$BUILD" ;; esac

find_tool() {
  find "$BUILD" -type f -perm -u+x -name "$1" -not -path '*/CMakeFiles/*' -print -quit
}

if [ $# -eq 0 ]; then
  host="$(find_tool brannic-host)"
  table="$(find_tool Tabrune)"
  hostcall="$(find_tool hostcall)"
  if [ -z "$host" ]; then echo "The stand-in host is not built yet." >&2; exit 1; fi
  # A host that already serves (one host per user) keeps its document: the
  # editor starts on whatever is selected there.
  if [ -n "$hostcall" ] && [ -n "$table" ] && "$hostcall" IsOpenDoc >/dev/null 2>&1; then
    echo "brannic-host is already running: the table editor starts on the text selected in it."
    "$table" || true
    exit 0
  fi
  sample="${VORREL_SAMPLE:-$(pwd)/assets/samples/sample.htm}"
  "$host" "$sample" &
  host_pid=$!
  if [ -z "$table" ]; then
    echo "The table editor is not built yet; the stand-in host runs alone."
    wait "$host_pid"; exit 0
  fi
  # Once the host serves, select the sample's first table: the editor loads
  # the host's selection when it starts.
  if [ -n "$hostcall" ]; then
    served=""
    for _ in $(seq 100); do
      if "$hostcall" IsOpenDoc >/dev/null 2>&1; then served=1; break; fi
      kill -0 "$host_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$served" ]; then
      echo "brannic-host did not start serving; the table editor needs it." >&2
      wait "$host_pid" || true
      exit 1
    fi
    start="$(grep -bio '<table' "$sample" | head -n 1 | cut -d: -f1 || true)"
    end="$(grep -bio '</table>' "$sample" | head -n 1 | cut -d: -f1 || true)"
    if [ -n "$start" ] && [ -n "$end" ] && [ "$end" -gt "$start" ]; then
      "$hostcall" setselection "$start" "$((end + 8 - start))" >/dev/null || true
    fi
  else
    sleep 1
  fi
  echo "Edit the table, then Compile puts it back into the page in brannic-host."
  echo "To edit another table: select it in brannic-host and run ./run.sh again (or ./run.sh Tabrune)."
  "$table" || true
  wait "$host_pid"
  exit 0
fi

# Starts brannic-host on the sample page when no host serves yet, and waits
# until it answers; a host started here keeps running after the tool ends.
ensure_host() {
  local host hostcall
  host="$(find_tool brannic-host)"
  hostcall="$(find_tool hostcall)"
  [ -n "$host" ] && [ -n "$hostcall" ] || return 0
  "$hostcall" IsOpenDoc >/dev/null 2>&1 && return 0
  "$host" "${VORREL_SAMPLE:-$(pwd)/assets/samples/sample.htm}" &
  for _ in $(seq 100); do
    "$hostcall" IsOpenDoc >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "brannic-host did not start serving." >&2
}

tool="$1"; shift
case "$tool" in
  Glyphery | Zonara | push | Zoetra) ensure_host ;;
esac
exe="$(find_tool "$tool")"
if [ -z "$exe" ]; then
  echo "No program named $tool is built. Built programs:" >&2
  find "$BUILD" -type f -perm -u+x -not -path '*/CMakeFiles/*' -not -name '*_tests' -not -name '*.so*' \
    -printf '  %f\n' >&2
  exit 1
fi
# The table editor works on the text selected in the host and ends quietly
# without one: say so before it starts.
if [ "$tool" = Tabrune ]; then
  hostcall="$(find_tool hostcall)"
  if [ -n "$hostcall" ] && ! "$hostcall" IsOpenDoc >/dev/null 2>&1; then
    echo "Tabrune edits the table selected in the host editor and needs a running brannic-host;" >&2
    echo "none is running, so it ends at once. Start one first, with a page to edit:" >&2
    echo "  ./run.sh brannic-host PAGE.htm &     (then select a table in it and run ./run.sh Tabrune)" >&2
    echo "or start both at once on a sample page with: ./run.sh" >&2
  fi
fi
exec "$exe" "$@"
