#!/usr/bin/env bash
# Builds the web version with Debian's Emscripten into build/web/site/: index.html, edgefall.js,
# edgefall.wasm and edgefall.data (the content folder, preloaded). Any static server can serve
# the folder, for example: python3 -m http.server --bind 127.0.0.1 -d build/web/site 8000
#
# The C++ sources are the desktop build's own: every library folder plus the web frontend. The
# script writes a small Ninja file so that rebuilding compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/web"
site="$out/site"
export NODE_PATH=/usr/share/nodejs

command -v em++ >/dev/null || { echo "em++ not found: run scripts/install-deps.sh" >&2; exit 1; }
command -v ninja >/dev/null || { echo "ninja not found: run scripts/install-deps.sh" >&2; exit 1; }

# em++ must never see /usr/include; it gets only the header-only libraries it needs.
mkdir -p "$out/include" "$site"
for lib in nlohmann glm stb; do
  ln -sfn "/usr/include/$lib" "$out/include/$lib"
done

sources=()
for dir in engine utilities settings rules game ui app renderer; do
  [ -f "$dir/CMakeLists.txt" ] || continue
  while IFS= read -r f; do sources+=("$f"); done < <(find "$dir" -name '*.cpp' | sort)
done
while IFS= read -r f; do sources+=("$f"); done < <(find frontends/web -name '*.cpp' | sort)

# libc++ 14 keeps coroutines under experimental and says so on every use; that is known and handled.
cxxflags="-std=c++20 -O2 -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine -I$root -isystem $out/include"
ldflags="-O2 -fexceptions -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web"
ldflags+=" -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_edgefall_pointer,_edgefall_key,_edgefall_state -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
# The content goes as it is, but for the font: the full one is most of the download, so the page
# gets the cut-down copy made by scripts/make-web-font.sh in its place. The notes for designers
# stay behind.
ldflags+=" --preload-file $root/content@/content --exclude-file $root/content/fonts/DejaVuSans-Bold.ttf --exclude-file '*.md'"
ldflags+=" --preload-file $root/frontends/web/fonts/DejaVuSans-Bold.ttf@/content/fonts/DejaVuSans-Bold.ttf"

{
  echo "rule cxx"
  echo "  command = em++ $cxxflags -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "rule link"
  echo "  command = em++ \$in $ldflags -o \$out"
  echo "  description = link \$out"
  echo "rule copy"
  echo "  command = cp \$in \$out"
  objects=()
  for src in "${sources[@]}"; do
    obj="obj/${src%.cpp}.o"
    objects+=("$obj")
    echo "build $obj: cxx $root/$src"
  done
  # The preloaded content is packed at link time, so any change to it links again.
  content_files=$(find content frontends/web/fonts -type f | sort | sed "s|^|$root/|" | tr '\n' ' ')
  echo "build site/edgefall.js | site/edgefall.wasm site/edgefall.data: link ${objects[*]} | $content_files"
  echo "build site/index.html: copy $root/frontends/web/index.html"
  echo "default site/edgefall.js site/index.html"
} > "$out/build.ninja.new"
# Keep the old file (and Ninja's view of it) when nothing about the build changed.
if ! cmp -s "$out/build.ninja.new" "$out/build.ninja"; then mv "$out/build.ninja.new" "$out/build.ninja"; else rm "$out/build.ninja.new"; fi

ninja -C "$out"
echo "Web build ready in $site"
