#!/usr/bin/env python3
"""Lets the simulator's bot play every shipped level and writes the difficulty table into
content/Levels/README.md (between the table markers): pass rate, mean moves used and mean stars.

    python3 tools/levels/difficulty_table.py --sim build/app/sim/cookie-sim
    python3 tools/levels/difficulty_table.py --sim build/app/sim/cookie-sim --levels 11-20 --print

Each level is played with
    cookie-sim --level N --autoplay --runs 200 --jobs <cores> --check-invariants
(runs use seeds 1 to 200). A run the bot could not finish ("stuck") or a broken invariant is a
fault of the game: it is counted in the table and printed with its seed, never hidden.

A level that recommends a booster (the level where a booster is first offered: the bar's buttons
and the start boosters' levels; the simulator names them) is played again with the same seeds and
    cookie-sim --level N --autoplay --boosters --runs 200 --jobs <cores> --check-invariants
where the bot's player holds one of each booster, has reached the level and enters it from the
map, ticking the recommended start booster in the level popup, and the bot uses the in-level
boosters by its rules; the table gives both pass rates.

A won level plays its remaining moves out by itself, so a won run reports all its moves as used.
The moves a win needed are found apart: the bot's play does not depend on the moves left, so a seed
won with M moves is won with k moves exactly when its goals were met by move k; each won seed is
played again (cookie-sim --level-file with fewer moves --seed S --autoplay) to find its smallest k.
"""
import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import property_texts, with_property  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content" / "Levels"
README = LEVELS / "README.md"
BEGIN, END = "<!-- difficulty table: begin -->", "<!-- difficulty table: end -->"
GOAL_NAMES = {1: "score", 2: "cookies", 3: "marshmallow", 4: "ice", 5: "collectibles", 6: "striped",
              7: "bombs", 8: "X", 9: "cages", 10: "rainbows", 11: "gingerbread", 12: "chocolate",
              13: "rock candy"}


# The curve's bands: rows of the README's curve table, "| 61-70 | what they teach | 60-95 % |".
BAND_ROW = re.compile(r"^\| (\d+)-(\d+) \|.*\| (\d+)-(\d+) % \|$", re.M)
TABLE_ROW = re.compile(r"^\| (\d+) \|[^|]*\|[^|]*\|[^|]*\|[^|]*\| ([\d.]+) % \|", re.M)


def out_of_band(rates, text):
    """The levels whose pass rate leaves the band the README's curve gives them, as fault lines."""
    bands = [tuple(int(g) for g in m.groups()) for m in BAND_ROW.finditer(text)]
    faults = []
    for n, rate in sorted(rates.items()):
        for first, last, lo, hi in bands:
            if first <= n <= last and not lo <= rate <= hi:
                faults.append(f"- level {n}: pass rate {rate:.1f} % is outside its band {lo}-{hi} % (re-tune it)")
    return faults


def level_numbers(ranges):
    found = sorted(int(p.stem) for p in LEVELS.glob("*.json") if p.stem.isdigit())
    if not ranges:
        return found
    wanted = set()
    for part in ranges.split(","):
        a, _, b = part.partition("-")
        wanted |= set(range(int(a), int(b or a) + 1))
    return [n for n in found if n in wanted]


def describe(n):
    """Board size, colours, moves and goals, read from the level file."""
    d = json.loads((LEVELS / f"{n}.json").read_text())
    p = property_texts(d)
    colours = sum(1 for f in str(p["cookies"]).split(",")[:6] if f.strip() == "1")
    goals = []
    for k in range(1, 5):
        f = str(p.get(f"target_{k}", "")).split(",")
        if len(f) >= 2 and f[0].strip().isdigit():
            goals.append(f"{GOAL_NAMES.get(int(f[0]), '?')} {f[1].strip()}")
    return {"size": f"{d['width']}x{d['height']}", "colours": colours, "moves": int(p["moves"]),
            "goals": ", ".join(goals)}


def recommended(sim, n):
    """The boosters level N recommends, as the simulator names them (one boosted run tells)."""
    out = subprocess.run([sim, "--level", str(n), "--autoplay", "--boosters"], capture_output=True, text=True)
    lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    return lines[0].get("recommended", []) if lines else []


def play(sim, n, runs, jobs, boosters=False):
    cmd = [sim, "--level", str(n), "--autoplay", "--runs", str(runs), "--jobs", str(jobs), "--check-invariants"]
    if boosters:
        cmd.append("--boosters")
    out = subprocess.run(cmd, capture_output=True, text=True)
    lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    runs_ = [l for l in lines if "seed" in l]
    summary = next((l for l in lines if l.get("summary")), None)
    stuck = [r["seed"] for r in runs_ if r["result"] == "stuck"]
    problem = out.stderr.strip() if out.returncode else ""
    return {"cmd": " ".join(cmd), "summary": summary, "runs": runs_, "stuck": stuck, "problem": problem}


def moves_needed(sim, n, won_seeds, moves, jobs):
    """For every won seed the fewest moves that still win it, by halving (see the module's text)."""
    level = json.loads((LEVELS / f"{n}.json").read_text())
    with tempfile.TemporaryDirectory() as tmp:
        def file_with(m):
            path = pathlib.Path(tmp) / str(m) / f"{n}.json"  # the file's name is the level number
            if not path.exists():
                path.parent.mkdir(exist_ok=True)
                path.write_text(json.dumps(with_property(level, "moves", m)))
            return path

        def wins(seed, m):
            out = subprocess.run([sim, "--level-file", str(file_with(m)), "--seed", str(seed), "--autoplay"],
                                 capture_output=True, text=True)
            return any(json.loads(l).get("result") == "win" for l in out.stdout.splitlines() if l.startswith("{"))

        def needed(seed):
            lo, hi = 0, moves  # lost with lo moves, won with hi
            while hi - lo > 1:
                mid = (lo + hi) // 2
                lo, hi = (lo, mid) if wins(seed, mid) else (mid, hi)
            return hi

        for m in range(1, moves + 1):
            file_with(m)
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            return list(pool.map(needed, won_seeds))


def row(n, info, result, boosted=None):
    s = result["summary"]
    if s is None:
        cells = ["-", "-", "-", "-", "-"]
    else:
        need = result.get("needed") or []
        with_boosters = "-"
        if boosted is not None:
            b = boosted["summary"]
            names = ", ".join(boosted["recommended"])
            with_boosters = f"{b['passRate'] * 100:.1f} % ({names})" if b else f"- ({names})"
        cells = [f"{s['passRate'] * 100:.1f} %", with_boosters, f"{s['movesMean']:.1f}",
                 f"{sum(need) / len(need):.1f}" if need else "-", f"{s['starsMean']:.2f}"]
    stuck = len(result["stuck"]) + (len(boosted["stuck"]) if boosted else 0)
    broken = result["problem"] or (boosted and boosted["problem"])
    note = "broken invariant, see below" if broken else (f"{stuck} stuck" if stuck else "")
    return (f"| {n} | {info['size']} | {info['colours']} | {info['goals']} | {info['moves']} | "
            + " | ".join(cells) + f" | {note} |")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", default=str(ROOT / "build" / "app" / "sim" / "cookie-sim"), help="the cookie-sim executable")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--levels", help="only these levels, e.g. 1-10,400 (implies --print)")
    ap.add_argument("--print", action="store_true", help="print the table instead of writing the README")
    ap.add_argument("--check-bands", action="store_true",
                    help="play nothing: check the README's table against the curve's bands")
    a = ap.parse_args()
    if a.check_bands:
        text = README.read_text()
        table = text[text.find(BEGIN):text.find(END)]
        rates = {int(m.group(1)): float(m.group(2)) for m in TABLE_ROW.finditer(table)}
        faults = out_of_band(rates, text)
        print("\n".join(faults) or f"{len(rates)} levels of the table, each in its band")
        return 1 if faults or not rates else 0
    numbers = level_numbers(a.levels)
    rows, problems = [], []
    for n in numbers:
        info = describe(n)
        result = play(a.sim, n, a.runs, a.jobs)
        won = [r["seed"] for r in result["runs"] if r["result"] == "win"]
        result["needed"] = moves_needed(a.sim, n, won, info["moves"], a.jobs)
        boosted = None
        if names := recommended(a.sim, n):
            boosted = play(a.sim, n, a.runs, a.jobs, boosters=True)
            boosted["recommended"] = names
        rows.append(row(n, info, result, boosted))
        print(rows[-1], file=sys.stderr)
        for r, how in ((result, ""), (boosted, " with boosters")):
            if not r:
                continue
            if r["problem"]:
                problems.append(f"- level {n}{how}: {r['problem'].splitlines()[0]}")
            for seed in r["stuck"]:
                problems.append(f"- level {n}{how}, seed {seed}: the run got stuck")
        if result["summary"] and result["summary"]["passRate"] == 0:
            problems.append(f"- level {n}: the bot never won")
        if result["summary"]:
            problems += out_of_band({n: result["summary"]["passRate"] * 100}, README.read_text())
    header = ("| level | board | colours | goals | moves | pass rate | pass rate with boosters (recommended) "
              "| mean moves used | mean moves to the goals (won runs) | mean stars | faults |\n"
              "|---:|:---:|---:|:---|---:|---:|---:|---:|---:|---:|:---|")
    table = "\n".join([header] + rows)
    sim = pathlib.Path(a.sim).resolve()
    # A build outside the tree (a clean checkout of the commit, say) is named as the usual one.
    shown = os.path.relpath(sim, ROOT) if ROOT in sim.parents else "build/app/sim/cookie-sim"
    command = (f"`python3 tools/levels/difficulty_table.py --sim {shown} --jobs {a.jobs}` runs, for every level N,\n"
               f"`cookie-sim --level N --autoplay --runs {a.runs} --jobs {a.jobs} --check-invariants` (seeds 1 to {a.runs}),\n"
               "then replays each won seed with fewer moves to find the moves it needed; a level that recommends a booster\n"
               f"is played again with `--boosters` added (the same seeds; the player holds one of each booster).")
    body = f"{command}\n\n{table}\n"
    if problems:
        body += "\nFaults of the game the runs met:\n\n" + "\n".join(problems) + "\n"
    if a.print or a.levels:
        print(body)
    else:
        text = README.read_text()
        if BEGIN not in text or END not in text:
            raise SystemExit(f"{README}: no table markers")
        text = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda _: f"{BEGIN}\n{body}{END}", text, flags=re.S)
        README.write_text(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
