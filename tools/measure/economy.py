#!/usr/bin/env python3
"""The coin economy as a player who plays on meets it: the simulator's bot plays levels 1 to LAST
over many seeds, and each seed stands for one player who plays the levels in order, replaying a
lost level (on the next seeds) until it is won, and is paid the star bonus of each win. Prints a
Markdown table of the coins after every few levels beside the prices of the settings file.

    tools/measure/economy.py [--sim PATH] [--content DIR] [--last 20] [--seeds 100] [--jobs 4] [--check]

--check exits 1 unless, after level 10, nine players in ten have the coins for a refill of every
life and the cheapest booster besides: what a player who wins most levels should be able to buy.

The bot uses no boosters and buys nothing, so the coins are what play earns before spending; the
chest, the daily reward, the wheel and the adverts pay on top (by the clock, not by playing).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAX_TRIES = 5  # a player who loses five times running is counted as stuck (and paid nothing)


def play(sim, content, level, seeds, jobs):
    """{seed: stars of a win, or None for a loss} for seeds 1..seeds on one level."""
    out = subprocess.run([sim, "--content", content, "--level", str(level), "--autoplay", "--runs", str(seeds),
                          "--seed", "1", "--jobs", str(jobs)], check=True, capture_output=True, text=True).stdout
    results = {}
    for line in out.splitlines():
        run = json.loads(line)
        if run.get("summary"):
            continue
        results[run["seed"]] = run["stars"] if run["result"] == "win" else None
    return results


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", default=os.path.join(ROOT, "build/app/sim/cookie-sim"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--last", type=int, default=20)
    parser.add_argument("--seeds", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.check and args.last < 10:
        parser.error("--check needs --last 10 or more")
    config = json.load(open(os.path.join(args.content, "settings.json")))["Configure"]
    bonus = {0: 0, 1: config["bonus1Star"], 2: config["bonus2Star"], 3: config["bonus3Star"]}

    levels = {}
    for level in range(1, args.last + 1):
        levels[level] = play(args.sim, args.content, level, args.seeds, args.jobs)
        print("level %d: %d of %d won" % (level, sum(r is not None for r in levels[level].values()), args.seeds),
              file=sys.stderr)

    seeds = sorted(levels[1])
    coins = {p: 0 for p in seeds}
    tries = {p: 0 for p in seeds}
    won = {p: 0 for p in seeds}
    rows = []
    after10 = None
    for level in range(1, args.last + 1):
        for p in seeds:
            # Attempt k of player p is the run of seed p + k (wrapping round), so a replay is a new game.
            for k in range(MAX_TRIES):
                tries[p] += 1
                stars = levels[level][seeds[(seeds.index(p) + k) % len(seeds)]]
                if stars is not None:
                    coins[p] += bonus[stars]
                    won[p] += 1
                    break
        if level == 10:
            after10 = percentile(list(coins.values()), 10)
        if level % 5 == 0 or level in (1, 3, 6) or level == args.last:
            c = list(coins.values())
            rows.append((level, statistics.mean(won.values()), statistics.mean(tries.values()), statistics.mean(c),
                         percentile(c, 10), percentile(c, 90)))

    print("| after level | levels won | games played | coins, mean | coins, 10th percentile | "
          "coins, 90th percentile |")
    print("|---:|---:|---:|---:|---:|---:|")
    for level, w, t, mean, low, high in rows:
        print("| %d | %.1f | %.1f | %.0f | %d | %d |" % (level, w, t, mean, low, high))
    print()
    stars = [s for level in levels.values() for s in level.values() if s is not None]
    wins = len(stars)
    games = sum(len(level) for level in levels.values())
    print("Bot over levels 1-%d, %d seeds each: %.0f %% of games won, %.2f stars a win; star bonus %d / %d / %d." %
          (args.last, args.seeds, 100.0 * wins / games, statistics.mean(stars), bonus[1], bonus[2], bonus[3]))
    prices = [("single breaker", "singleBreakerCost1"), ("row breaker", "rowBreakerCost1"),
              ("column breaker", "columnBreakerCost1"), ("rainbow breaker", "rainbowBreakerCost1"),
              ("oven", "ovenBreakerCost1"), ("five extra moves", "beginFiveMovesCost1"),
              ("start rainbow", "beginRainbowCost1"), ("start bomb", "beginBombBreakerCost1")]
    print("Prices: %s (%d of a kind each); keep playing %d, skip %d, refill %d a life (%d for all %d)." % (
        ", ".join("%s %d" % (name, config[key]) for name, key in prices), config["package1Amount"],
        config["keepPlayingCost"], config["skipLevelCost"], config["recoveryCostPerLife"],
        config["recoveryCostPerLife"] * config["maxLife"], config["maxLife"]))
    if args.check:
        need = config["recoveryCostPerLife"] * config["maxLife"] + min(config[key] for _, key in prices)
        print("economy check: after level 10 the 10th percentile has %d coins, a refill of every life and the "
              "cheapest booster cost %d: %s" % (after10, need, "ok" if after10 >= need else "TOO TIGHT"))
        sys.exit(0 if after10 >= need else 1)


if __name__ == "__main__":
    main()
