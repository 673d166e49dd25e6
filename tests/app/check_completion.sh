#!/bin/bash
# Checks the bash completion for tulvar: the options it offers are the long
# options the built program's --help lists, in either language, and
# --colors and --lang complete to their values however bash splits the word.
#
# Usage: check_completion.sh COMPLETION_FILE TULVAR_BINARY
set -u
export LC_ALL=C  # one sort order everywhere

completion=$1
tulvar=$2
failures=0

# shellcheck source=/dev/null
source "$completion" || { echo "cannot source $completion"; exit 1; }

# Completes the words given, the last one being completed, as bash would
# call the function; prints the offers sorted, one line.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _tulvar tulvar "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local expected=$1
    shift
    local got
    got=$(complete_words "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: completing '$*': got '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

# The long options as --help lists them, each with '=' when it takes a value.
listed_by() {
    "$tulvar" "$@" | grep -o -e '--[a-z]*\(=[A-Z]*\)\{0,1\}' | sed 's/=[A-Z]*$/=/' | sort -u |
        tr '\n' ' ' | sed 's/ $//'
}
listed=$(listed_by --help)
if [[ -z $listed ]]; then
    echo "FAIL: $tulvar --help lists no long options"
    failures=$((failures + 1))
fi
if [[ $(listed_by --lang=en --help) != "$listed" ]]; then
    echo "FAIL: the English help lists other options: $(listed_by --lang=en --help)"
    failures=$((failures + 1))
fi
expect "$listed" tulvar --
expect "$listed -V -h" tulvar ''
expect "--colors=" tulvar --co
expect "--ascii" tulvar --a
expect "16 256 auto truecolor" tulvar --colors =
expect "256" tulvar --colors = 25
expect "truecolor" tulvar --ascii --colors = t
expect "16 256 auto truecolor" tulvar --colors ''
expect "16" tulvar --colors 1
expect "--colors=256" tulvar --colors=2
expect "" tulvar --colors = x
expect "--lang=" tulvar --l
expect "en pl" tulvar --lang =
expect "en" tulvar --lang = e
expect "pl" tulvar --ascii --lang p
expect "--lang=en" tulvar --lang=e

if ((failures > 0)); then
    exit 1
fi
echo "bash completion: every case passed"
