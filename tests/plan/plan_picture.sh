#!/usr/bin/env bash
# The picture of a plan made as a person makes it: well-formed SVG that renders without a
# word of warning, each load marked once on each band's chart for what became of it there (a
# dot where it is designed, a diamond where it needs an inductor, as the CSV's statuses say),
# a tuner's bands told apart at a glance, the loads it does not match in shades of grey by how
# close it gets, its reach over the chart drawn band by band, one fixed colour scale for two
# plans, a plan of one frequency without a frequency axis, the summary unchanged beside it,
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

# The marks of a kind over every chart: the elements of one tag in the groups of that kind,
# "designed-loads" on a chart alone and "designed-loads-1" and on where there are several
# (each mark is one element, its tooltip inside it).
marks() {
    awk -v group="<g id=\"$1" -v tag="<$2 " '
        index($0, group "\"") == 1 || index($0, group "-") == 1 { inside = 1; next }
        inside && index($0, "</g>") == 1 { inside = 0 }
        inside && index($0, tag) == 1 { n++ }
        END { print n + 0 }' "${3:-plan.svg}"
}
"$plan" "${words[@]}" --csv plan.csv --svg with_csv.svg >summary.with_csv
cmp -s plan.svg with_csv.svg || fail "the picture is not the same with --csv"
cmp -s summary summary.with_csv || fail "the summary is not the same with --csv and --svg"
# The loads of each band (band, load_r, load_x) with a status that has $1 and lacks $2 on some
# frequency of the band; the status column found by its name, and a band name holds no comma.
with_status() {
    awk -F, -v has="$1" -v lacks="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) if ($i == "status") column = i; next }
        $column ~ has && $column !~ lacks { seen[$1 "," $3 "," $4] = 1 }
        END { for (load in seen) n++; print n + 0 }' plan.csv
}
designed=$(with_status . "negative_c|not_matched|no_design")
inductor=$(with_status negative_c "not_matched|no_design")
[ "$designed" -gt 0 ] && [ "$inductor" -gt 0 ] && [ "$designed" -le 360 ] ||
    fail "the CSV has $designed designed loads of a band and $inductor that need an inductor"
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

# Sound as xmllint and rsvg-convert judge it.
sound() {
    xmllint --noout "$1" 2>xmllint.stderr || fail "xmllint refuses $1"
    quiet xmllint.stderr "xmllint $1"
    rsvg-convert -o "${1%.svg}.png" "$1" 2>rsvg.stderr || fail "rsvg-convert cannot render $1"
    quiet rsvg.stderr "rsvg-convert $1"
}

# A tuner that matches every load up to 3:1 on 80m to 10m and on 160m only the few its coil's
# largest setting brings within 1.5:1: so each band's chart says, with the band's own marks.
"$plan" --band hf --swr 3 --tuner 15:250,15:250,0.3:12 --svg tuner.svg --csv tuner.csv >/dev/null
sound tuner.svg
verdict() {  # the verdict over the chart of band $1
    grep -A1 -F "font-weight=\"bold\">$1</text>" tuner.svg | tail -1 | sed 's/.*">\(.*\)<\/text>/\1/'
}
matched_160m=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "status") column = i; next }
    $1 == "160m" && $column !~ /not_matched/ { n++ } END { print n + 0 }' tuner.csv)
[ "$matched_160m" -gt 0 ] && [ "$matched_160m" -lt 108 ] ||
    fail "$matched_160m of 160m's 108 points matched"
# The verdicts take a shorter form where the charts are small.
[[ "$(verdict 160m)" =~ ^$matched_160m(/| of )108\ matched$ ]] ||
    fail "160m's chart says '$(verdict 160m)', not $matched_160m of 108 matched"
for band in 80m 60m 40m 30m 20m 17m 15m 12m 10m; do
    [[ "$(verdict $band)" =~ ^all( 108)?\ matched$ ]] || fail "$band's chart says '$(verdict $band)'"
done
[ "$(marks unmatched-loads path tuner.svg)" -eq 36 ] ||
    fail "$(marks unmatched-loads path tuner.svg) loads marked not matched, not 160m's 36"

# 160m's loads, which the tuner does not match, grey by how close it gets: shades, not one.
shades=$(awk '/<g id="unmatched-loads-1"/ { inside = 1; next }
              inside && /<\/g>/ { inside = 0 }
              inside && /^<circle/ { match($0, /fill="#[0-9a-f]+"/); print substr($0, RSTART, RLENGTH) }' \
    tuner.svg | sort -u | wc -l)
[ "$shades" -ge 3 ] || fail "160m's loads not matched are drawn in $shades greys"
grep -q '>settings\|[0-9] settings at ' tuner.svg || fail "the tuner's title does not speak of settings"

# One scale for two plans: the same colour bar, 60 to 100.
bar() {  # the labels under the colour bar of efficiency of picture $1
    awk '/url\(#efficiency-colours\)/ { inside = 1 } inside && /<\/g>/ { exit }
         inside && /^<text/ { sub(/.*">/, ""); sub(/<\/text>/, ""); printf "%s ", $0 }' "$1"
}
"$plan" --band hf --swr 3:36 --efficiency-scale 60:100 --svg fixed_1.svg >/dev/null
"$plan" --band 40m --swr 1.5:12 --a 1.5 --efficiency-scale 60:100 --svg fixed_2.svg >/dev/null
[ "$(bar fixed_1.svg)" = "60 70 80 90 100 " ] || fail "the fixed scale reads '$(bar fixed_1.svg)'"
[ "$(bar fixed_2.svg)" = "$(bar fixed_1.svg)" ] || fail "two plans' scales differ: '$(bar fixed_2.svg)'"

# A plan of one frequency has no frequency axis, and no title a number of five decimals.
"$plan" --grid 1:1000:30,-1000:1000:30 --freq 7.123456 --svg one.svg >/dev/null
sound one.svg
grep -q 'Frequency (MHz)' one.svg && fail "a plan of one frequency has a frequency axis"
grep -q '>volkra-plan: 900 designs at 7.1235 MHz<' one.svg || fail "the title of one.svg: $(grep -o '>volkra-plan: [^<]*' one.svg)"

# The reach of the tuner over the whole chart on three bands: an area of cells on each.
"$plan" --band 80m --band 40m --band 20m --chart 41 --tuner 15:250,15:250,0.3:12 \
    --svg reach.svg >/dev/null 2>stderr
quiet stderr "volkra-plan --chart"
sound reach.svg
for chart in 1 2 3; do
    grep -q "<g id=\"chart-cells-$chart\"" reach.svg || fail "no cells on chart $chart of reach.svg"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "the pictures of $designed designed loads of a band and $inductor that need an inductor are sound"
