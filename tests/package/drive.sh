#!/usr/bin/env bash
# Usage: drive.sh PROGRAM TRANSCRIPT NAME EXPECT  (run under an X server)
# Starts PROGRAM, types NAME and Enter in the name box once the greeting has started, waits
# for EXPECT in the transcript and leaves through File > Exit. With an empty NAME it answers
# the first message box with Enter and passes on the program's exit status.
set -uo pipefail
program=$1 transcript=$2 name=$3 expect=$4
"$program" >"$transcript.out" 2>&1 &
pid=$!
wait_for() { # pattern, seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        grep -q -- "$1" "$transcript" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
if [ -z "$name" ]; then
    box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Wordlark$' | head -1)
    [ -n "$box" ] || { echo "no message box"; kill "$pid"; exit 2; }
    xdotool windowfocus --sync "$box" key Return
    timeout 30 tail --pid="$pid" -f /dev/null
    wait "$pid"
    exit $?
fi
window=$(timeout 60 xdotool search --sync --onlyvisible --name "Wordlark, V" | head -1)
[ -n "$window" ] || { echo "no main window"; cat "$transcript.out"; kill "$pid"; exit 2; }
# The name screen: the greeting has started.
wait_for $'frmMain\t.*\tSpeak' 60 || { echo "no greeting"; cat "$transcript.out"; kill "$pid"; exit 2; }
# Without a window manager nothing gives the main window the keyboard; a click in the name box
# (in the middle of the window's default size) gives it to the box.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 323 256 click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$name"
xdotool key Return
status=0
wait_for "$expect" 60 || { echo "never said: $expect"; cat "$transcript"; status=2; }
xdotool key alt+f sleep 0.3 key Up sleep 0.2 key Return
timeout 30 tail --pid="$pid" -f /dev/null || kill "$pid"
wait "$pid" 2>/dev/null
exit $status
