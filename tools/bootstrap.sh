#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping what is already there.
# Usage: tools/bootstrap.sh
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsndfile1-dev libbox2d-dev
    librsvg2-bin sox fonts-comfortaa fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev
    xvfb xauth x11-apps libgl1-mesa-dri
    desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo_cmd=(sudo)
    else
        echo "bootstrap: these packages are missing and this user cannot install them: ${missing[*]}" >&2
        echo "bootstrap: run this script as root, or install them with apt-get." >&2
        exit 1
    fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get update -qq || ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "bootstrap: apt-get could not install: ${missing[*]}" >&2
    echo "bootstrap: check the network and the package sources (/etc/apt/sources.list*)." >&2
    exit 1
fi
