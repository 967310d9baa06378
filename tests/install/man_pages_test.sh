#!/usr/bin/env bash
# Every program has a manual page in docs/, for the project's version, that groff and man
# render without a single warning.
#
# usage: man_pages_test.sh DOCS_DIR VERSION PROGRAM...
set -euo pipefail

docs=$1
version=$2
shift 2

# Under CI a missing tool is a failure; elsewhere the test is skipped.
for tool in groff man; do
    if ! command -v "$tool" >/dev/null; then
        if [ "${CI:-}" = true ]; then
            echo "FAIL: $tool is missing" >&2
            exit 1
        fi
        echo "SKIP: $tool is missing" >&2
        exit 77
    fi
done

failed=0
fail() {
    echo "FAIL: $1" >&2
    failed=1
}

for name in "$@"; do
    page="$docs/$name.1"
    if [ ! -f "$page" ]; then
        fail "$name has no manual page $page"
        continue
    fi
    # The fourth field of .TH names the version the page describes.
    grep -q "^\.TH [^ ]* 1 [^ ]* \"volkra $version\" " "$page" ||
        fail "$page is not marked as the page of version $version in its .TH line"
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff -man -ww on $page: $warnings"
    # man formats for the terminal, at its width and in the locale's character set, as a
    # reader sees the page.
    for locale in C.UTF-8 C; do
        warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man --warnings -l $page in $locale: $warnings"
    done
done
exit "$failed"
