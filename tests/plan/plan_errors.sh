#!/usr/bin/env bash
# Every command line that cannot be planned: exit status 2, nothing on standard output, one
# line on standard error that says what is wrong, and no output file, neither a new one nor a
# change to one that was there.
#
# usage: plan_errors.sh path/to/volkra-plan
set -euo pipefail

plan=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case: the words after the program, then a fixed string its error line must contain.
ok=(--band 40m --load 20,30)
cases=(
    "--bogus 1 ${ok[*]}|unknown option --bogus (see --help)"
    "stray ${ok[*]}|unexpected argument 'stray' (see --help)"
    "--band 41m --load 20,30|--band: unknown band '41m'; the known bands are 160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m hf"
    "--rg abc ${ok[*]}|--rg: 'abc' is not a number"
    "--a 1.5x ${ok[*]}|--a: '1.5x' is not a number"
    "--band 40m --load 20|--load: '20' is not of the form R,X"
    "--band 40m --load 20,nan|--load: 'nan' is not a number"
    "--band 40m --swr 0.5|--swr: an SWR of 0.5 is below 1"
    "--band 40m --swr 2:0|--swr: a count of 0 is too few"
    "--band 40m|no load"
    "--load 20,30|no frequency"
    "--points 0 ${ok[*]}|--points: a count of 0 is too few"
    "--points 2.5 ${ok[*]}|--points: '2.5' is not a whole number"
    "--band 7.3:7 --load 20,30|--band: the ends of 7.3:7 are reversed"
    "--band 40m --grid 100:10:3,0:0:1|--grid: the ends of 100:10 are reversed"
    "--band 40m --grid 10:100:3,50:-50:2|--grid: the ends of 50:-50 are reversed"
    "--tuner 500:10,10:500,1:2 ${ok[*]}|--tuner: the ends of 500:10 are reversed"
    "--tuner 10:500,10:500 ${ok[*]}|--tuner: '10:500,10:500' is not of the form C1MIN:C1MAX,C2MIN:C2MAX,LMIN:LMAX"
    "--freq 0 --load 20,30|--freq: a frequency of 0 MHz is not above 0"
    "--freq -7 --load 20,30|--freq: a frequency of -7 MHz is not above 0"
    "--band 0:7 --load 20,30|--band: a frequency of 0 MHz is not above 0"
    "${ok[*]} --rg|--rg: '--csv' is not a number"
    "--rg --band 40m --load 20,30|--rg: '--band' is not a number"
)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for case in "${cases[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    for target in new.csv kept.csv; do
        rm -rf "$work/out" && mkdir "$work/out"
        [ "$target" = kept.csv ] && echo keep >"$work/out/kept.csv"
        status=0
        # shellcheck disable=SC2086 # the words are split on purpose
        "$plan" $words --csv "$work/out/$target" >"$work/stdout" 2>"$work/stderr" || status=$?
        [ "$status" -eq 2 ] || fail "$words: exit status $status, not 2"
        [ -s "$work/stdout" ] && fail "$words: wrote to standard output: $(cat "$work/stdout")"
        lines=$(wc -l <"$work/stderr")
        [ "$lines" -eq 1 ] || fail "$words: $lines lines on standard error: $(cat "$work/stderr")"
        grep -qF -- "volkra-plan: $expected" "$work/stderr" ||
            fail "$words: '$(cat "$work/stderr")' does not say '$expected'"
        if [ "$target" = kept.csv ]; then
            [ "$(ls -A "$work/out")" = kept.csv ] && [ "$(cat "$work/out/kept.csv")" = keep ] ||
                fail "$words: the file that was there changed: $(ls -A "$work/out")"
        else
            [ -z "$(ls -A "$work/out")" ] || fail "$words: left $(ls -A "$work/out")"
        fi
    done
done

# A file that cannot be written is no usage error, and leaves nothing half-written either.
status=0
"$plan" "${ok[@]}" --csv "$work/missing/plan.csv" >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "unwritable file: exit status $status, not 1"
grep -qF "volkra-plan: cannot write $work/missing/plan.csv: No such file or directory" \
    "$work/stderr" || fail "unwritable file: $(cat "$work/stderr")"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "all ${#cases[@]} refusals as expected"
