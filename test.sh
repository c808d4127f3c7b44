#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
#   ./test.sh             the ordinary build, in build/ (BUILD_DIR)
#   ./test.sh --sanitize  a build with clang, AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-asan/ (SANITIZE_DIR);
#                         it also runs each test executable whole, its tests in
#                         a shuffled order in one process (ctest label "whole")
set -euo pipefail
cd "$(dirname "$0")"
. ./setup.sh
vorrel_install_packages
if [ "${1:-}" = --sanitize ]; then
  vorrel_sanitize_build
  vorrel_sanitize_env
  cd "${SANITIZE_DIR:-build-asan}"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
  exit
fi
vorrel_build
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE whole
