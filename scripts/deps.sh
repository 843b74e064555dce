#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Sourced by scripts/run, scripts/test, scripts/bench and scripts/fuzz.
vantrel_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libbullet-dev librecast-dev mono-mcs mono-runtime
  libsdl2-mixer-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev fonts-dejavu-core)
# The visual tests draw under a virtual X display with Mesa's software renderer.
vantrel_visual_packages=(xvfb xauth libgl1-mesa-dri)
# scripts/fuzz also needs clang with its libFuzzer runtime.
vantrel_fuzz_packages=(clang libclang-rt-14-dev)

vantrel_install_deps() {
  local missing=() p
  for p in "${vantrel_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# VANTREL_JOBS caps the parallel build jobs (a shared machine); the default is every core.
vantrel_jobs() { echo "${VANTREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
