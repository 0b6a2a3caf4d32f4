#!/usr/bin/env bash
# Checks the web font, builds the web version and plays it in headless Chromium:
#   - tests/browser/download_size.mjs: what the page downloads stays within its budget with Brotli;
#   - tests/frontends/web/page_check.mjs: level 1 loads, its board stands whole under the bar at
#     its chapter's scale, and a mouse swipe finishes it (ctest runs it too, where a web build is
#     already there: the test command builds the web version only after ctest);
#   - tests/browser/play_test.mjs: levels 1 and 2 by mouse drags, then a reload that must keep the
#     progress; leaves a screenshot of level 3 in build/browser/level3.png;
#   - tests/browser/flick_test.mjs: levels 1 and 2 again by quick touch flicks on an emulated phone;
#   - tests/browser/pace_test.mjs: on an emulated phone, each of levels 1 to 5 hands over to the
#     next within a second of its completion (game time, from the state hook), and an undo puts
#     the board's picture back as it was before the swipe;
#   - tests/browser/typed_solutions_test.mjs: the first levels' solutions typed by arrow keys 10 or
#     60 ms apart, each level finished by exactly its solution's swipes;
#   - tests/browser/screen_shapes_test.mjs: the layout on views of every shape, one screenshot per
#     shape in build/browser/shapes/;
#   - tests/browser/page_test.mjs: the manifest and icons make the page installable, the loading
#     cover goes with the first frame, and a browser without WebGL 2 gets a message on the page;
#   - tests/browser/broken_content_test.mjs: a setting or a level size of the wrong type and a
#     malformed level list stop the game with the loader's message on the page; a solutions file
#     of the wrong shape is logged and the game plays on;
#   - tests/browser/page_hygiene_test.mjs: no console errors, and a title, language, description,
#     zoomable viewport and named controls;
#   - tests/browser/idle_test.mjs: a hidden page neither draws nor steps the game and draws again
#     once shown; a still level draws no frame, a swipe draws again;
#   - tests/browser/offline_test.mjs: the service worker keeps the build for play with no network,
#     and a second build served at the same address replaces it on the next load;
#   - tests/browser/level_map_test.mjs: on a phone, the level map opened from the level's badge,
#     a replay of level 1 that ends back at the saved level; leaves a screenshot of the map in
#     build/browser/level-map.png;
#   - tests/browser/second_tab_test.mjs: a second tab of the game never saves over the first one's
#     progress, says so in a notice clear of the board and the buttons, and once the first tab is
#     closed takes over saving without a tap; exactly one tab saves when the saving one closes as
#     another opens; on a plain-HTTP origin (no Web Locks) tabs merge, and progress never goes back;
#   - tests/browser/storage_test.mjs: full storage (with and without a damaged save) and storage
#     that throws are told on the page, never cost stored progress, and full storage saves again by
#     itself once there is room; a save lost from local storage comes back from its IndexedDB copy;
#   - tests/browser/play_data_test.mjs: play data reaches a collector on this machine offline then
#     online, across a closed tab, a level left by closing the tab once as "abandoned", a batch
#     refused for good dropped; with sharing turned off nothing is sent or kept.
#   - tests/browser/progress_code_test.mjs: the progress code copied from the settings panel takes
#     a browser with nothing saved to the same level; a cut-short code is refused and changes nothing.
# Exits non-zero on any failure; every run is bounded in time.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v node >/dev/null || { echo "node not found: run scripts/install-deps.sh" >&2; exit 1; }
command -v chromium >/dev/null || { echo "chromium not found: run scripts/install-deps.sh" >&2; exit 1; }

# The web build's cut-down font must hold every character the game shows.
node tests/browser/web_font_check.mjs .

mkdir -p build/browser
# Quiet when it builds; the whole log when it does not.
if ! bash scripts/build-web.sh >build/browser/build-web.log 2>&1; then
  tail -n 60 build/browser/build-web.log >&2
  echo "the web build failed" >&2
  exit 1
fi

node tests/browser/download_size.mjs build/web/site 198200
timeout --kill-after=10 180 bash tests/frontends/web/run_page_check.sh build/web/site

# A second build of the same game for the update test: the same linked code with a page that
# differs by a comment, staged the way the build stages the site, so it gets a build hash of its own.
second=build/browser/second-build
rm -rf "$second"
mkdir -p "$second/pages"
cp frontends/web/site/* "$second/pages/"
echo "<!-- a second build, for the update test -->" >>"$second/pages/index.html"
NODE_PATH=/usr/share/nodejs cmake -DLINK_DIR=build/web/frontends/web/link -DPAGES_DIR="$second/pages" \
  -DICON_DIR=build/web/frontends/web/site/icons -DSITE="$second/site" -DNODE="$(command -v node)" \
  -DLICENSE=content/fonts/DejaVuSans-Bold.LICENSE -DANALYTICS_SETTINGS=content/settings/analytics_settings.json \
  -P frontends/web/site/stage_site.cmake >/dev/null

# playwright-core alone, pinned by the lock file; it never downloads a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# Each test stops its server and browser itself; the limit is for a hang, and a TERM lets
# playwright close the browser before the KILL that follows ten seconds later.
timeout --kill-after=10 120 node tests/browser/play_test.mjs build/web/site build/browser/level3.png
timeout --kill-after=10 120 node tests/browser/flick_test.mjs build/web/site
timeout --kill-after=10 120 node tests/browser/typed_solutions_test.mjs build/web/site
timeout --kill-after=10 180 node tests/browser/pace_test.mjs build/web/site
timeout --kill-after=10 240 node tests/browser/screen_shapes_test.mjs build/web/site build/browser/shapes
timeout --kill-after=10 120 node tests/browser/page_test.mjs build/web/site
timeout --kill-after=10 240 node tests/browser/broken_content_test.mjs build/web/site
timeout --kill-after=10 60 node tests/browser/page_hygiene_test.mjs build/web/site
timeout --kill-after=10 60 node tests/browser/idle_test.mjs build/web/site
timeout --kill-after=10 120 node tests/browser/offline_test.mjs build/web/site "$second/site"
timeout --kill-after=10 120 node tests/browser/level_map_test.mjs build/web/site build/browser/level-map.png
timeout --kill-after=10 420 node tests/browser/second_tab_test.mjs build/web/site
timeout --kill-after=10 180 node tests/browser/storage_test.mjs build/web/site
timeout --kill-after=10 240 node tests/browser/play_data_test.mjs build/web/site
timeout --kill-after=10 120 node tests/browser/progress_code_test.mjs build/web/site
