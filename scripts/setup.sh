#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian 12 machine.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    juce-modules-source
    libgtest-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    xvfb xauth xdotool
    librsvg2-bin python3
    fonts-open-sans fonts-quicksand fonts-manrope fonts-league-spartan fonts-bebas-neue fonts-dejavu-core
    libjack-jackd2-dev jackd2
    locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the sound-name tests run under besides C and C.UTF-8 (Turkish: its dotted and
# dotless i change case differently).
generate=false
for name in tr_TR; do
    if ! locale -a | grep -qxF "$name.utf8"; then
        $sudo sed -i "s/^# *\($name\.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
        grep -qxF "$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen > /dev/null
        generate=true
    fi
done
if $generate; then
    $sudo locale-gen
fi
