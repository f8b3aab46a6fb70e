#!/usr/bin/env bash
# Fails when a source folder includes a folder above it: the layers run one way, bottom to top.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

# check_order ROOT PREFIX PATTERN NAME...: no file under FILES-ROOT/NAME[i] (files matching $pattern) includes
# "$prefix/NAME[j]/" for j > i. A name "." stands for the folder's own files outside its sub-folders.
check_order() {
  local root=$1 prefix=$2 pattern=$3; shift 3
  local names=("$@")
  for ((i = 0; i < ${#names[@]}; i++)); do
    local from="$root/${names[i]}"
    [ -d "$from" ] || continue
    local files
    if [ "${names[i]}" = . ]; then
      files=$(find "$root" -maxdepth 1 -type f -name "$pattern")
    else
      files=$(find "$from" -type f -name "$pattern")
    fi
    [ -n "$files" ] || continue
    for ((j = i + 1; j < ${#names[@]}; j++)); do
      local to="$prefix/${names[j]}/"
      # The folder's own files: "prefix/Name.h", with no further slash.
      [ "${names[j]}" = . ] && to="$prefix/[A-Za-z0-9_]+\\.h\""
      # shellcheck disable=SC2086
      hits=$(grep -nE "#include \"$to" $files || true)
      if [ -n "$hits" ]; then
        local part="$prefix/${names[j]}"
        [ "${names[j]}" = . ] && part="$prefix's own headers"
        echo "$from includes the higher part $part:"
        echo "$hits"
        status=1
      fi
    done
  done
}

# The layers of src/, bottom to top; "doc/" covers the document's sub-folders too, so nothing below
# doc/ includes them.
layers=(res fw scene mesh skeleton anim export import doc glview ui app)
for ((i = 0; i < ${#layers[@]}; i++)); do
  [ -d "src/${layers[i]}" ] || continue
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    hits=$(grep -rnE "#include \"${layers[j]}/" "src/${layers[i]}" || true)
    if [ -n "$hits" ]; then
      echo "src/${layers[i]} includes the higher layer ${layers[j]}:"
      echo "$hits"
      status=1
    fi
  done
done

# Inside fw/, three libraries: the toolkit-free core, the dialogs on Qt, the document/view part on both.
check_order src/fw fw "*" core dialogs docview

# Inside doc/, the interfaces: a sub-folder's headers declare what the document and the folders above
# use, and include neither the document's own headers (doc/*.h) nor a folder above. Their sources may
# call the document: they are one library with it.
check_order src/doc doc "*.h" scenefile undo md2export clipboard importer .
# The scene file's JSON records and text are a library of their own (the fuzz target links only it):
# they include nothing else of doc/.
json=$(find src/doc/scenefile -name 'ReadableJson*' -o -name 'JsonTape*' -o -name 'SceneJson*' \
  -o -name 'SceneFormat.h' -o -name 'SceneRecords.h')
# shellcheck disable=SC2086
hits=$(grep -nE '#include "doc/' $json | grep -vE '#include "doc/scenefile/(ReadableJson|JsonTape|SceneJson[A-Za-z]*|SceneFormat|SceneRecords)\.h"' || true)
if [ -n "$hits" ]; then
  echo "the scene file's JSON library includes more of doc/ than itself:"
  echo "$hits"
  status=1
fi
exit $status
