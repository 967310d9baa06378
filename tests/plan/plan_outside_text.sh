#!/usr/bin/env bash
# What comes from outside, run as a person runs it: measured files whose names hold newlines,
# escape sequences, bytes that are not UTF-8, wide, combining or zero-width characters,
# bidirectional controls, noncharacters that XML forbids, a spreadsheet's formulas, or the
# names of the plan's own rows; a point at a frequency no step of 0.1 MHz moves; one file named under two paths; and plans at the edges of the doubles' range. The
# summary keeps one row per file, aligned as a terminal shows it, the picture stays well-formed
# XML, and nothing that came in raw goes out raw.
#
# usage: plan_outside_text.sh path/to/volkra-plan
set -euo pipefail

plan=$1
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
needs_xmllint
cd "$work"

# A file of one passive point at 7.1 MHz, under each name.
names=(40m all FREQ 7:7.3 $'line\nbreak.s1p' $'\e[31mred.s1p' $'caf\xe9.s1p' 'back\slash.s1p'
       антенна.s1p 天线.s1p $'cafe\xcc\x81.s1p' $'zero\xe2\x80\x8bwidth.s1p'
       $'\xe2\x80\xaea' $'\xef\xbf\xbe.s1p' '=1+2.s1p' '@SUM(A1)')
args=()
for name in "${names[@]}"; do
    printf '# MHz S RI\n7.1 0.1 0\n' >"$name"
    args+=(--s1p "$name")
done

# Beside the loads of --band 40m and --freq 7, each file is a row of its own: the header, the
# two rows of the given loads, one per file, and all.
status=0
"$plan" --band 40m --freq 7 --load 50,0 "${args[@]}" --csv plan.csv --svg plan.svg >summary \
    2>stderr || status=$?
[ "$status" -eq 0 ] || fail "hostile names: exit status $status: $(cat stderr)"
[ ! -s stderr ] || fail "hostile names: standard error: $(cat stderr)"
# The summary's first table, whose rows the others repeat.
sed -n '/^band /,/^all /{p;/^all /q}' summary >table
rows=$(wc -l <table)
[ "$rows" -eq $((1 + 2 + ${#names[@]} + 1)) ] || fail "hostile names: $rows rows in the summary"
for label in 40m freq all; do
    [ "$(grep -c "^$label " table)" -eq 1 ] || fail "the row '$label' is not one row"
done
# A name longer than the band column is cut in its middle with an ellipsis, whole in the CSV.
for label in ./40m ./all ./FREQ ./7:7.3 'line…reak.s1p' '\x1b[31mred.s1p' 'caf\xe9.s1p' \
    'back\\slash.s1p' антенна.s1p 天线.s1p $'cafe\xcc\x81.s1p' $'zero\xe2\x80\x8bwidth.s1p' \
    '\xe2\x80\xaea' '\xef\xbf\xbe.s1p' '=1+2.s1p' '@SUM(A1)'; do
    grep -qF "$label  " table || fail "no row labelled '$label' in the summary"
done
grep -qF 'line\x0abreak.s1p,' plan.csv || fail "the CSV does not name line\x0abreak.s1p whole"
# A name a spreadsheet would take for a formula is text in the CSV: a quote mark before it.
grep -q "^'=1+2.s1p," plan.csv && grep -q "^'@SUM(A1)," plan.csv ||
    fail "the CSV holds a formula: $(grep -E '^.(=|@)' plan.csv | head -2)"
! grep -qE '^(=|@)' plan.csv || fail "a field of the CSV begins as a formula"
# Nothing raw: no escape character and no byte that is not UTF-8, in any output.
for output in summary plan.csv plan.svg; do
    if LC_ALL=C grep -q $'\e' "$output"; then
        fail "$output holds an escape character"
    fi
    iconv -f UTF-8 -t UTF-8 "$output" >/dev/null 2>&1 || fail "$output is not valid UTF-8"
done
# Aligned as a terminal shows it: every row of the table as wide as the header, in columns.
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
    widths=$(while IFS= read -r line; do
        printf '%s\n' "$line" | LC_ALL=C.UTF-8 wc -L
    done <table | sort -u | wc -l)
    [ "$widths" -eq 1 ] || fail "the summary's rows are not of one width: $(cat summary)"
fi
if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout plan.svg 2>xmllint.stderr || fail "xmllint refuses the picture: $(cat xmllint.stderr)"
fi

# One file under two paths is one file, refused as a file named twice is.
mkdir folder
printf '# MHz S RI\n7.1 0.1 0\n' >folder/a.s1p
ln -s a.s1p folder/link.s1p
ln folder/a.s1p folder/hard.s1p
for other in ./folder/a.s1p folder/./a.s1p folder/link.s1p folder/hard.s1p "$work/folder/a.s1p"; do
    status=0
    "$plan" --s1p folder/a.s1p --s1p "$other" >stdout 2>stderr || status=$?
    [ "$status" -eq 2 ] || fail "folder/a.s1p and $other: exit status $status"
    [ "$(cat stderr)" = "volkra-plan: --s1p: '$other' is the file 'folder/a.s1p' again" ] ||
        fail "folder/a.s1p and $other: $(cat stderr)"
    [ ! -s stdout ] || fail "folder/a.s1p and $other: wrote $(cat stdout)"
done

# Plans at the edges of the doubles' range: each is drawn, well-formed, or refused in one line.
edges=(
    "--freq 4.9e-324 --load 50,0"
    "--freq 4.9e-324 --freq 1e-323 --load 50,0"
    "--freq 1e-300 --freq 1e300 --load 50,0"
    "--band 1:1e308 --points 5 --load 50,0"
    "--freq 7 --grid 1:1e308:3,-1e308:1e308:3"
    "--freq 7 --load 50,0 --tuner 4.9e-324:1e308,10:500,0.5:30"
    "--freq 7 --load 50,0 --tuner 1e-300:1e-299,4.9e-324:1e308,4.9e-324:4.9e-324"
    "--freq 7 --swr 1e200:8"
    "--freq 7 --load 1e308,-1e308 --rg 1e308 --power 1e308"
    "--freq 7 --load 50,0 --line 1e308,1e308,1,1e308@1e308"
)
# A measured point at 10^15 MHz and beyond, where 0.1 MHz no longer moves a double: the
# picture's round frequencies are none, found in a moment.
for mhz in 1e15 9.1e15 1e300; do
    printf '# MHz S RI\n%s 0.1 0\n' "$mhz" >far.s1p
    status=0
    timeout 300 "$plan" --s1p far.s1p --svg far.svg >/dev/null 2>stderr || status=$?
    [ "$status" -eq 0 ] || fail "a point at $mhz MHz: exit status $status: $(cat stderr)"
done

for words in "${edges[@]}"; do
    rm -f edge.svg
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    "$plan" $words --svg edge.svg >/dev/null 2>stderr || status=$?
    [ "$status" -eq 0 ] || fail "$words: exit status $status: $(cat stderr)"
    if command -v xmllint >/dev/null 2>&1; then
        xmllint --noout edge.svg 2>/dev/null || fail "$words: xmllint refuses the picture"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "outside text and edge values as expected"
