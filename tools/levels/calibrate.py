#!/usr/bin/env python3
"""A designer's aid for tuning moves and star scores with the simulator's bot.

A won level plays its remaining moves out by itself, so the moves a run used say nothing about the
moves it needed; instead each level is played with its own moves and with a few more and fewer,
and the pass rate of each is printed, next to the scores of the won runs (at the level's own moves)
from which the star scores can be picked.

    python3 tools/levels/calibrate.py --sim build/app/sim/cookie-sim 12 13 40-45
    python3 tools/levels/calibrate.py --sim build/app/sim/cookie-sim --deltas=-4,0,4 51-60
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import property_texts, with_property  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content" / "Levels"


def runs(sim, path, count, jobs):
    out = subprocess.run([sim, "--level-file", str(path), "--autoplay", "--runs", str(count), "--jobs", str(jobs)],
                         capture_output=True, text=True)
    return [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{") and "seed" in l]


def quantile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, int(q * len(values))))] if values else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("levels", nargs="+", help="level numbers or ranges, e.g. 12 40-45")
    ap.add_argument("--sim", default=str(ROOT / "build" / "app" / "sim" / "cookie-sim"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--deltas", default="-4,-2,0,2,4", help="moves to add to the level's own, e.g. -4,0,4")
    a = ap.parse_args()
    deltas = [int(d) for d in a.deltas.split(",")]
    numbers = []
    for span in a.levels:
        lo, _, hi = span.partition("-")
        numbers += range(int(lo), int(hi or lo) + 1)
    print("level  moves | " + " ".join(f"{d:+d}".rjust(6) for d in deltas) + " | won scores 5% 25% 40% 60% 80%  stars")
    with tempfile.TemporaryDirectory() as tmp:
        for n in numbers:
            level = json.loads((LEVELS / f"{n}.json").read_text())
            p = property_texts(level)
            moves = int(p["moves"])
            path = pathlib.Path(tmp) / f"{n}.json"  # the file's name is the level number the board sees
            rates, won = [], []
            for d in deltas:
                path.write_text(json.dumps(with_property(level, "moves", max(1, moves + d))))
                played = runs(a.sim, path, a.runs, a.jobs)
                wins = [r for r in played if r["result"] == "win"]
                rates.append(f"{100 * len(wins) / max(1, len(played)):5.1f}%")
                if d == 0:
                    won = [r["score"] for r in wins]
            scores = [quantile(won, q) for q in (0.05, 0.25, 0.4, 0.6, 0.8)]
            print(f"{n:5d}  {moves:5d} | {' '.join(rates)} | "
                  + " ".join("-" if s is None else str(s) for s in scores)
                  + f"  ({p['score_1_star']}, {p['score_2_star']}, {p['score_3_star']})", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
