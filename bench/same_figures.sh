#!/bin/sh
# Whether two builds of volkra-plan give the same figures: a design survey, a tuner survey, a
# plan through a feed line and a measured file, each written as CSV by both, compared column by
# column by name (columns the newer build added after the last are not compared). Words and
# statuses must be the same; numbers within a relative tolerance of the older's (1e-12 for
# designs, 1e-8 for tuner settings and what they carry), efficiencies in tuner mode within 1e-9
# of a point. Prints one line per plan, the first figures that differ and how many rows went
# from one status to another; exits 1 when any differs.
#
#   bench/same_figures.sh OLD_PLANNER NEW_PLANNER
set -eu
[ $# -eq 2 ] || { echo "usage: $0 OLD_PLANNER NEW_PLANNER" >&2; exit 2; }
old=$1
new=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# compare NAME RELATIVE EFFICIENCY_POINTS PLAN...
compare() {
    name=$1 relative=$2 points=$3
    shift 3
    "$old" "$@" --csv "$work/old.csv" >/dev/null
    "$new" "$@" --csv "$work/new.csv" >/dev/null
    if awk -F, -v name="$name" -v relative="$relative" -v points="$points" '
        function abs(x) { return x < 0 ? -x : x }
        function numeric(x) { return x ~ /^-?(inf|[0-9.]+(e[-+]?[0-9]+)?)$/ }
        FNR == 1 && NR == 1 { for (i = 1; i <= NF; ++i) oldname[i] = $i; columns = NF; next }
        FNR == 1 { for (i = 1; i <= NF; ++i) at[$i] = i; next }
        NR == FNR { old[FNR] = $0; rows = FNR; next }
        {
            split(old[FNR], was, ",")
            for (i = 1; i <= columns; ++i) {
                o = was[i]; n = $at[oldname[i]]
                if (o == n) continue
                if (oldname[i] == "status") { ++statuses[o " -> " n]; ++changed; continue }
                bad = !(numeric(o) && numeric(n))
                if (!bad) {
                    d = abs(o - n)
                    tol = relative * (abs(o) > abs(n) ? abs(o) : abs(n))
                    if (points > 0 && oldname[i] ~ /efficiency_pct/) tol = points
                    bad = !(d <= tol)
                }
                if (bad) {
                    if (++shown <= 5) printf "  row %d %s: %s, now %s\n", FNR, oldname[i], o, n
                    ++differ
                }
            }
        }
        END {
            if (FNR != rows) { printf "%s: %d rows, now %d\n", name, rows, FNR; exit 1 }
            printf "%s: %d rows, %d columns, %d figures differ, %d statuses\n", name, rows - 1,
                   columns, differ, changed
            for (s in statuses) printf "  %d rows %s\n", statuses[s], s
            exit differ + changed > 0
        }' "$work/old.csv" "$work/new.csv"; then :; else status=1; fi
}

compare survey 1e-12 0 --grid 1:400:80,-600:600:80 --band hf --points 4
compare tuner 1e-8 1e-9 --grid 5:200:100,-300:300:100 --band 20m --points 10 --tuner 15:250,15:250,0.3:12
compare line 1e-12 0 --band hf --swr 3:36 --line 50,30,0.66,1.5@10
compare measured 1e-8 1e-9 --s1p "$here/docs/inverted_v_40m.s1p" --band 40m --tuner 15:250,15:250,0.3:12
exit $status
