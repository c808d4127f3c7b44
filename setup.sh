# Sourced by test.sh and run.sh: installs the packages the build needs
# (on a fresh Debian 12 machine none of them is there) and builds.
# default-jdk-headless compiles the applets; default-jre adds Java's window
# toolkit, without which no applet can be made (the applet timing check runs
# the animation applet in it). unzip unpacks the text-effects builder's class
# archive at its first start, as README says. openbox is the window manager
# of the real-window checks (Xvfb and xdotool give them their display and
# input).
PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgif-dev libfontconfig-dev libgtest-dev libgmock-dev
          libxcb1-dev xvfb xauth xdotool openbox ripgrep sed default-jdk-headless default-jre
          libjpeg-dev netpbm libjpeg-turbo-progs xdg-utils unzip)

# clang, its runtime libraries (the sanitizers' and libFuzzer's) and the
# symbolizer that names the lines in their reports, for the sanitized and the
# fuzzing builds.
CLANG_PACKAGES=(clang libclang-rt-14-dev llvm)

vorrel_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# vorrel_install_packages [PACKAGE...]: installs those of the packages (by
# default the build's, PACKAGES) that are missing.
vorrel_install_packages() {
  local wanted=("$@") missing=()
  [ $# -gt 0 ] || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    vorrel_sudo apt-get update -qq
    vorrel_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

# vorrel_build [TARGET...]: configures and builds everything, or only the
# targets named.
vorrel_build() {
  local dir="${BUILD_DIR:-build}"
  local launcher=() targets=()
  # Where ccache is installed, rebuilds of unchanged sources come from its cache.
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "${VORREL_JOBS:-$(nproc)}" "${targets[@]}"
}

# vorrel_fuzz NAME SECONDS: builds fuzz/'s target NAME with clang and
# libFuzzer in build-fuzz/ and fuzzes it, starting from its seed folders (as
# fuzz/CMakeLists.txt lists them in build-fuzz/fuzz/NAME_seeds.txt). Inputs that
# fail are written to build-fuzz/crashes/NAME/; copy them into the seed folder
# once mended, so the tests replay them.
vorrel_fuzz() {
  local name="$1" seconds="$2" dir=build-fuzz
  vorrel_install_packages "${CLANG_PACKAGES[@]}"
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_FUZZ=ON >/dev/null
  cmake --build "$dir" -j "${VORREL_JOBS:-$(nproc)}" --target "${name}_fuzz"
  local corpus="$dir/corpus/$name" crashes="$dir/crashes/$name/" seeds=()
  mkdir -p "$corpus" "$crashes"
  mapfile -t seeds < "$dir/fuzz/${name}_seeds.txt"
  vorrel_sanitize_env
  QT_QPA_PLATFORM=offscreen "$dir/fuzz/${name}_fuzz" -max_total_time="$seconds" \
    -artifact_prefix="$crashes" "$corpus" "${seeds[@]}"
}

# vorrel_sanitize_build: builds everything with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into SANITIZE_DIR (default build-asan/), apart
# from the ordinary build, with VORREL_JOBS jobs (default: one a core).
vorrel_sanitize_build() {
  local dir="${SANITIZE_DIR:-build-asan}"
  local launcher=()
  vorrel_install_packages "${CLANG_PACKAGES[@]}"
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_SANITIZE=ON \
    "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "${VORREL_JOBS:-$(nproc)}"
}

# vorrel_sanitize_env: the sanitizers' settings for running the sanitized
# build and the fuzzers: any report fails the program, leaks are looked for
# at exit, and those cmake/lsan.supp lists (system libraries') are not
# reported.
vorrel_sanitize_env() {
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
}
