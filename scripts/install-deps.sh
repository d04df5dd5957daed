#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, and only those
# that are missing. Safe to run again: when everything is present it does nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev libssl-dev
  postgresql libpq-dev
  libsodium-dev libsecret-1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool fonts-dejavu-core dbus-daemon gnome-keyring python3 ccache
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

# The SDK compatibility test runs on Node.js. NodeSource's nodejs bundles npm, and Debian's npm
# would clash with it, so the commands decide, not the package database.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

# The official SDK, at the version its lock file pins, into tests/sdk/node_modules.
install_sdk_tests() {
  local sdk_dir
  sdk_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/sdk"
  [[ -f "$sdk_dir/node_modules/playfab-sdk/package.json" ]] && return 0
  echo "install-deps: installing the Node.js test packages in tests/sdk"
  npm ci --prefix "$sdk_dir" --no-audit --no-fund --loglevel=error >/dev/null
}

if [[ ${#missing[@]} -eq 0 ]]; then
  install_sdk_tests
  echo "install-deps: every package is already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_sdk_tests
echo "install-deps: done"
