#!/bin/bash
# Every #include "..." of the planner's folders, the Touchstone reader's and the libraries below
# them points at its own folder or at an earlier stage, and no header includes itself round a
# loop. The stages, first to last (those of one rank side by side, which include each other
# neither):
#   0  engine, text
#   1  plot (the plotting kit), touchstone
#   2  plan/points
#   3  plan/design
#   4  plan/report, plan/picture
#   5  plan/command
# Usage: includes_by_stage.sh SOURCE_DIR
set -u
source_dir=${1:?usage: includes_by_stage.sh SOURCE_DIR}
cd "$source_dir" || exit 2

declare -A rank=([engine]=0 [text]=0 [plot]=1 [touchstone]=1 [plan/points]=2 [plan/design]=3
                 [plan/report]=4 [plan/picture]=4 [plan/command]=5)

# The stage a path lies in: its folder.
stage_of() {
    dirname "$1"
}

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for stage in "${!rank[@]}"; do
    for file in "$stage"/*.hpp "$stage"/*.cpp; do
        [ -e "$file" ] || continue
        echo "$file $file" >>"$edges"
        while IFS= read -r included; do
            target=$(stage_of "$included")
            echo "$file $included" >>"$edges"
            if [ "$included" = "$file" ]; then
                echo "an include loop: $file includes itself"
                status=1
            fi
            if [ "$target" = "$stage" ]; then
                continue
            fi
            if [ -z "${rank[$target]+known}" ]; then
                echo "$file: includes \"$included\", of no stage below it"
                status=1
            elif [ "${rank[$target]}" -ge "${rank[$stage]}" ]; then
                echo "$file: includes \"$included\" of $target, not a stage before $stage"
                status=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done
done

# An edge to a source file is none a loop can pass through; tsort refuses a graph with a loop.
if ! loop=$(tsort "$edges" 2>&1 >/dev/null); then
    echo "an include loop: $loop"
    status=1
fi
[ "$status" = 0 ] && echo "every include points at its own stage or an earlier one"
exit "$status"
