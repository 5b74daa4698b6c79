#!/usr/bin/env bash
# Every picture of the content folder rasterises with the reader the game draws it with (one it
# cannot read is drawn as nothing, without a word), on a contact sheet and on the mock board, whose
# pieces are looked up by name as the play scene places them.
set -u
sheet=$1 content=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$sheet" --cell 48 "$dir/all.png" "$content" 2>&1) || fail "the sheet of $content: $out"
[[ "$out" == *" 0 failed"* ]] || fail "the sheet said: $out"
[ -s "$dir/all.png" ] || fail "no sheet written"
out=$("$sheet" --board "$dir/board.png" "$content" 2>&1) || fail "the mock board: $out"
[ -s "$dir/board.png" ] || fail "no mock board written"
echo "art sheet: ok"
