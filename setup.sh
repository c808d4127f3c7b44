# Sourced by test.sh and run.sh: installs the packages the build needs
# (on a fresh Debian 12 machine none of them is there) and builds.
PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgif-dev libgtest-dev libgmock-dev
          xvfb xauth ripgrep sed)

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
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
