#!/usr/bin/env bash
# A small plan run as a person runs it: its summary and its CSV compared with fixtures, the CSV
# on standard output the same as in the file, nothing on standard error when it is no terminal,
# and --version the project's version.
#
# usage: plan_end_to_end.sh path/to/volkra-plan path/to/tests/plan project-version
set -euo pipefail

plan=$1
fixtures=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three loads on the 2:1 circle, a load below 1 ohm (designed as 1 ohm, checked as it is, and
# so mismatched) and one that needs an
# inductor for C2, at both edges of 40m and at 3.6 MHz.
words=(--band 40m --points 2 --swr 2:3 --load 0.5,-10 --load 20,-100 --freq 3.6
       --a 1.5 --cmax 1000 --power 400)

"$plan" "${words[@]}" --csv "$work/plan.csv" >"$work/summary" 2>"$work/stderr"
diff -u "$fixtures/small_plan.summary" "$work/summary"
diff -u "$fixtures/small_plan.csv" "$work/plan.csv"
[ ! -s "$work/stderr" ] || { echo "FAIL: standard error: $(cat "$work/stderr")" >&2; exit 1; }

"$plan" "${words[@]}" --csv - >"$work/stdout" 2>"$work/stderr"
diff -u "$fixtures/small_plan.csv" "$work/stdout"
[ ! -s "$work/stderr" ] || { echo "FAIL: standard error: $(cat "$work/stderr")" >&2; exit 1; }

[ "$("$plan" --version)" = "volkra-plan $version" ] || {
    echo "FAIL: --version says $("$plan" --version), not volkra-plan $version" >&2
    exit 1
}
echo "the small plan matches its fixtures"
