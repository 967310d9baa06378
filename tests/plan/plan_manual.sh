#!/usr/bin/env bash
# The manual page and --help name the same options: none that the program lacks, none that
# the page leaves out; its SYNOPSIS names every one of them; and the page describes every
# column the CSV has.
#
# usage: plan_manual.sh path/to/volkra-plan path/to/volkra-plan.1
set -euo pipefail

plan=$1
page=$2

# Whole names, those with hyphens inside (--max-swr) included.
options_of() {
    grep -oE -- '--[a-z0-9]+(-[a-z0-9]+)*' | sort -u
}
help_options=$("$plan" --help | options_of)
# In the page's source a hyphen is written \-.
page_options=$(sed 's/\\-/-/g' "$page" | options_of)
if [ "$help_options" != "$page_options" ]; then
    echo "FAIL: the options of --help (<) and of $page (>) differ:" >&2
    diff <(echo "$help_options") <(echo "$page_options") >&2 || true
    exit 1
fi
synopsis_options=$(sed 's/\\-/-/g' "$page" | sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' | options_of)
not_in_synopsis=$(comm -23 <(echo "$help_options") <(echo "$synopsis_options"))
if [ -n "$not_in_synopsis" ]; then
    echo "FAIL: the SYNOPSIS of $page lacks $(paste -sd ' ' <<<"$not_in_synopsis")" >&2
    exit 1
fi

# Every CSV column, those of a feed line, of tuner mode, of ratings and of Qs that grow with
# the frequency included, is the name of an entry
# (a .B or .BR line after .TP) of the page's CSV COLUMNS.
header=$("$plan" --freq 7 --load 50,0 --line 50,10,0.66,1@10 --tuner 15:250,15:250,0.3:12 \
    --rating 2500,2500,11,120 --ql 200@14 --qc 1500@14 --csv - | head -n 1)
entries=$(awk '/^\.SH/ { inside = $0 == ".SH CSV COLUMNS" }
               inside && previous == ".TP" && /^\.BR? / { gsub(/"|,/, " "); print }
               { previous = $0 }' "$page" | tr ' ' '\n' | grep -v '^\.BR\?$' | sort -u)
missing=0
for column in ${header//,/ }; do
    grep -qxF "$column" <<<"$entries" || {
        echo "FAIL: the CSV column $column has no entry in $page" >&2
        missing=$((missing + 1))
    }
done
[ "$missing" -eq 0 ] || exit 1

# Every column of a sizing's CSV is named in the page's SIZING.
sizing_header=$("$plan" --freq 7 --load 50,0 --size-tuner --size-series 100 --csv - | head -n 1)
sizing_text=$(sed -n '/^\.SH SIZING/,/^\.SH /p' "$page" | tr -d '\\')
for column in ${sizing_header//,/ }; do
    grep -qw -- "$column" <<<"$sizing_text" || {
        echo "FAIL: the sizing's CSV column $column is not named in the SIZING of $page" >&2
        missing=$((missing + 1))
    }
done
[ "$missing" -eq 0 ] || exit 1
echo "--help and the manual page name the same $(echo "$help_options" | wc -l) options," \
    "its SYNOPSIS all of them; the page describes every CSV column, a sizing's too"
