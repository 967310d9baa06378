#!/usr/bin/env bash
# tools/ensure_packages.sh against fake dpkg-query, apt-get, sudo and id on a PATH that holds
# nothing else, with a small list of its own: what it asks dpkg, what it has apt-get install and
# how, what it says, and its status, on a machine that has everything, lacks some packages as
# root or as a user with sudo, has no sudo, no apt-get or no network, or is not Debian at all.
# Nothing on this machine is installed or removed.
#
# usage: ensure_packages_test.sh path/to/ensure_packages.sh
set -euo pipefail

script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script reads the list beside itself. libfmt-dev is in both sets, to be asked for once.
mkdir "$work/tools"
cp "$script" "$work/tools/ensure_packages.sh"
cat >"$work/tools/packages.txt" <<'EOF'
# A list as the real one is written.
[run] the programs
g++
libcli11-dev
libfmt-dev

[test] the tests
libgtest-dev
libfmt-dev
EOF

# The fakes, in bash alone (the PATH has nothing else), each logging its call to $FAKE_LOG.
# dpkg-query knows the packages of $FAKE_INSTALLED as installed and those of $FAKE_REMOVED as
# removed with their configuration files kept; apt-get fails the commands of $FAKE_APT_FAILS.
mkdir "$work/fakes"
cat >"$work/fakes/dpkg-query" <<EOF
#!$BASH
echo dpkg-query >>"\$FAKE_LOG"
[[ \$1 == -W && \$2 == "-f=\\\${Package} \\\${Status}\\\\n" ]] ||
    { echo "fake dpkg-query: unexpected arguments: \$*" >&2; exit 64; }
shift 2
status=0
for package in "\$@"; do
    if [[ " \$FAKE_INSTALLED " == *" \$package "* ]]; then
        echo "\$package install ok installed"
    elif [[ " \$FAKE_REMOVED " == *" \$package "* ]]; then
        echo "\$package deinstall ok config-files"
    else
        echo "dpkg-query: no packages found matching \$package" >&2
        status=1
    fi
done
exit \$status
EOF
cat >"$work/fakes/apt-get" <<EOF
#!$BASH
echo "apt-get DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*" >>"\$FAKE_LOG"
[[ " \$FAKE_APT_FAILS " != *" \$1 "* ]]
EOF
cat >"$work/fakes/sudo" <<EOF
#!$BASH
echo sudo >>"\$FAKE_LOG"
while [[ \$1 == *=* ]]; do export "\$1"; shift; done
exec "\$@"
EOF
cat >"$work/fakes/id" <<EOF
#!$BASH
[[ \$1 == -u ]] && echo "\$FAKE_UID"
EOF
chmod +x "$work/fakes/"*

failed=0
# case NAME UID TOOLS INSTALLED REMOVED APT_FAILS SETS STATUS LOG STDERR: runs the script with
# the fakes of TOOLS (and id) and checks its status, the calls the fakes logged and its standard
# error, LOG and STDERR with their lines separated by "|".
case_() {
    local name=$1 uid=$2 tools=$3 installed=$4 removed=$5 apt_fails=$6 sets=$7
    local expected_status=$8 expected_log=$9 expected_stderr=${10}
    local bin=$work/bin log=$work/log status=0
    rm -rf "$bin" "$log"
    mkdir "$bin"
    for tool in id $tools; do
        ln -s "$work/fakes/$tool" "$bin/$tool"
    done
    touch "$log"
    # shellcheck disable=SC2086 # the sets are words
    env -i PATH="$bin" FAKE_LOG="$log" FAKE_UID="$uid" FAKE_INSTALLED="$installed" \
        FAKE_REMOVED="$removed" FAKE_APT_FAILS="$apt_fails" \
        "$BASH" "$work/tools/ensure_packages.sh" $sets </dev/null >"$work/stdout" \
        2>"$work/stderr" || status=$?
    local actual_log actual_stderr
    actual_log=$(paste -sd '|' "$log")
    actual_stderr=$(paste -sd '|' "$work/stderr")
    local wrong=()
    [ "$status" = "$expected_status" ] || wrong+=("status $status, not $expected_status")
    [ "$actual_log" = "$expected_log" ] ||
        wrong+=("calls: '$actual_log'" "not:   '$expected_log'")
    [ "$actual_stderr" = "$expected_stderr" ] ||
        wrong+=("stderr: '$actual_stderr'" "not:    '$expected_stderr'")
    [ ! -s "$work/stdout" ] || wrong+=("wrote to standard output: $(cat "$work/stdout")")
    if ((${#wrong[@]})); then
        echo "FAIL: $name" >&2
        printf '    %s\n' "${wrong[@]}" >&2
        failed=1
    else
        echo "ok: $name"
    fi
}

all="g++ libcli11-dev libfmt-dev libgtest-dev"
update="apt-get DEBIAN_FRONTEND=noninteractive update -q"
install="apt-get DEBIAN_FRONTEND=noninteractive install -y -q --no-install-recommends"

case_ "a machine that has everything is not touched" \
    1000 "dpkg-query apt-get sudo" "$all" "" "" "test" \
    0 "dpkg-query" ""
case_ "the programs do not ask for the tests' packages" \
    1000 "dpkg-query apt-get sudo" "g++ libcli11-dev libfmt-dev" "" "" "" \
    0 "dpkg-query" ""
case_ "root installs what is missing, asking nothing" \
    0 "dpkg-query apt-get sudo" "g++" "" "" "" \
    0 "dpkg-query|$update|$install libcli11-dev libfmt-dev" \
    "Installing libcli11-dev libfmt-dev, which the programs need: apt-get install libcli11-dev libfmt-dev"
case_ "a user installs through sudo; removed but configured counts as missing" \
    1000 "dpkg-query apt-get sudo" "g++ libfmt-dev" "libcli11-dev" "" "test" \
    0 "dpkg-query|sudo|$update|sudo|$install libcli11-dev libgtest-dev" \
    "Installing libcli11-dev libgtest-dev, which the programs and the tests need: sudo apt-get install libcli11-dev libgtest-dev"
case_ "a user without sudo is told the command, nothing is run" \
    1000 "dpkg-query apt-get" "g++ libcli11-dev" "" "" "" \
    1 "dpkg-query" \
    "Cannot install libfmt-dev, which the programs need (not root, and no sudo here); install them with: sudo apt-get install libfmt-dev"
case_ "without apt-get the command is named" \
    0 "dpkg-query sudo" "g++" "" "" "" \
    1 "dpkg-query" \
    "Cannot install libcli11-dev libfmt-dev, which the programs need (no apt-get here); install them with: apt-get install libcli11-dev libfmt-dev"
case_ "without a network apt-get fails, and the command is named" \
    0 "dpkg-query apt-get" "g++" "" "update install" "" \
    1 "dpkg-query|$update|$install libcli11-dev libfmt-dev" \
    "Installing libcli11-dev libfmt-dev, which the programs need: apt-get install libcli11-dev libfmt-dev|Cannot install libcli11-dev libfmt-dev, which the programs need (apt-get failed); install them with: apt-get install libcli11-dev libfmt-dev"
case_ "a failed update leaves the install to decide" \
    0 "dpkg-query apt-get" "g++ libcli11-dev" "" "update" "" \
    0 "dpkg-query|$update|$install libfmt-dev" \
    "Installing libfmt-dev, which the programs need: apt-get install libfmt-dev"
case_ "without dpkg-query nothing is checked" \
    0 "apt-get sudo" "" "" "" "test" \
    0 "" ""
case_ "a set the list lacks is refused" \
    0 "dpkg-query apt-get" "$all" "" "" "tests" \
    2 "" "ensure_packages.sh: no set [tests] in $work/tools/packages.txt"
exit "$failed"
