#!/usr/bin/env bash
# The summary as a person at a terminal reads it: every line within 100 columns as a terminal
# counts them, whatever the mode and the file names; --wide one table; --summary-csv a row for
# each of the summary's; every row named by its frequencies.
#
# usage: plan_summary.sh path/to/volkra-plan path/to/source
set -euo pipefail

plan=$1
source=$2
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$work"

# The widest line of a file in the columns a terminal gives it (wc -L counts by the C library's
# wcwidth), or its length in bytes where no UTF-8 locale is installed.
widest() {
    if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
        LC_ALL=C.UTF-8 wc -L <"$1"
    else
        awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$1"
    fi
}

# Two antennas, one measured on 80 m and 40 m, under names of 40 characters.
long_a=antenna_measured_on_the_roof_at_noon.s1p
long_b=antenna_measured_in_the_garden_at_9.s1p
printf '# MHz S RI\n3.5 0.3 0.1\n3.7 0.1 0.2\n7.0 0.2 -0.1\n7.2 0.1 0\n' >"$long_a"
printf '# MHz S RI\n3.6 0.2 0.1\n7.1 0.3 0.1\n' >"$long_b"
cp "$source/docs/inverted_v_40m.s1p" .

cases=(
    "--band hf --swr 3 --a 1.5 --cmax 500"
    "--band hf --swr 3"
    "--band hf --swr 3 --tuner 15:250,15:250,0.3:12"
    "--s1p inverted_v_40m.s1p --line rg213,30"
    "--s1p $long_a --s1p $long_b --band 80m --band 40m --tuner 15:250,15:250,0.3:12 --line rg213,30"
    "--freq 3.6 --freq 7.05 --freq 14.2 --load 20,30 --load 12,-150 --power 1500"
    "--band 40m --grid 5:500:40,-500:500:25 --power 1500 --line 50,30,0.66,2.2@10"
)
for words in "${cases[@]}"; do
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    "$plan" $words >summary 2>stderr || status=$?
    [ "$status" -eq 0 ] || fail "$words: exit status $status: $(cat stderr)"
    width=$(widest summary)
    [ "$width" -le 100 ] || fail "$words: a line of $width columns: $(cat summary)"
    # shellcheck disable=SC2086
    "$plan" $words --wide >wide 2>/dev/null
    [ "$(grep -c '^band ' wide)" -eq 1 ] || fail "$words: --wide is not one table: $(cat wide)"
    # shellcheck disable=SC2086
    "$plan" $words --summary-csv rows.csv >/dev/null 2>&1
    [ "$(($(wc -l <rows.csv) - 1))" -eq "$(sed -n '/^band /,/^all /p' wide | sed 1d | wc -l)" ] ||
        fail "$words: the summary CSV has not a row per row of the summary: $(cat rows.csv)"
done

# The tables of a sizing, a settings sheet and a rated tuner keep to the same width.
cp "$source/docs/magnetic_loop_17m.s1p" .
for words in "--band 80m --band 40m --band 20m --swr 3 --min-efficiency 90 --power 400 --size-tuner" \
    "--s1p magnetic_loop_17m.s1p --band 17m --tuner 10:500,10:500,0.3:30 --sheet" \
    "--band hf --swr 2:12 --power 1500 --duty 0.3 --tuner 10:500,10:500,0.5:30 --rating 2500,2500,11,120"; do
    # shellcheck disable=SC2086
    "$plan" $words >summary 2>stderr || fail "$words: $(cat stderr)"
    width=$(widest summary)
    [ "$width" -le 100 ] || fail "$words: a line of $width columns: $(cat summary)"
done

# Rows named by their frequencies: three --freq, three rows; a band its edges; a file a row per
# band that selects its points, and its whole span without a band.
"$plan" --freq 3.6 --freq 7.05 --freq 14.2 --load 50,0 --band 40m >summary
for row in "freq +3.6 " "freq +7.05 " "freq +14.2 " "40m +7.000-7.300 " "all +3.6-14.2 "; do
    grep -qE "^$row" summary || fail "no row '$row': $(cat summary)"
done
"$plan" --s1p "$long_a" --band 80m --band 40m >summary
for row in "3.500-4.000" "7.000-7.300"; do
    [ "$(grep -c "^antenna…noon.s1p *$row " summary)" -eq 3 ] ||
        fail "no row of $long_a on $row in each table: $(cat summary)"
done
"$plan" --s1p inverted_v_40m.s1p >summary
grep -qE '^inverte…_40m.s1p +6.8-7.5 ' summary || fail "no row of the whole file: $(cat summary)"
# The worst efficiency's frequency beside its load, written as the point it is.
"$plan" --band 40m --points 4 --load 5,-300 --load 50,0 --wide >wide
grep -qE '^40m +7.000-7.300 .* 5.0-j300.0 +7 ' wide || fail "the worst's frequency: $(cat wide)"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "the summary as expected"
