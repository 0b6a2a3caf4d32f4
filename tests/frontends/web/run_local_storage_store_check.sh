#!/usr/bin/env bash
# Builds the web store check with em++ and runs it under Node. Usage: run... SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
export NODE_PATH=/usr/share/nodejs
mkdir -p "$work/include"
for lib in nlohmann glm stb; do ln -sfn "/usr/include/$lib" "$work/include/$lib"; done
here="$source_dir/tests/frontends/web"
em++ -std=c++20 -O1 -fexceptions -Wall -Wextra -I"$source_dir" -isystem "$work/include" \
  "$here/local_storage_store_check.cpp" \
  "$source_dir/frontends/web/local_storage_prefs_store.cpp" \
  "$source_dir/engine/prefs_store.cpp" "$source_dir/engine/save_text.cpp" "$source_dir/engine/log.cpp" \
  "$source_dir/engine/json.cpp" "$source_dir/engine/json_parser.cpp" "$source_dir/engine/number_text.cpp" \
  "$source_dir/engine/decimal_to_double.cpp" \
  "$source_dir/engine/stable_sort.cpp" "$source_dir/engine/utf8.cpp" \
  -sWASM_ASYNC_COMPILATION=0 -sEXPORTED_FUNCTIONS=_main,_malloc,_free \
  --pre-js "$here/fake_local_storage.js" -o "$work/local_storage_store_check.js"
node "$work/local_storage_store_check.js"
