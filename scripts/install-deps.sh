#!/usr/bin/env bash
# Installs the Debian 12 packages Cuewright needs to build, run and test, when
# any is missing. Root runs apt-get directly; anyone else goes through sudo.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev libqt6opengl6-dev libgl-dev libx11-dev libmpv-dev
    libavformat-dev libavcodec-dev libavutil-dev libhunspell-dev hunspell-ko hunspell-en-us
    fonts-nanum libgl1-mesa-dri qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    desktop-file-utils appstream dpkg-dev lintian xdg-utils
    xvfb xauth x11-utils xdotool imagemagick ffmpeg openbox libfile-mimeinfo-perl espeak-ng sox
    fcitx5 fcitx5-hangul fcitx5-frontend-qt6 dbus dbus-x11
    ibus ibus-hangul dconf-cli libglib2.0-bin
    weston qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg (an unattended upgrade, a second build) may hold the
# locks for a while: wait for them rather than fail at once.
wait_locks=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${wait_locks[@]}" update -qq
"${sudo[@]}" apt-get "${wait_locks[@]}" install -y -qq --no-install-recommends "${missing[@]}"
