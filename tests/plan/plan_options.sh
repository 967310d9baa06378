#!/usr/bin/env bash
# Every option --help lists is documented where a user looks for it, and nothing more: in the
# manual page's SYNOPSIS and its OPTIONS, and in README.md's table of options, the table in the
# order and the groups of --help, with the same value names and the defaults --help prints.
#
# usage: plan_options.sh path/to/volkra-plan path/to/volkra-plan.1 path/to/README.md
set -euo pipefail

plan=$1
page=$2
readme=$3

# From --help, a line per group ("group<TAB>NAME") and per option
# ("option<TAB>--NAME<TAB>VALUE<TAB>DEFAULT"), in its order. An option's entry is its line and
# the indented lines under it; its default is what follows "(default " up to ")" or ", ". The
# footer, the first unindented line that is no heading, ends the options.
help_entries() {
    "$plan" --help | awk '
        function flush() {
            if (name == "") return
            text = entry
            fallback = ""
            if (match(text, /\(default [^)]*\)/)) {
                fallback = substr(text, RSTART + 9, RLENGTH - 10)
                sub(/, .*/, "", fallback)
            }
            printf "option\t%s\t%s\t%s\n", name, value, fallback
            name = ""
        }
        /^Options:$/ { started = 1 }
        !started { next }
        /^[^ ].*:$/ { flush(); group = substr($0, 1, length($0) - 1); print "group\t" group; next }
        /^[^ ]/ { flush(); exit }
        /^  (-[a-z],)?--[a-z]/ {
            flush()
            line = $0
            sub(/^  (-[a-z],)?/, "", line)
            name = line
            sub(/ .*/, "", name)
            rest = substr(line, length(name) + 1)
            value = ""
            if (rest ~ /^ [^ ]/) {
                value = substr(rest, 2)
                sub(/ .*/, "", value)
            }
            entry = rest
            next
        }
        /^ / { entry = entry " " $0; next }
        END { flush() }' | sed 's/  */ /g'
}

# The same lines from the table under README.md's "### Options": a group is a row of one bold
# cell, an option a row whose first cell ends in `--NAME`; "\|" in a cell is a "|".
readme_entries() {
    sed -n '/^### Options$/,/^##/p' "$readme" | awk '
        function cell(text) {
            gsub(/`/, "", text)
            gsub(/\001/, "|", text)
            gsub(/^ +| +$/, "", text)
            return text
        }
        /^\| \*\*/ { group = $0; gsub(/^\| \*\*|\*\*.*$/, "", group); print "group\t" group; next }
        /^\| `/ {
            row = $0
            gsub(/\\\|/, "\001", row)
            split(row, cells, "|")
            name = cells[2]
            sub(/^.*`--/, "--", name)
            sub(/`.*/, "", name)
            printf "option\t%s\t%s\t%s\n", name, cell(cells[3]), cell(cells[4])
        }'
}

# Whole option names, those with hyphens inside (--max-swr) included; the page writes a
# hyphen \-.
options_of() {
    grep -oE -- '--[a-z0-9]+(-[a-z0-9]+)*' | sort -u
}
page_section() {
    sed 's/\\-/-/g' "$page" | sed -n "/^\.SH $1\$/,/^\.SH /p"
}

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# Options of one list (>) that the other (<) lacks, and the reverse.
compare_sets() {
    local what=$1 listed=$2 documented=$3
    local missing extra
    missing=$(comm -23 <(echo "$listed") <(echo "$documented") | paste -sd ' ')
    extra=$(comm -13 <(echo "$listed") <(echo "$documented") | paste -sd ' ')
    [ -z "$missing" ] || fail "$what lacks $missing"
    [ -z "$extra" ] || fail "$what documents $extra, which --help does not list"
}

help=$(help_entries)
help_options=$(grep '^option' <<<"$help" | cut -f2 | sort -u)
[ "$(wc -l <<<"$help_options")" -gt 20 ] || fail "read only $(wc -l <<<"$help_options") options from --help"

compare_sets "the SYNOPSIS of $page" "$help_options" "$(page_section SYNOPSIS | options_of)"
# The options the page describes are the tags of its OPTIONS entries: the line after a .TP.
compare_sets "the OPTIONS of $page" "$help_options" \
    "$(page_section OPTIONS | awk 'previous == ".TP" && /^\.BI? / { print } { previous = $0 }' |
        options_of)"

readme_table=$(readme_entries)
compare_sets "the options table of $readme" "$help_options" \
    "$(grep '^option' <<<"$readme_table" | cut -f2 | sort -u)"
if [ "$help" != "$readme_table" ]; then
    fail "the options table of $readme (>) differs from --help (<) in its groups, order," \
        "value names or defaults:"
    diff <(echo "$help") <(echo "$readme_table") >&2 || true
fi

[ "$failed" -eq 0 ] || exit 1
echo "the $(wc -l <<<"$help_options") options of --help are in the SYNOPSIS and OPTIONS of the" \
    "manual page and in the README's table, with the same defaults"
