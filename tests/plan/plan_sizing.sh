#!/usr/bin/env bash
# Sizing a tuner as a builder does it: each size that serves, given back to --tuner with the
# same plan, matches every point exactly at the floor, and with 1 % less coil not every point;
# its ratings are the highest of that tuner-mode run; more capacitance never needs more coil.
# For a five-band 3:1 plan and for measured antennas (a narrow-band magnetic loop among them).
# Then the summary within 100 columns, the CSV beside it, the picture, and the refusals.
#
# usage: plan_sizing.sh path/to/volkra-plan path/to/source
set -euo pipefail

plan=$1
source=$2
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
needs_xmllint

# The fields of a sizing's CSV row, by name.
field() { # row header name
    awk -F, -v row="$1" -v header="$2" -v name="$3" 'BEGIN {
        n = split(header, names, ","); split(row, values, ",")
        for (i = 1; i <= n; ++i) if (names[i] == name) { print values[i]; exit }
    }'
}

# Checks every size of a sizing of the plan "$@" at floor $floor, with the series $series
# (empty for the default).
check_sizing() {
    local floor=$1 series=$2
    shift 2
    "$plan" "$@" --min-efficiency "$floor" --size-tuner ${series:+--size-series "$series"} \
        --csv "$work/sizes.csv" >/dev/null
    local header serving=0 previous=""
    header=$(head -n 1 "$work/sizes.csv")
    while IFS= read -r row; do
        local cmax cmin lmin lmax
        cmax=$(field "$row" "$header" cmax_pf)
        cmin=$(field "$row" "$header" cmin_pf)
        lmin=$(field "$row" "$header" lmin_uh)
        lmax=$(field "$row" "$header" lmax_uh)
        if [ -z "$lmax" ]; then
            # A size that cannot serve: how many points it misses, and no figure of a tuner.
            if [ "$(field "$row" "$header" unserved_points)" -eq 0 ] ||
                [ -n "$(field "$row" "$header" true_v_c1_pk)$(field "$row" "$header" freq_mhz)" ]; then
                echo "FAIL: $* at $cmax pF: a size without a coil maximum: $row" >&2
                exit 1
            fi
            continue
        fi
        serving=$((serving + 1))
        if [ -n "$previous" ] && awk -v a="$lmax" -v b="$previous" 'BEGIN { exit !(a > b * (1 + 1e-9)) }'; then
            echo "FAIL: $* at $cmax pF needs $lmax uH, more than $previous uH with less" >&2
            exit 1
        fi
        previous=$lmax
        local tuner="$cmin:$cmax,$cmin:$cmax,$lmin:$lmax"
        "$plan" "$@" --min-efficiency "$floor" --tuner "$tuner" --csv "$work/rows.csv" >/dev/null
        # Every point exactly matched at the floor; the highest stresses of the run.
        local verdict
        verdict=$(awk -F, -v floor="$floor" 'NR == 1 {
                for (i = 1; i <= NF; ++i) column[$i] = i; next }
            { if ($column["closest_swr"] != "" || $column["true_efficiency_pct"] < floor ||
                  $column["status"] ~ /not_matched|low_efficiency/) bad++
              v1 = $column["true_v_c1_pk"] + 0; if (v1 > c1) c1 = v1
              v2 = $column["true_v_c2_pk"] + 0; if (v2 > c2) c2 = v2
              i = $column["true_i_coil_rms"] + 0; if (i > coil) coil = i }
            END { printf "%d %.10g %.10g %.10g\n", bad, c1, c2, coil }' "$work/rows.csv")
        read -r bad c1 c2 coil <<<"$verdict"
        if [ "$bad" -ne 0 ]; then
            echo "FAIL: $* with --tuner $tuner leaves $bad points without a match at $floor %" >&2
            exit 1
        fi
        for pair in "true_v_c1_pk $c1" "true_v_c2_pk $c2" "true_i_coil_rms $coil"; do
            read -r name highest <<<"$pair"
            local rated
            rated=$(field "$row" "$header" "$name")
            if ! awk -v a="$rated" -v b="$highest" 'BEGIN { d = a - b; exit !(d * d <= (0.005 * b) ^ 2) }'; then
                echo "FAIL: $* at $cmax pF rates $name $rated, the tuner-mode run's highest is $highest" >&2
                exit 1
            fi
        done
        # The least: 1 % less coil leaves some point unmatched at the floor.
        local short
        short=$(awk -v l="$lmax" 'BEGIN { printf "%.17g", 0.99 * l }')
        "$plan" "$@" --min-efficiency "$floor" --tuner "$cmin:$cmax,$cmin:$cmax,$lmin:$short" \
            --csv "$work/short.csv" >/dev/null
        if ! awk -F, -v floor="$floor" 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
                $column["closest_swr"] != "" || $column["true_efficiency_pct"] < floor { found = 1 }
                END { exit !found }' "$work/short.csv"; then
            echo "FAIL: $* at $cmax pF: with $short uH every point is still matched at $floor %" >&2
            exit 1
        fi
    done < <(tail -n +2 "$work/sizes.csv")
    if [ "$serving" -lt 3 ]; then
        echo "FAIL: $* at $floor %: only $serving sizes serve" >&2
        exit 1
    fi
    echo "$* at $floor %: $serving sizes, each matching every point in tuner mode, and not" \
        "with 1 % less coil"
}

check_sizing 85 "" --band 80m --band 40m --band 20m --band 15m --band 10m --swr 3
check_sizing 85 50,100,200,300,500,1000 --s1p "$source/tests/fixtures/magnetic_loop_40m.s1p" \
    --s1p "$source/docs/inverted_v_40m.s1p"
check_sizing 80 "" --s1p "$source/docs/inverted_v_40m.s1p" --line rg213,30

# The summary: one row per size, every line within 100 columns, the unserved sizes' points.
summary=$("$plan" --band hf --swr 3 --min-efficiency 90 --size-tuner)
widest=$(awk '{ if (length($0) > w) w = length($0) } END { print w }' <<<"$summary")
if [ "$widest" -gt 100 ]; then
    echo "FAIL: the sizing summary is $widest columns wide" >&2
    exit 1
fi
rows=$(grep -cE '^ *[0-9.]+  ' <<<"$summary")
if [ "$rows" -ne 9 ]; then
    echo "FAIL: the sizing summary has $rows rows for 9 sizes:" >&2
    echo "$summary" >&2
    exit 1
fi
grep -q '^100 pF: 254 points have no exact match at 90 % or better' <<<"$summary" || {
    echo "FAIL: the summary does not name the points 100 pF cannot serve:" >&2
    echo "$summary" >&2
    exit 1
}

# The CSV on standard output instead of the summary; the picture an SVG.
"$plan" --band 40m --swr 3 --size-tuner --size-series 100,200,300 --csv - >"$work/out.csv"
[ "$(wc -l <"$work/out.csv")" -eq 4 ] && head -n 1 "$work/out.csv" | grep -q '^cmax_pf,lmax_uh,' || {
    echo "FAIL: --csv - of a sizing:" >&2
    cat "$work/out.csv" >&2
    exit 1
}
"$plan" --band 40m --swr 3 --size-tuner --svg "$work/front.svg" >/dev/null
grep -q 'coil maximum' "$work/front.svg" || {
    echo "FAIL: the sizing's picture has no front" >&2
    exit 1
}
if command -v xmllint >/dev/null && ! xmllint --noout "$work/front.svg"; then
    echo "FAIL: the sizing's picture is not well-formed XML" >&2
    exit 1
fi

# A plan whose only point is not passive has nothing to size: no size gets a tuner.
printf '# MHz S RI\n7 1.5 0\n' >"$work/active.s1p"
"$plan" --s1p "$work/active.s1p" --size-tuner --csv - 2>/dev/null | tail -n +2 >"$work/none.csv"
if [ "$(wc -l <"$work/none.csv")" -ne 9 ] || grep -qv '^[0-9]*,,15,0.3,,,,,,,,,,0$' "$work/none.csv"; then
    echo "FAIL: a sizing of a point that is not passive:" >&2
    cat "$work/none.csv" >&2
    exit 1
fi

# Refusals: exit status 2, one line naming the options, nothing on standard output.
refusals=(
    "--size-tuner --tuner 15:250,15:250,0.3:12|--size-tuner and --tuner:"
    "--size-tuner --sheet|--sheet and --size-tuner:"
    "--size-tuner --setting 100,100,2|--size-tuner and --setting:"
    "--size-tuner --rating 2000,2000,10|--size-tuner and --rating:"
    "--size-tuner --summary-csv -|--size-tuner and --summary-csv:"
    "--size-tuner --size-minima 1000,0.3|--size-minima and --size-series: a capacitor minimum of 1000 pF is not below the largest size, 1000 pF"
    "--size-tuner --size-minima 300,0.3 --size-series 100,300|--size-minima and --size-series:"
    "--size-tuner --min-efficiency 100|--size-tuner and --min-efficiency:"
    "--size-series 100,200|--size-series: only with --size-tuner"
    "--size-minima 10,1|--size-minima: only with --size-tuner"
    "--size-tuner --size-minima 0,0.3|--size-minima: a capacitor minimum of 0 pF is not above 0"
    "--size-tuner --size-minima 15,1000|--size-minima: a coil minimum of 1000 uH"
    "--size-tuner --size-series 100,x|--size-series: 'x' is not a number"
    "--size-tuner --size-series 100,-5|--size-series: a size of -5 pF is not above 0"
)
for case in "${refusals[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    status=0
    # shellcheck disable=SC2086
    "$plan" --band 40m --swr 3 $words >"$work/stdout" 2>"$work/stderr" || status=$?
    if [ "$status" -ne 2 ] || [ -s "$work/stdout" ] || [ "$(wc -l <"$work/stderr")" -ne 1 ] ||
        ! grep -qF -- "$expected" "$work/stderr"; then
        echo "FAIL: $words: status $status, stderr:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
done
status=0
"$plan" --grid 1:100:1001,-100:100:1000 --freq 7 --size-tuner >"$work/stdout" 2>"$work/stderr" ||
    status=$?
if [ "$status" -ne 2 ] || ! grep -qF 'more than the 1000000 a sizing takes' "$work/stderr"; then
    echo "FAIL: a sizing of 1001000 points: status $status" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "sizing: every size given back to tuner mode; summary, CSV, picture and refusals"
