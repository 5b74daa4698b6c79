#!/usr/bin/env python3
"""Writes the saved game of a player part way through the levels into a data folder, for the
screenshots of the map: "cookie.dat" (the progress, as the game writes it: one string record of a
.NET binary-formatter stream holding JSON) and "prefs.json" (three lives, a countdown running).

    progress.py DATA_DIR [WON]

With WON, a newer player: the first WON of those levels won, and no start boosters yet.
"""
import json
import os
import struct
import sys

# Levels 1 to 7 won with these stars; level 8 is the current one.
STARS = [3, 2, 3, 1, 2, 3, 2]


def binary_formatter_string(text):
    data = text.encode("utf-8")
    out = bytearray([0]) + struct.pack("<iiii", 1, -1, 1, 0)  # stream header
    out += bytes([6]) + struct.pack("<i", 1)  # the string record, object 1
    n = len(data)
    while True:
        group = n & 0x7F
        n >>= 7
        out.append(group | (0x80 if n else 0))
        if not n:
            break
    return bytes(out + data + bytes([11]))  # message end


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    stars = STARS[:int(sys.argv[2])] if len(sys.argv) > 2 else STARS
    progress = {
        "player_coin": 480, "opened_level": len(stars) + 1, "single_breaker": 1, "row_breaker": 0,
        "column_breaker": 2, "rainbow_breaker": 0, "oven_breaker": 0,
        "begin_five_moves": 2 if stars is STARS else 0, "begin_rainbow": 0, "begin_bomb_breaker": 0,
        "level_statistics": [{"level_number": k + 1, "level_score": 3000 + 900 * s, "level_star": s}
                             for k, s in enumerate(stars)],
    }
    with open(os.path.join(folder, "cookie.dat"), "wb") as f:
        f.write(binary_formatter_string(json.dumps(progress, separators=(",", ":"))))
    # The screenshots run on a clock fixed at 1 January 2026, 12:00; the last life was spent
    # 7 minutes 26 seconds before, so 12:34 of the 20 minutes remain.
    prefs = {
        "music_on": {"int": 1}, "sound_on": {"int": 1}, "notifications_on": {"int": 1},
        "string_life": {"int": 3}, "string_timer": {"float": 1200.0},
        "string_exit_date_time": {"string": "01/01/2026 11:52:34"},
    }
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump(prefs, f, indent=1)


if __name__ == "__main__":
    main()
