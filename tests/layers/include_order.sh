#!/usr/bin/env bash
# Every #include "<layer>/..." in src/ points to the same layer or one below it, so the order of the
# layers holds by more than discipline. Layers of one rank (platform and config; link, barcode and typing) do
# not include each other. Prints each include that breaks the order and fails when there is one.
#   include_order.sh SOURCE_DIR
set -euo pipefail
src="${1:?source folder}/src"
declare -A rank=([common]=0 [platform]=1 [config]=1 [settings]=2 [link]=3 [barcode]=3 [typing]=3 [app]=4
                 [shell]=5)
broken=0
checked=0
for layer_dir in "$src"/*/; do
    layer=$(basename "$layer_dir")
    if [ -z "${rank[$layer]+set}" ]; then
        echo "src/$layer is no known layer: give it a place in the order" >&2
        broken=1
        continue
    fi
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$text")
        # Headers generated into the build (a protocol's client code) are no layer's.
        [ -d "$src/$target" ] || continue
        checked=$((checked + 1))
        [ "$target" = "$layer" ] && continue
        if [ -z "${rank[$target]+set}" ] || [ "${rank[$target]}" -ge "${rank[$layer]}" ]; then
            echo "src/${file#"$src"/}:$line: $layer includes $target" >&2
            broken=1
        fi
    done < <(grep -rnE '^#include "[a-z]+/' "$layer_dir" || true)
done
echo "$checked includes checked"
exit $broken
