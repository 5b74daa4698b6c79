#!/usr/bin/env bash
# Several jobs where the last cannot be started: the simulator stops the jobs already running,
# waits for them, says so in one line and exits non-zero, printing no summary of missing runs.
# Usage: job_start_failure.sh SIM SHIM
set -u
sim=$1 shim=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0:detect_leaks=0"
out=$(COOKIE_FAIL_FORK_AT=3 LD_PRELOAD=$shim "$sim" --level 400 --autoplay --runs 300 --jobs 3 --data-dir "$data" 2>"$data.err")
code=$?
err=$(cat "$data.err"); rm -f "$data.err"
fail() { echo "FAIL: $1 (exit $code, stdout: ${out:0:200}, stderr: $err)"; exit 1; }
[ $code -eq 2 ] || fail "exit status"
[ "$(grep -c . <<<"$err")" -eq 1 ] || fail "not one line"
[[ "$err" == *"cannot start job 3 of 3"*"stopped the 2 already running, no summary"* ]] || fail "what was said"
grep -q '"summary"' <<<"$out" && fail "a summary"
# The two jobs started were waited for: none plays on.
sleep 0.5
pgrep -f -- "--data-dir $data" >/dev/null && fail "a job still runs"
echo "job start failure: ok"
