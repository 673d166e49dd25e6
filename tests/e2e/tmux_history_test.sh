#!/bin/sh
# The program in a real tmux, run from an interactive shell in a pane, as a
# user runs it: every full repaint (Ctrl-L, resizes, a Ctrl-Z and fg) shows
# the menu again over what other programs wrote, and tmux's scroll-back
# grows by not one line meanwhile. (tmux pushes the whole screen into its
# history at each clear of it.) The sizes stay at least 80 x 25: a smaller
# pane makes tmux itself move the drawing's rows into its history.
# Usage: tmux_history_test.sh TULVAR_BINARY
set -eu

tulvar=$1
socket="tulvar-history-test-$$"
failures=0

t() { tmux -L "$socket" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- the pane:" >&2
  t capture-pane -p -t test >&2 || true
  failures=$((failures + 1))
}

screen_text() { t capture-pane -p -t test; }
row() { screen_text | sed -n "$1p"; }
history_size() { t display-message -p -t test '#{history_size}'; }

# Polls until the shell command "$@" succeeds, for up to 20 s.
wait_for() {
  tries=200
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

menu_shown() { row 9 | grep -q 'MENU PROGRAMU'; }
pane_shows() { screen_text | grep -q "$1"; }
junk_gone() { ! pane_shows 'junk'; }
menu_clean() { menu_shown && junk_gone && ! pane_shows 'Stopped'; }
prompt_on_row_2() { row 2 | grep -q '^\$'; }

# Another program writes over the drawing and below it, and with "right"
# right of it too, and puts the cursor back where it was (DECSC, DECRC):
# tmux takes rows below the cursor off first when a pane shrinks. (A row
# once written right of column 80, even erased since, tmux folds in two
# when the pane narrows to 80 columns, pushing a line into its history
# itself: so no junk there before the resizes.)
write_junk() {
  right=""
  [ "${1:-}" != right ] || right='\033[5;85Hjunk'
  printf "\0337\033[3;5Hjunk$right\033[28;3Hjunk\0338" >"$(t display-message -p -t test '#{pane_tty}')"
  wait_for pane_shows junk
}

expect_history() {
  size=$(history_size)
  [ "$size" -eq 0 ] || fail "after $1 tmux's history holds $size lines"
}

t new-session -d -s test -x 100 -y 40 "env LANG=C.UTF-8 PS1='$ ' sh -i"
t set-option -t test history-limit 5000
wait_for pane_shows '^\$' || fail "no shell prompt"
t send-keys -t test "$tulvar" Enter
wait_for menu_shown || fail "the menu never came"
sleep 0.3
# The clear at start-up puts the shell's lines into the history, once;
# from here on it must not grow.
t clear-history -t test
expect_history "start-up"

for size in 90x30 120x45 80x25 100x40; do
  write_junk
  t resize-window -t test -x "${size%x*}" -y "${size#*x}"
  wait_for menu_clean || fail "the resize to $size did not repaint"
  expect_history "the resize to $size"
done

for press in 1 2 3 4 5; do
  write_junk right
  t send-keys -t test C-l
  wait_for menu_clean || fail "Ctrl-L $press did not repaint"
  expect_history "Ctrl-L $press"
done

t send-keys -t test C-z
wait_for pane_shows 'Stopped' || fail "Ctrl-Z did not stop it"
t send-keys -t test fg Enter
wait_for menu_clean || fail "fg did not repaint"
expect_history "Ctrl-Z and fg"

t send-keys -t test Escape
wait_for prompt_on_row_2 || fail "no prompt after the farewell"
expect_history "the farewell"

[ "$failures" -eq 0 ] || exit 1
echo "tmux's history grew by 0 lines"
