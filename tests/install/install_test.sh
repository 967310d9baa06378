#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a person, checks
# that every program arrived with its manual page and the documentation, and runs the
# installed programs.
#
# usage: install_test.sh CMAKE BUILD_DIR VERSION PROGRAM...
set -euo pipefail

cmake=$1
build_dir=$2
version=$3
shift 3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

unset DESTDIR
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null

expected=(share/doc/volkra/README.md share/doc/volkra/LICENSE)
for name in "$@"; do
    expected+=("bin/$name" "share/man/man1/$name.1")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { echo "FAIL: the install lacks $file" >&2; exit 1; }
done

"$(dirname "$0")/installed_programs.sh" "$prefix/bin" "$version" "$@"
