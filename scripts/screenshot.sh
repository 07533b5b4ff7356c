#!/usr/bin/env bash
# Renews docs/kalvaro.png and docs/kalvaro-en.png: the main window after
# start-up, grabbed offscreen with the German and with an English locale.
# Usage: scripts/screenshot.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target kalvaro_screenshot
mkdir -p docs
QT_QPA_PLATFORM=offscreen LANGUAGE= LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$build/kalvaro_screenshot" docs/kalvaro.png
QT_QPA_PLATFORM=offscreen LANGUAGE= LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$build/kalvaro_screenshot" docs/kalvaro-en.png
