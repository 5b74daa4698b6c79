#!/usr/bin/env bash
# Runs PROGRAM with each line of CASES ("arguments<TAB>text the error must hold[<TAB>exit status]")
# and checks that each exits within 20 s with that status (2, a usage error, when none is given)
# and one line on stderr holding the text.
set -u
program=$1 cases=$2
failed=0
# Whatever a case gets through to, it saves nothing in the user's own data folder.
COOKIE_CASCADE_DATA_DIR=$(mktemp -d)
export COOKIE_CASCADE_DATA_DIR
trap 'rm -rf "$COOKIE_CASCADE_DATA_DIR"' EXIT
while IFS=$'\t' read -r args expected status; do
  [ -z "$args" ] || [ "${args:0:1}" = "#" ] && continue
  err=$(SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy timeout 20 "$program" $args 2>&1 >/dev/null)
  code=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $code -ne "${status:-2}" ] || [ "$lines" -ne 1 ] || [[ "$err" != *"$expected"* ]]; then
    echo "FAIL: $args -> exit $code, $lines lines: $err"
    failed=1
  fi
done < "$cases"
[ $failed -eq 0 ] && echo "option errors: ok"
