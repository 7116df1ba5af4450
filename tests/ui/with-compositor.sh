#!/bin/sh
# Runs a test program while a compositing manager runs on the X display.
# Usage: with-compositor.sh COMPOSITOR PROGRAM [ARGS...]
compositor=$1
shift
"$compositor" &
pid=$!
VANTOR_TEST_COMPOSITOR=1 "$@"
status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
