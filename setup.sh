# Sourced by test.sh and run.sh: installs the packages the build needs
# (on a fresh Debian 12 machine none of them is there) and builds.
PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgif-dev libfontconfig-dev libgtest-dev libgmock-dev
          xvfb xauth ripgrep sed default-jdk-headless
          libjpeg-dev netpbm libjpeg-turbo-progs xdg-utils)

vorrel_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

vorrel_install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    vorrel_sudo apt-get update -qq
    vorrel_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

vorrel_build() {
  local dir="${BUILD_DIR:-build}"
  local launcher=()
  # Where ccache is installed, rebuilds of unchanged sources come from its cache.
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# vorrel_fuzz NAME SECONDS: builds fuzz/'s target NAME with clang and
# libFuzzer in build-fuzz/ and fuzzes it, starting from its seed folders (as
# fuzz/CMakeLists.txt lists them in build-fuzz/fuzz/NAME_seeds.txt). Inputs that
# fail are written to build-fuzz/crashes/NAME/; copy them into the seed folder
# once mended, so the tests replay them.
vorrel_fuzz() {
  local name="$1" seconds="$2" dir=build-fuzz
  local need=()
  for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  if [ ${#need[@]} -gt 0 ]; then
    vorrel_sudo apt-get update -qq
    vorrel_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
  fi
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_FUZZ=ON >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target "${name}_fuzz"
  local corpus="$dir/corpus/$name" crashes="$dir/crashes/$name/" seeds=()
  mkdir -p "$corpus" "$crashes"
  mapfile -t seeds < "$dir/fuzz/${name}_seeds.txt"
  QT_QPA_PLATFORM=offscreen "$dir/fuzz/${name}_fuzz" -max_total_time="$seconds" \
    -artifact_prefix="$crashes" "$corpus" "${seeds[@]}"
}
