#!/usr/bin/env bash
# Makes sure that the Debian packages of the run set of packages.txt, and of each set named, are
# installed, and installs the missing ones with apt-get: directly as root, through sudo
# otherwise, saying first in one line what it installs and why. A machine that has them all is
# left alone after one dpkg-query. Where they cannot be installed (no apt-get, not root and no
# sudo, apt-get fails, for instance without a network) one line names them and the command that
# installs them, and the status is 1. Without dpkg-query this is not a Debian system: nothing is
# checked, and the build itself says what it cannot find.
#
# usage: ensure_packages.sh [SET...]
set -euo pipefail

list=${BASH_SOURCE[0]%/*}/packages.txt
sets=(run "$@")

# The packages of the sets asked for, in the list's order, each once, and what the sets are for.
packages=()
declare -A listed=() known_sets=()
reasons=()
in_wanted_set=0
while read -r line || [[ -n $line ]]; do
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    if [[ $line =~ ^\[([a-z]+)\][[:space:]]*(.*)$ ]]; then
        known_sets[${BASH_REMATCH[1]}]=1
        in_wanted_set=0
        for set in "${sets[@]}"; do
            if [[ $set == "${BASH_REMATCH[1]}" ]]; then
                in_wanted_set=1
                reasons+=("${BASH_REMATCH[2]}")
                break
            fi
        done
        continue
    fi
    if ((in_wanted_set)) && [[ -z ${listed[$line]:-} ]]; then
        listed[$line]=1
        packages+=("$line")
    fi
done <"$list"
for set in "${sets[@]}"; do
    if [[ -z ${known_sets[$set]:-} ]]; then
        echo "ensure_packages.sh: no set [$set] in $list" >&2
        exit 2
    fi
done

command -v dpkg-query >/dev/null || exit 0

# One query for all: a package dpkg has never heard of is simply absent from the answer.
declare -A installed=()
while read -r name _want _flag state; do
    if [[ $state == installed ]]; then
        installed[$name]=1
    fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

# "the programs, the tests and the fuzzers"
need=${reasons[0]}
for ((i = 1; i < ${#reasons[@]}; i++)); do
    if ((i == ${#reasons[@]} - 1)); then need+=" and "; else need+=", "; fi
    need+=${reasons[i]}
done

if [[ $(id -u) == 0 ]]; then
    sudo=()
    install_command="apt-get install ${missing[*]}"
else
    sudo=(sudo)
    install_command="sudo apt-get install ${missing[*]}"
fi

refuse() {
    echo "Cannot install ${missing[*]}, which $need need ($1); install them with:" \
        "$install_command" >&2
    exit 1
}

command -v apt-get >/dev/null || refuse "no apt-get here"
((${#sudo[@]} == 0)) || command -v sudo >/dev/null || refuse "not root, and no sudo here"

# CI has no terminal to answer questions on: apt-get and the packages' scripts must ask none.
as_root() {
    if ((${#sudo[@]})); then
        sudo DEBIAN_FRONTEND=noninteractive "$@"
    else
        DEBIAN_FRONTEND=noninteractive "$@"
    fi
}

echo "Installing ${missing[*]}, which $need need: $install_command" >&2
# A failed update (a mirror out of reach) may still leave lists that serve; the install decides.
as_root apt-get update -q || true
as_root apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    refuse "apt-get failed"
