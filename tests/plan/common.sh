# What the scripts of this folder share, sourced after `set -euo pipefail`: a folder of their
# own in $work, removed on exit; fail, which tells one failure and counts it in $failures; and
# needs_xmllint, for the scripts that judge pictures by xmllint.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# xmllint judges the pictures where it is found; CI installs it, so there its absence fails.
needs_xmllint() {
    if [ "${CI:-}" = true ] && ! command -v xmllint >/dev/null; then
        echo "FAIL: xmllint is missing, and CI needs this test" >&2
        exit 1
    fi
}
