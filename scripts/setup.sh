#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build TavrinKep, then configures and builds.
# Usage: scripts/setup.sh program|all [build-dir]   (idempotent: installed packages are skipped)
#   program: the program's packages; builds the program and the libraries and data files it needs, nothing else.
#   all:     the test tools too; builds everything, tests and benchmarks included.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE="${1:-all}"
case "$MODE" in program | all) ;; *) echo "usage: scripts/setup.sh program|all [build-dir]" >&2; exit 2 ;; esac

# What the program needs to build and run.
PROGRAM_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config git
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-serialport-dev libqt6sql6-sqlite
  libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev libgl1-mesa-dri
  # Qt's own catalogues: the file dialogs speak the interface language
  qt6-translations-l10n
  # libraries of the program
  libboost-dev libboost-system-dev libboost-math-dev
  libpotrace-dev libtinyxml2-dev libfreetype-dev libcjson-dev libsimdjson-dev libglm-dev libopencv-dev
  libpolyclipping-dev libdxflib-dev libsvgpp-dev libxml2-dev libftdi1-dev libv4l-dev
  ghostscript libpostscriptbarcode
  # the interface's fonts; the default text font the build copies beside the program
  fontconfig fonts-noto-cjk
)
# What the tests, benchmarks, fuzzers and the format check need besides.
TEST_PACKAGES=(
  clang-format libgtest-dev libgmock-dev libbenchmark-dev
  # fonts the tests and the icon-font build read
  fonts-dejavu-core fonts-material-design-icons-iconfont python3-fontforge
  # test-only tools
  xvfb xauth socat lrzsz imagemagick librsvg2-bin libxml2-utils python3-ezdxf python3-svgelements python3-shapely potrace
  clang libclang-rt-14-dev binutils sqlite3 jq
  # barcode readers that decode the barcode dialog's pictures back to their contents
  zbar-tools dmtx-utils
  # the camera correction compared with the library's own Python binding
  python3-opencv
  # a window manager and pointer driver for the frameless-window tests under Xvfb, and XCB's headers for the
  # tests to ask the X server where the windows are
  openbox xdotool libxcb1-dev
  # SVG files the project did not make, for the SVG import's corpus test
  adwaita-icon-theme hicolor-icon-theme
)

PACKAGES=("${PROGRAM_PACKAGES[@]}")
[ "$MODE" = all ] && PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node.js is only needed by tests that read our G-code with an independent reader.
if [ "$MODE" = all ] && command -v npm >/dev/null 2>&1 && [ ! -d tests/tools/node_modules/gcode-toolpath ] &&
  [ -f tests/tools/package.json ]; then
  (cd tests/tools && npm install --no-audit --no-fund --silent) || echo "npm install failed: the G-code reader tests will be skipped"
fi

BUILD_DIR="${2:-build}"
# One build for users and CI alike: the README's commands and .ci/run compile the same unity sources, so CI
# fails whenever a user's build would (scripts/check-includes.sh compiles every file alone, for developers).
GEN_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON)
if [ "$MODE" = program ]; then
  # Tests and benchmarks stay declared when an earlier full build declared them; only the program is built.
  cmake -S . -B "$BUILD_DIR" "${GEN_ARGS[@]}" $([ -f "$BUILD_DIR/CMakeCache.txt" ] || echo "-DTK_BUILD_TESTS=OFF -DTK_BUILD_BENCH=OFF")
  cmake --build "$BUILD_DIR" -j "$(nproc)" --target TavrinKep
else
  cmake -S . -B "$BUILD_DIR" "${GEN_ARGS[@]}" -DTK_BUILD_TESTS=ON -DTK_BUILD_BENCH=ON
  cmake --build "$BUILD_DIR" -j "$(nproc)"
fi
