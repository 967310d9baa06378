#!/usr/bin/env bash
# Settings sheets run as a person runs them, on the model loop for 17 m of the examples: the
# file is what its generator writes; the README's sheet as its fixture; each setting of the CSV
# checked by --setting across the band (within the limit over its run, beyond it at the next
# point out each way), the points it serves within its run, the served stretches together
# serving each point of the band once; the picture's settings and what they serve; and
# tuner-mode rows' holds_from_mhz and holds_to_mhz checked the same way.
#
# usage: plan_sheet.sh path/to/volkra-plan path/to/source
set -euo pipefail

plan=$1
source=$2
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
needs_xmllint
cd "$source"  # the file is named as the README names it

loop=docs/magnetic_loop_17m.s1p
tuner=(--tuner 10:500,10:500,0.3:30)
sh docs/magnetic_loop_17m.sh | diff -u "$loop" - >/dev/null || fail "$loop is not what its generator writes"

"$plan" --s1p "$loop" --band 17m "${tuner[@]}" --sheet >"$work/summary" 2>"$work/stderr"
diff -u tests/plan/loop_sheet.summary "$work/summary" || fail "the sheet's summary differs"
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"

# Whether setting $1 (C1,C2,L) keeps the band's points from $2 to $3 MHz within 1.5:1 and the
# band's next point out each way beyond it.
check_run() {
    local setting=$1 from=$2 to=$3
    "$plan" --s1p "$loop" --band 17m --setting "$setting" --csv - | cut -d, -f2,29 | tail -n +2 |
        awk -F, -v from="$from" -v to="$to" -v what="$setting from $from to $to" '
            { f[NR] = $1; swr[NR] = $2 }
            END {
                for (i = 1; i <= NR; i++) {
                    inside = f[i] >= from - 1e-9 && f[i] <= to + 1e-9
                    if (inside && swr[i] > 1.5) { print what ": " f[i] " MHz at " swr[i]; bad = 1 }
                    next_out = (i < NR && f[i + 1] >= from - 1e-9 && f[i] < from - 1e-9) ||
                               (i > 1 && f[i - 1] <= to + 1e-9 && f[i] > to + 1e-9)
                    if (next_out && swr[i] <= 1.5) { print what ": holds at " f[i] " MHz too"; bad = 1 }
                }
                exit bad
            }' || fail "the run of $setting"
}

"$plan" --s1p "$loop" --band 17m "${tuner[@]}" --sheet --csv "$work/sheet.csv" >/dev/null
[ "$(head -n 1 "$work/sheet.csv")" = "file,band_from_mhz,band_to_mhz,setting,c1_pf,c2_pf,l_uh,from_mhz,to_mhz,points,worst_swr,lowest_efficiency_pct,tuned_at_mhz,cut,holds_from_mhz,holds_to_mhz" ] ||
    fail "the sheet's CSV header is $(head -n 1 "$work/sheet.csv")"
settings=0
while IFS=, read -r _ _ _ _ c1 c2 l from to _ _ _ _ _ holds_from holds_to; do
    check_run "$c1,$c2,$l" "$holds_from" "$holds_to"
    awk -v a="$holds_from" -v b="$from" -v c="$to" -v d="$holds_to" 'BEGIN { exit !(a <= b && b <= c && c <= d) }' ||
        fail "$c1,$c2,$l serves $from to $to beyond its run from $holds_from to $holds_to"
    settings=$((settings + 1))
done < <(tail -n +2 "$work/sheet.csv")
[ "$settings" -eq 5 ] || fail "the sheet has $settings settings, not 5"
# Together the settings serve each point of the band, 18.068 to 18.168 MHz, one kHz apart, once.
covered=$(tail -n +2 "$work/sheet.csv" | awk -F, '
    { for (k = 0; k <= 100; k++) { f = 18.068 + k / 1000; if (f >= $8 - 1e-9 && f <= $9 + 1e-9) hit[k]++ } }
    END { n = 0; for (k = 0; k <= 100; k++) n += hit[k] == 1; print n }')
[ "$covered" -eq 101 ] || fail "the settings serve $covered of the band's 101 points once"

# A file cut by two bands: a sheet for each, every run within its band, the bands in order.
"$plan" --s1p "$loop" --band 18.07:18.1 --band 18.12:18.16 "${tuner[@]}" --sheet --csv - |
    tail -n +2 | awk -F, '
        $8 < $2 - 1e-9 || $9 > $3 + 1e-9 { print "a run beyond its band: " $0; bad = 1 }
        { bands = bands " " $2 ":" $3 }
        END { if (bad) exit 1; print bands }' >"$work/bands" || fail "a run beyond its band"
[ "$(tr ' ' '\n' <"$work/bands" | sort -u | grep -c .)" -eq 2 ] ||
    fail "two bands give the sheets of $(cat "$work/bands")"

# The picture: one plot for the band, a legend line and a shaded stretch for each setting.
"$plan" --s1p "$loop" --band 17m "${tuner[@]}" --sheet --svg "$work/sheet.svg" >/dev/null
if command -v xmllint >/dev/null; then
    xmllint --noout "$work/sheet.svg" || fail "the sheet's picture is not well-formed XML"
fi
[ "$(grep -c 'serves .* MHz (holds .*), tuned at' "$work/sheet.svg")" -eq 5 ] ||
    fail "the picture does not name the 5 settings"
[ "$(grep -c 'fill-opacity="0.12"' "$work/sheet.svg")" -eq 5 ] ||
    fail "the picture does not shade what the 5 settings serve"
# Its frequencies written as the table writes them, and the shaded stretches meeting.
awk '$1 ~ /^[1-9]$/ && NF == 12 { print "serves " $5 " to " $6 " MHz (holds " $10 " to " $11 \
    "), tuned at " $12 " MHz" }' "$work/summary" >"$work/table.serves"
grep -o 'serves [^<]* MHz' "$work/sheet.svg" | diff -u "$work/table.serves" - ||
    fail "the picture's frequencies are not the table's"
grep -o '<rect x="[^"]*" y="[^"]*" width="[^"]*" height="[^"]*" fill="[^"]*" fill-opacity="0.12"' \
    "$work/sheet.svg" | sed 's/<rect x="\([^"]*\)" y="[^"]*" width="\([^"]*\)".*/\1 \2/' |
    awk 'NR > 1 && (($1 - end) > 0.01 || (end - $1) > 0.01) { bad = 1 } { end = $1 + $2 }
         END { exit bad }' || fail "the picture leaves gaps between the stretches it shades"

# Tuner mode: the row at 18.118 MHz holds its setting from holds_from_mhz to holds_to_mhz.
"$plan" --s1p "$loop" --band 17m "${tuner[@]}" --csv "$work/tuner.csv" >/dev/null
header=$(head -n 1 "$work/tuner.csv")
[[ $header == *,closest_swr,at_limits,holds_from_mhz,holds_to_mhz,holds_cut ]] ||
    fail "the tuner-mode header ends $header"
for mhz in 18.068 18.118 18.168; do
    read -r setting from to < <(awk -F, -v mhz="$mhz" '
        NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
        $2 == mhz {
            print $column["c1_pf"] "," $column["c2_pf"] "," $column["l_uh"], \
                $column["holds_from_mhz"], $column["holds_to_mhz"]
        }' "$work/tuner.csv")
    check_run "$setting" "$from" "$to"
done

# Rated parts at 100 W: the points no setting within the ratings serves are counted as points,
# as many as the band has beyond those the settings serve.
rated=(--s1p "$loop" --band 17m "${tuner[@]}" --sheet --rating 2000,2000,3,20)
"$plan" "${rated[@]}" --csv "$work/rated.csv" >"$work/rated"
served=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
                  { sum += $column["points"] } END { print sum }' "$work/rated.csv")
unserved=$((101 - served))
[ "$unserved" -gt 0 ] || fail "every point served within the ratings"
tr '\n' ' ' <"$work/rated" | grep -q "; $unserved points no setting within the ratings serves\." ||
    fail "the heading does not count the $unserved points none serves: $(cat "$work/rated")"

# --wide: the title and each table's heading line on one line each, the table as it is.
"$plan" --s1p "$loop" --band 17m "${tuner[@]}" --sheet --wide >"$work/wide"
head -n 1 "$work/wide" | grep -q 'tuner C1 10 to 500 pF.*; max SWR 1.5, min efficiency 50 %$' ||
    fail "--wide: the title is not one line: $(cat "$work/wide")"
grep -q '^magnetic_loop_17m.s1p within .* served by 5 settings\.$' "$work/wide" ||
    fail "--wide: the heading of the table is not one line: $(cat "$work/wide")"

exit $((failures > 0))
