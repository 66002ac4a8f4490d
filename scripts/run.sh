#!/usr/bin/env bash
# The main job: builds the project and lays out the sample installation in build/default/install
# (message files, templates, machine types, the folder picker, the settings library and the host
# VELMOEdit). With a display it opens the setup window on that installation; without one it
# renders every page and dialog of the setup to PNG files (English and German, 100 and 150 %) and
# prints their folder.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"

build=build/default
install="$build/install"
echo "== settings of the sample installation"
"$build/tools/ec-ini" paths "$PWD/$install"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "== opening the setup window (VELMOEdit --help lists the other commands)"
  exec "$install/VELMOEdit" "$@"
fi

gallery="$build/gallery"
rm -rf "$gallery"
echo "== no display: rendering the setup's pages and dialogs in English and German, at 100 and 150 %"
# Each rendering works on its own copy of the installation: showing the pages in another language
# translates the machine types' texts and the first start writes the settings files, and the tests
# copy the sample installation as the build laid it out.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for language in us de; do
  for scale in 100 150; do
    copy="$scratch/$language-$scale"
    cp -a "$PWD/$install" "$copy"
    QT_SCALE_FACTOR=$(awk "BEGIN { print $scale / 100 }") \
      "$build/host/ec-gallery" "$gallery/$language-$scale" --install "$copy" --language "$language" >/dev/null
  done
done
echo "PNG files of every page and dialog are in $PWD/$gallery (one folder per language and scale):"
(cd "$gallery" && ls -1 -- */ | head -n 60)
