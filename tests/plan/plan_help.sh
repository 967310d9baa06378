#!/usr/bin/env bash
# volkra-plan --help fits a terminal of 80 columns: no line of it is wider, nor holds a tab
# that a terminal would widen, whatever options and texts are added.
#
# usage: plan_help.sh path/to/volkra-plan
set -euo pipefail

plan=$1
export LC_ALL=C.UTF-8  # columns counted as characters

help=$("$plan" --help)
failed=0
number=0
while IFS= read -r line; do
    number=$((number + 1))
    if ((${#line} > 80)) || [[ $line == *$'\t'* ]]; then
        echo "FAIL: line $number of --help is ${#line} columns wide or holds a tab: $line" >&2
        failed=1
    fi
done <<<"$help"
exit "$failed"
