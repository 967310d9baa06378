#!/usr/bin/env bash
# Runs installed programs the way a person first would, and fails on the first one that does
# not work: volkra, without a terminal, must refuse in one line with status 1; volkra-plan must
# give its version, design a small plan and run the examples of its manual page.
#
# usage: installed_programs.sh BINDIR VERSION PROGRAM...
set -euo pipefail

bindir=$1
version=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $1" >&2
    for stream in stdout stderr; do
        if [ -s "$work/$stream" ]; then
            echo "--- $stream:" >&2
            cat "$work/$stream" >&2
        fi
    done
    exit 1
}

# Runs PROGRAM ARGS... with no terminal anywhere; leaves its status in $status.
run() {
    status=0
    "$@" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
}

readonly csv_header="band,freq_mhz,load_r,load_x,design_r,a,c1_pf,c2_pf,l_uh,loss_c1_w,\
loss_c2_w,loss_coil_w,efficiency_pct,loss_db,v_c1_pk,v_c2_pk,i_in_rms,i_coil_rms,i_out_rms,\
v_in_rms,v_coil_rms,v_out_rms,phase_deg,zin_r,zin_x,zout_r,zout_x,status,true_swr,\
true_efficiency_pct,true_loss_db,true_swr_shown,true_v_c1_pk,true_v_c2_pk,true_v_coil_rms,\
true_i_in_rms,true_i_coil_rms,true_i_out_rms,true_loss_coil_w"

check_volkra() {
    local program=$1
    run "$program"
    [ "$status" -eq 1 ] || fail "$program without a terminal: status $status, not 1"
    [ ! -s "$work/stdout" ] || fail "$program without a terminal wrote to standard output"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$program without a terminal: not one line"
    grep -q '^volkra: .*terminal' "$work/stderr" ||
        fail "$program without a terminal: the line does not say that a terminal is needed"
}

check_volkra_plan() {
    local program=$1
    run "$program" --version
    [ "$status" -eq 0 ] || fail "$program --version: status $status"
    grep -qF "$version" "$work/stdout" || fail "$program --version does not show $version"

    # The standard example of the interactive program: C1 comes out at 218.7495 pF.
    run "$program" --freq 7 --load 20,30 --rg 50 --a 1.5 --ql 200 --qc 1500 --cmax 1000 \
        --power 100 --csv -
    [ "$status" -eq 0 ] || fail "$program, a small plan: status $status"
    [ ! -s "$work/stderr" ] || fail "$program, a small plan: not quiet on standard error"
    [ "$(wc -l <"$work/stdout")" -eq 2 ] || fail "$program, a small plan: not a header and a row"
    [ "$(head -n 1 "$work/stdout")" = "$csv_header" ] ||
        fail "$program, a small plan: the CSV columns are not the documented ones"
    local c1
    c1=$(awk -F, 'NR == 2 { printf "%.1f", $7 }' "$work/stdout")
    [ "$c1" = 218.7 ] || fail "$program, a small plan: C1 is $c1 pF, not 218.7 pF"

    run "$program" --band 40m --swr 2:8
    [ "$status" -eq 0 ] || fail "$program, a band survey: status $status"
    [ -s "$work/stdout" ] || fail "$program, a band survey: no summary"

    # The manual page's examples, as printed: they name the example files where the install
    # put them.
    local usr_dir page
    usr_dir=$(dirname "$bindir")
    page=$(ls "$usr_dir"/share/man/man1/volkra-plan.1*)
    "$(dirname "$0")/manual_examples.sh" "$usr_dir" "$page" >"$work/stdout" 2>"$work/stderr" ||
        fail "the examples of $page do not run as printed"
}

for name in "$@"; do
    program="$bindir/$name"
    [ -x "$program" ] || fail "$program is not an executable file"
    case $name in
        volkra) check_volkra "$program" ;;
        volkra-plan) check_volkra_plan "$program" ;;
        *) fail "no check for the installed program $name: add one here" ;;
    esac
    echo "ok: $program"
done
