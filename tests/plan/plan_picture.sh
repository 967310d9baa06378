#!/usr/bin/env bash
# The picture of a plan made as a person makes it: well-formed SVG that renders without a
# word of warning, one mark per designed load (a dot for each that is designed, a diamond for
# each that needs an inductor, as the CSV's statuses say), the summary unchanged beside it,
# and the picture, the CSV and the summary each where they were sent, "-" included.
#
# usage: plan_picture.sh path/to/volkra-plan
set -euo pipefail

plan=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# In CI the tools that judge the picture must be there; elsewhere their absence skips.
for tool in xmllint rsvg-convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        if [ "${CI:-}" = true ]; then
            echo "FAIL: $tool is missing, and CI needs this test" >&2
            exit 1
        fi
        echo "SKIP: $tool is missing"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
quiet() {  # the file $1 of what $2 said on standard error is empty
    [ ! -s "$1" ] || fail "$2 said: $(head -c 500 "$1")"
}

cd "$work"
words=(--band hf --swr 3:36)

"$plan" "${words[@]}" --svg plan.svg >summary 2>stderr
quiet stderr "volkra-plan --svg"
"$plan" "${words[@]}" >summary.alone
cmp -s summary summary.alone || fail "the summary is not the same with --svg"

xmllint --noout plan.svg 2>xmllint.stderr || fail "xmllint refuses plan.svg"
quiet xmllint.stderr xmllint
rsvg-convert -o plan.png plan.svg 2>rsvg.stderr || fail "rsvg-convert cannot render plan.svg"
quiet rsvg.stderr rsvg-convert
[ "$(head -c 8 plan.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "rsvg-convert wrote no PNG"

# The marks of a group: its elements of one kind (each mark is one, its tooltip inside it).
marks() {
    awk -v group="<g id=\"$1\"" -v tag="<$2 " '
        index($0, group) == 1 { inside = 1; next }
        inside && index($0, "</g>") == 1 { inside = 0 }
        inside && index($0, tag) == 1 { n++ }
        END { print n + 0 }' plan.svg
}
"$plan" "${words[@]}" --csv plan.csv --svg with_csv.svg >summary.with_csv
cmp -s plan.svg with_csv.svg || fail "the picture is not the same with --csv"
cmp -s summary summary.with_csv || fail "the summary is not the same with --csv and --svg"
# The status column found by its name; a band name holds no comma.
with_status() {
    awk -F, -v has="$1" -v lacks="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) if ($i == "status") column = i; next }
        $column ~ has && $column !~ lacks { n++ }
        END { print n + 0 }' plan.csv
}
designed=$(with_status . "negative_c|not_matched|no_design")
inductor=$(with_status negative_c "not_matched|no_design")
[ $((designed + inductor)) -eq 1080 ] ||
    fail "the CSV has $designed designed loads and $inductor that need an inductor, not 1080"
[ "$(marks designed-loads circle)" -eq "$designed" ] ||
    fail "$(marks designed-loads circle) dots for $designed designed loads"
[ "$(marks inductor-loads path)" -eq "$inductor" ] ||
    fail "$(marks inductor-loads path) diamonds for $inductor loads that need an inductor"
for group in unmatched-loads undesigned-loads; do
    [ "$(marks "$group" path)" -eq 0 ] || fail "$(marks "$group" path) marks in $group"
done

# Standard output takes the picture or the CSV, and then no summary.
"$plan" "${words[@]}" --svg - >stdout.svg 2>stderr
quiet stderr "volkra-plan --svg -"
cmp -s plan.svg stdout.svg || fail "--svg - does not write the picture alone"
"$plan" "${words[@]}" --csv plan_2.csv --svg - >stdout.svg
cmp -s plan.svg stdout.svg || fail "--csv FILE --svg - does not write the picture alone"
cmp -s plan.csv plan_2.csv || fail "the CSV is not the same beside --svg -"
"$plan" "${words[@]}" --csv - --svg plan_3.svg >stdout.csv
cmp -s plan.csv stdout.csv || fail "--csv - --svg FILE does not write the CSV alone"
cmp -s plan.svg plan_3.svg || fail "the picture is not the same beside --csv -"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "the picture of $designed designed loads and $inductor that need an inductor is sound"
