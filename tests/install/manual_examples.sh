#!/usr/bin/env bash
# Runs every example command of a manual page's EXAMPLES section as it is printed, against an
# install whose /usr is USR_DIR (a package unpacked by dpkg -x, or a `cmake --install` prefix):
# the program is USR_DIR/bin's, and every path under /usr/ is read under USR_DIR instead. Each
# runs in an empty folder of its own and must end with status 0, having written something to
# standard output or a file into that folder.
#
# usage: manual_examples.sh USR_DIR PAGE   (PAGE as installed, compressed or not)
set -euo pipefail

usr_dir=$1
page=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The example blocks (.EX to .EE) of the EXAMPLES section as a reader sees them: a hyphen is
# written \- in the source and a backslash \e, and a line that ends in a backslash goes on.
examples=$(zcat -f "$page" | sed -n '/^\.SH EXAMPLES/,/^\.SH /p' |
    sed -n '/^\.EX/,/^\.EE/{/^\.E[XE]/d;p}' | sed -e 's/\\-/-/g' -e 's/\\e/\\/g')
mapfile -t commands < <(sed -e ':a' -e '/\\$/{N;s/\\\n//;ba' -e '}' <<<"$examples" |
    tr -s ' ')
((${#commands[@]})) || { echo "FAIL: $page has no example commands" >&2; exit 1; }

failed=0
printf -v quoted_usr_dir '%q' "$usr_dir"
for ((i = 0; i < ${#commands[@]}; i++)); do
    printed=${commands[i]}
    program=${printed%% *}
    if [ ! -x "$usr_dir/bin/$program" ]; then
        echo "FAIL: an example of $page runs $program, which the install lacks: $printed" >&2
        failed=1
        continue
    fi
    command=${printed//\/usr\//$quoted_usr_dir/}
    command="$quoted_usr_dir/bin/$command"
    folder=$work/$i
    mkdir "$folder"
    status=0
    (cd "$folder" && bash -c "$command") </dev/null >"$work/stdout" 2>"$work/stderr" ||
        status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: status $status from the example: $printed" >&2
        cat "$work/stderr" >&2
        failed=1
    elif [ ! -s "$work/stdout" ] && [ -z "$(ls -A "$folder")" ]; then
        echo "FAIL: the example wrote nothing: $printed" >&2
        failed=1
    else
        echo "ok: $printed"
    fi
done
exit "$failed"
