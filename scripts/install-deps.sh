#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Stovix
# need. Installs only what is missing and prints nothing when all is there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qtbase5-dev qtbase5-private-dev qttools5-dev qttools5-dev-tools
    libqt5svg5-dev libqt5webkit5-dev qttranslations5-l10n
    libssl-dev libqrencode-dev libfontconfig-dev
    fonts-dejavu-core fonts-wqy-microhei fonts-liberation2
    xvfb xauth xdotool poppler-utils python3
    clang libclang-rt-14-dev
)

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
