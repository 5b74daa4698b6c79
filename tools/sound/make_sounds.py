#!/usr/bin/env python3
"""Synthesise every sound of the game into content/Sounds/.

Python 3 standard library only. Each clip is a short 16-bit mono WAV at
22050 Hz, named after its clip field (cookieCrush.wav, ...). The music loop is
written as WAV and converted to OGG Vorbis with sox when sox can write ogg;
otherwise music.wav is left in place.

    python3 tools/sound/make_sounds.py            # all clips and the music
    python3 tools/sound/make_sounds.py swap drop  # just these clips

The random generator is seeded per clip, so every run writes the same files.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Sounds"))
TAU = 2 * math.pi


# ---------------------------------------------------------------- buffers
def silence(sec):
    return [0.0] * int(sec * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    """Add src into dst starting at `at` seconds, growing dst as needed."""
    o = int(at * RATE)
    need = o + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def mix_wrap(dst, src, at, gain=1.0):
    """Add src into a fixed-length loop buffer, wrapping past the end."""
    n = len(dst)
    o = int(at * RATE)
    for i, v in enumerate(src):
        dst[(o + i) % n] += v * gain


def scale(buf, g):
    return [v * g for v in buf]


def normalise(buf, peak=0.85):
    m = max((abs(v) for v in buf), default=0.0)
    if m <= 1e-9:
        return buf
    return [v * peak / m for v in buf]


def fade_edges(buf, fin=0.002, fout=0.01):
    n = len(buf)
    a = max(1, int(fin * RATE))
    b = max(1, int(fout * RATE))
    for i in range(min(a, n)):
        buf[i] *= i / a
    for i in range(min(b, n)):
        buf[n - 1 - i] *= i / b
    return buf


# ---------------------------------------------------------------- envelopes
def env_exp(n, decay, attack=0.002):
    """Fast attack, exponential decay; decay = time constant in seconds."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        e = math.exp(-t / decay)
        if i < a:
            e *= i / a
        out.append(e)
    return out


def env_adsr(n, a=0.01, d=0.05, s=0.7, r=0.1):
    """Attack, decay, sustain, release; the release always ends at zero on the
    last sample, starting from whatever level the note had reached."""
    ra = int(a * RATE)
    rd = int(d * RATE)
    rr = min(int(r * RATE), n // 2)
    rel = n - rr

    def level(i):
        if i < ra:
            return i / max(1, ra)
        if i < ra + rd:
            return 1 - (1 - s) * (i - ra) / max(1, rd)
        return s

    start = level(rel)
    return [level(i) if i < rel else start * (n - i) / max(1, rr) for i in range(n)]


def apply(buf, env):
    return [v * e for v, e in zip(buf, env)]


def tail(buf, sec=0.015):
    """Ramp the last few milliseconds to zero so a cut-off note does not click."""
    n = len(buf)
    k = min(n, max(1, int(sec * RATE)))
    for i in range(k):
        buf[n - 1 - i] *= i / k
    return buf


# ---------------------------------------------------------------- oscillators
def osc(freq, sec, shape="sine", phase=0.0, vibrato=0.0, vib_rate=5.0):
    """freq may be a number or a function of time (for sweeps)."""
    n = int(sec * RATE)
    out = []
    ph = phase
    fn = freq if callable(freq) else (lambda t: freq)
    for i in range(n):
        t = i / RATE
        f = fn(t)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        ph += f / RATE
        x = ph % 1.0
        if shape == "sine":
            v = math.sin(TAU * x)
        elif shape == "tri":
            v = 4 * abs(x - 0.5) - 1
        elif shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * x - 1
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(sec, rnd):
    return [rnd.uniform(-1, 1) for _ in range(int(sec * RATE))]


def lowpass(buf, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out = []
    y = 0.0
    fn = cutoff if callable(cutoff) else None
    a = 1 - math.exp(-TAU * (cutoff if not fn else 1000) / RATE)
    for i, x in enumerate(buf):
        if fn:
            a = 1 - math.exp(-TAU * fn(i / RATE) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(buf, cutoff):
    lp = lowpass(buf, cutoff)
    return [x - y for x, y in zip(buf, lp)]


def bandpass(buf, centre, q=4.0):
    """Two-pole resonant band-pass (biquad); centre may be a function of time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    fn = centre if callable(centre) else None
    coeffs = None
    for i, x in enumerate(buf):
        if fn or coeffs is None:
            fc = fn(i / RATE) if fn else centre
            fc = min(max(fc, 20.0), RATE * 0.45)
            w0 = TAU * fc / RATE
            alpha = math.sin(w0) / (2 * q)
            a0 = 1 + alpha
            coeffs = (alpha / a0, 0.0, -alpha / a0, -2 * math.cos(w0) / a0, (1 - alpha) / a0)
        b0, b1, b2, a1, a2 = coeffs
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


# ---------------------------------------------------------------- instruments
def note_freq(name):
    """'C4', 'F#5', 'Bb3' -> Hz."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    k = names[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        k += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + k
    return 440.0 * 2 ** ((midi - 69) / 12)


def bell(freq, sec, decay=0.35, bright=1.0):
    """Sine partials with their own decays: a glockenspiel-like chime."""
    parts = [(1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (3.01, 0.22 * bright, 0.4), (4.2, 0.12 * bright, 0.25),
             (5.43, 0.06 * bright, 0.18)]
    n = int(sec * RATE)
    out = [0.0] * n
    for ratio, amp, dk in parts:
        f = freq * ratio
        if f > RATE * 0.45:
            continue
        e = env_exp(n, decay * dk, 0.001)
        w = TAU * f / RATE
        for i in range(n):
            out[i] += amp * e[i] * math.sin(w * i)
    return tail(out)


def pluck(freq, sec, decay=0.25):
    """Soft plucked tone: triangle, low-passed, decaying."""
    n = int(sec * RATE)
    v = osc(freq, sec, "tri")
    v = lowpass(v, min(freq * 5, 6000))
    return tail(apply(v, env_exp(n, decay, 0.003)))


def soft_lead(freq, sec, vib=0.004):
    n = int(sec * RATE)
    a = osc(freq, sec, "sine", vibrato=vib, vib_rate=5.5)
    b = osc(freq * 2, sec, "sine", vibrato=vib, vib_rate=5.5)
    v = [x + 0.25 * y for x, y in zip(a, b)]
    return apply(v, env_adsr(n, 0.01, 0.08, 0.6, min(0.12, sec * 0.4)))


def bl_saw(freq, sec, vib=0.0, vib_rate=5.0, harmonics=10):
    """Band-limited sawtooth: a few harmonics at 1/k, none above 7 kHz."""
    n = int(sec * RATE)
    ks = [k for k in range(1, harmonics + 1) if freq * k < 7000]
    out = []
    ph = 0.0
    for i in range(n):
        f = freq * (1 + vib * math.sin(TAU * vib_rate * i / RATE))
        ph += f / RATE
        out.append(sum(math.sin(TAU * k * ph) / k for k in ks) * 0.6)
    return out


def brass(freq, sec, vib=0.006):
    n = int(sec * RATE)
    v = bl_saw(freq, sec, vib, 5.0, 8)
    v = lowpass(v, freq * 4)
    return apply(v, env_adsr(n, 0.03, 0.1, 0.75, min(0.15, sec * 0.4)))


def crunch_burst(rnd, sec, centre, q=1.4, decay=0.02):
    n = int(sec * RATE)
    v = bandpass(noise(sec, rnd), centre, q)
    return tail(apply(v, env_exp(n, decay, 0.0008)), 0.005)


def thump(f0, f1, sec, decay=0.06):
    n = int(sec * RATE)
    v = osc(lambda t: f1 + (f0 - f1) * math.exp(-t / 0.04), sec, "sine")
    return tail(apply(v, env_exp(n, decay, 0.001)))


def whoosh(rnd, sec, f0, f1, q=2.5):
    n = int(sec * RATE)
    v = bandpass(noise(sec, rnd), lambda t: f0 * (f1 / f0) ** (t / sec), q)
    env = [math.sin(math.pi * min(1.0, i / n)) ** 1.5 for i in range(n)]
    return apply(v, env)


def arpeggio(notes, step, sec_each, voice=bell, gain=1.0, **kw):
    out = []
    for k, nm in enumerate(notes):
        mix_into(out, voice(note_freq(nm), sec_each, **kw), k * step, gain)
    return out


def sparkle(rnd, sec, count, lo=2500, hi=6000, gain=0.25):
    out = silence(sec)
    for _ in range(count):
        t = rnd.uniform(0, sec * 0.8)
        f = rnd.uniform(lo, hi)
        mix_into(out, bell(f, 0.25, 0.06, 0.3), t, gain * rnd.uniform(0.5, 1))
    return out


def clap(rnd, gain=1.0):
    # a clap is a few very close noise bursts then a short tail
    out = []
    for k in range(3):
        mix_into(out, crunch_burst(rnd, 0.03, 1300 + rnd.uniform(-200, 300), 1.2, 0.004), k * 0.008)
    mix_into(out, crunch_burst(rnd, 0.12, 1100 + rnd.uniform(-150, 150), 0.9, 0.025), 0.024, 0.8)
    return scale(out, gain)


# ---------------------------------------------------------------- clips
def s_cookieCrush(r):
    out = []
    for k in range(5):
        mix_into(out, crunch_burst(r, 0.09, r.uniform(1400, 3200), 1.2, r.uniform(0.012, 0.03)),
                 k * r.uniform(0.022, 0.04), r.uniform(0.6, 1.0))
    mix_into(out, thump(220, 110, 0.15, 0.04), 0, 0.5)
    mix_into(out, bell(note_freq("E6"), 0.2, 0.05, 0.4), 0.01, 0.12)
    return out


def s_bomb(r):
    out = []
    # wrapping rustle and a rising three-note glint
    mix_into(out, whoosh(r, 0.35, 900, 3500, 1.5), 0, 0.5)
    mix_into(out, arpeggio(["G5", "C6", "E6"], 0.08, 0.35, bell, decay=0.18), 0.08, 0.6)
    return out


def s_bombExplode(r):
    sec = 0.95
    n = int(sec * RATE)
    boom = osc(lambda t: 40 + 90 * math.exp(-t / 0.12), sec, "sine")
    boom = apply(boom, env_exp(n, 0.25, 0.002))
    rumble = lowpass(lowpass(noise(sec, r), lambda t: 1800 * math.exp(-t / 0.15) + 120), 900)
    rumble = apply(rumble, env_exp(n, 0.22, 0.001))
    out = [a * 0.9 + b * 2.4 for a, b in zip(boom, rumble)]
    mix_into(out, crunch_burst(r, 0.08, 2500, 0.8, 0.02), 0, 0.6)
    return out


def s_colRowBreaker(r):
    sec = 0.55
    n = int(sec * RATE)
    v = osc(lambda t: 500 * (2400 / 500) ** (t / sec), sec, "tri")
    v = apply(v, env_adsr(n, 0.02, 0.1, 0.5, 0.2))
    out = scale(v, 0.35)
    mix_into(out, sparkle(r, sec, 8, 3000, 6500, 0.35))
    return out


def s_colRowBreakerExplode(r):
    sec = 0.6
    n = int(sec * RATE)
    zap = osc(lambda t: 300 + 2200 * math.exp(-t / 0.09), sec, "square")
    zap = lowpass(zap, 3500)
    zap = apply(zap, env_exp(n, 0.12, 0.002))
    out = scale(zap, 0.35)
    mix_into(out, whoosh(r, sec, 4000, 700, 1.8), 0, 0.9)
    return out


def s_rainbow(r):
    out = arpeggio(["C5", "E5", "G5", "B5", "D6", "F#6", "A6"], 0.06, 0.5, bell, decay=0.22)
    mix_into(out, sparkle(r, 0.9, 10, 3500, 7000, 0.3), 0.2)
    return out


def s_rainbowExplode(r):
    sec = 1.1
    out = scale(whoosh(r, sec, 500, 5000, 2.0), 0.5)
    mix_into(out, sparkle(r, sec, 26, 2000, 7500, 0.4))
    mix_into(out, bell(note_freq("C5"), 1.0, 0.35), 0, 0.35)
    mix_into(out, bell(note_freq("G5"), 0.9, 0.3), 0.05, 0.3)
    return out


def s_drop(r):
    out = thump(260, 140, 0.12, 0.035)
    mix_into(out, crunch_burst(r, 0.02, 3000, 1.5, 0.003), 0, 0.25)
    return out


def s_iceExplode(r):
    out = []
    for k in range(6):
        mix_into(out, highpass(crunch_burst(r, 0.1, r.uniform(4000, 8000), 1.5, 0.02), 2500), k * 0.03,
                 r.uniform(0.5, 1))
    for k in range(7):
        mix_into(out, bell(r.uniform(2600, 5200), 0.35, 0.08, 0.5), r.uniform(0, 0.25), 0.25)
    return out


def s_cageExplode(r):
    sec = 0.85
    n = int(sec * RATE)
    out = [0.0] * n
    for f, a, d in ((523, 1.0, 0.35), (1388, 0.6, 0.22), (2231, 0.45, 0.15), (3107, 0.3, 0.1), (4410, 0.2, 0.07)):
        e = env_exp(n, d, 0.001)
        w = TAU * f / RATE
        for i in range(n):
            out[i] += a * e[i] * math.sin(w * i + 0.3 * math.sin(TAU * 7 * i / RATE))
    mix_into(out, crunch_burst(r, 0.06, 3500, 1.0, 0.01), 0, 0.8)
    mix_into(out, thump(180, 90, 0.2, 0.05), 0, 0.4)
    return out


def s_marshmallowExplode(r):
    sec = 0.35
    n = int(sec * RATE)
    poof = lowpass(noise(sec, r), lambda t: 2000 * math.exp(-t / 0.08) + 200)
    poof = apply(poof, env_adsr(n, 0.015, 0.05, 0.4, 0.25))
    out = scale(poof, 2.2)
    bloop = apply(osc(lambda t: 420 - 240 * t / sec, sec, "sine"), env_exp(n, 0.09, 0.01))
    mix_into(out, bloop, 0, 0.5)
    return out


def s_chocolateExplode(r):
    out = []
    mix_into(out, highpass(crunch_burst(r, 0.04, 4500, 1.0, 0.004), 2000), 0, 1.0)  # the snap
    for k in range(4):
        mix_into(out, crunch_burst(r, 0.1, r.uniform(700, 1500), 1.1, 0.025), 0.02 + k * 0.045, 0.7)
    mix_into(out, thump(160, 80, 0.18, 0.05), 0.01, 0.5)
    return out


def s_rockCandyExplode(r):
    out = []
    for k in range(4):
        mix_into(out, crunch_burst(r, 0.08, r.uniform(2000, 4000), 1.3, 0.018), k * 0.035, 0.8)
    for k, f in enumerate((2093, 2637, 3136, 4186)):
        mix_into(out, bell(f, 0.35, 0.09, 0.6), 0.03 + k * 0.04, 0.3)
    return out


def s_swap(r):
    out = scale(whoosh(r, 0.2, 600, 2600, 2.2), 1.0)
    mix_into(out, apply(osc(lambda t: 500 + 2500 * t, 0.12, "sine"), env_exp(int(0.12 * RATE), 0.05)), 0.02, 0.15)
    return out


def s_swapBack(r):
    out = scale(whoosh(r, 0.2, 2600, 600, 2.2), 1.0)
    mix_into(out, whoosh(r, 0.18, 800, 2200, 2.2), 0.17, 0.7)
    mix_into(out, thump(200, 120, 0.1, 0.03), 0.14, 0.4)
    return out


def s_collectTarget(r):
    out = bell(note_freq("E6"), 0.4, 0.14)
    mix_into(out, bell(note_freq("B6"), 0.35, 0.12), 0.06, 0.8)
    return out


def s_gingerbreadExplode(r):
    out = []
    for k in range(5):
        mix_into(out, crunch_burst(r, 0.1, r.uniform(900, 2000), 1.2, r.uniform(0.015, 0.035)), k * 0.03, 0.8)
    mix_into(out, thump(180, 90, 0.2, 0.05), 0, 0.5)
    mix_into(out, arpeggio(["G5", "E5"], 0.08, 0.3, bell, decay=0.1), 0.12, 0.35)
    return out


def s_gingerbread(r):
    out = []
    for k, nm in enumerate(("C5", "G5")):
        f = note_freq(nm)
        n = int(0.14 * RATE)
        # a soft square: odd harmonics only, with a little pitch drop at the start
        ph = 0.0
        v = []
        for i in range(n):
            ph += f * (1 + 0.06 * math.exp(-i / RATE / 0.02)) / RATE
            v.append(sum(math.sin(TAU * h * ph) / h for h in (1, 3, 5, 7)))
        mix_into(out, tail(apply(v, env_exp(n, 0.05, 0.003))), k * 0.12, 0.5)
    return out


def s_collectibleExplode(r):
    out = arpeggio(["C6", "E6", "G6", "C7"], 0.06, 0.35, bell, decay=0.12)
    mix_into(out, sparkle(r, 0.5, 5, 4000, 7000, 0.25), 0.1)
    return out


def s_buttonClick(r):
    n = int(0.06 * RATE)
    v = apply(osc(lambda t: 1500 - 6000 * t, 0.06, "sine"), env_exp(n, 0.012, 0.0005))
    mix_into(v, crunch_burst(r, 0.015, 4000, 2.0, 0.002), 0, 0.3)
    return v


def chord(names, sec, voice=soft_lead, gain=1.0, **kw):
    out = silence(sec)
    for nm in names:
        mix_into(out, voice(note_freq(nm), sec, **kw), 0, gain / len(names))
    return out


def s_UIPopupTarget(r):
    out = arpeggio(["G4", "C5", "E5"], 0.1, 0.6, bell, decay=0.25)
    mix_into(out, chord(["C5", "E5", "G5"], 0.8, soft_lead), 0.3, 0.5)
    return out


def s_UIPopupCompleted(r):
    out = arpeggio(["C5", "E5", "G5", "C6"], 0.11, 0.6, bell, decay=0.25)
    mix_into(out, chord(["C5", "E5", "G5", "C6"], 0.9, brass), 0.45, 0.7)
    mix_into(out, sparkle(r, 1.0, 8, 3000, 6500, 0.2), 0.45)
    return out


def s_UIPopupWin(r):
    out = []
    for k, nm in enumerate(["G4", "C5", "E5", "G5"]):
        mix_into(out, brass(note_freq(nm), 0.16), k * 0.13, 0.6)
    mix_into(out, chord(["C5", "E5", "G5", "C6"], 1.3, brass), 0.55, 0.9)
    mix_into(out, chord(["C4", "G4"], 1.3, soft_lead), 0.55, 0.4)
    mix_into(out, arpeggio(["C6", "E6", "G6", "C7"], 0.07, 0.5, bell, decay=0.2), 0.55, 0.35)
    mix_into(out, sparkle(r, 1.3, 12, 3000, 7000, 0.2), 0.6)
    return out


def s_UIPopupLose(r):
    out = []
    for k, (nm, d) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.8))):
        mix_into(out, brass(note_freq(nm), d, vib=0.012 if k == 3 else 0.005), k * 0.32, 0.7)
    return out


def s_UIPopupLevelSkipped(r):
    out = scale(whoosh(r, 0.3, 500, 3000, 2.0), 0.7)
    mix_into(out, arpeggio(["E5", "A5"], 0.12, 0.45, bell, decay=0.18), 0.2, 0.7)
    return out


def s_UIPopupNoMatches(r):
    out = []
    mix_into(out, soft_lead(note_freq("E5"), 0.22), 0, 0.6)
    mix_into(out, soft_lead(note_freq("C5"), 0.4), 0.24, 0.6)
    # the board being shuffled
    for k in range(5):
        mix_into(out, whoosh(r, 0.12, 1200, 2600, 2.0), 0.55 + k * 0.07, 0.25)
    return out


def s_coinPay(r):
    out = []
    for k, f in enumerate((2637, 2349, 1976)):
        mix_into(out, bell(f, 0.3, 0.09, 0.8), k * 0.07, 0.6)
    for k in range(3):
        mix_into(out, highpass(crunch_burst(r, 0.05, 6000, 2.0, 0.008), 3000), k * 0.07, 0.3)
    return out


def s_coinAdd(r):
    out = bell(note_freq("B5"), 0.12, 0.05)
    mix_into(out, bell(note_freq("E6"), 0.4, 0.16), 0.08, 1.0)
    return out


def s_singleBooster(r):
    out = thump(150, 70, 0.3, 0.07)
    knock = bandpass(noise(0.15, r), 850, 6.0)
    mix_into(out, apply(knock, env_exp(len(knock), 0.03, 0.001)), 0, 1.4)
    for k in range(3):
        mix_into(out, crunch_burst(r, 0.08, r.uniform(1500, 2800), 1.2, 0.02), 0.04 + k * 0.03, 0.5)
    return out


def s_rowBooster(r):
    sec = 0.6
    out = scale(whoosh(r, sec, 700, 4500, 2.0), 0.9)
    n = int(sec * RATE)
    z = apply(lowpass(osc(lambda t: 400 + 1800 * t / sec, sec, "square"), 3000), env_adsr(n, 0.02, 0.1, 0.5, 0.25))
    mix_into(out, z, 0, 0.2)
    return out


def s_columnBooster(r):
    sec = 0.6
    out = scale(whoosh(r, sec, 4500, 700, 2.0), 0.9)
    n = int(sec * RATE)
    z = apply(lowpass(osc(lambda t: 2200 - 1800 * t / sec, sec, "square"), 3000), env_adsr(n, 0.02, 0.1, 0.5, 0.25))
    mix_into(out, z, 0, 0.2)
    return out


def s_rainbowBooster(r):
    out = arpeggio(["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"], 0.05, 0.45, bell, decay=0.18)
    mix_into(out, scale(whoosh(r, 0.9, 400, 5000, 2.0), 0.4))
    mix_into(out, sparkle(r, 1.0, 14, 3000, 7500, 0.3), 0.1)
    return out


def s_ovenBooster(r):
    sec = 1.1
    n = int(sec * RATE)
    roar = lowpass(lowpass(noise(sec, r), 700), 500)
    env = [math.sin(math.pi * min(1.0, i / (0.75 * RATE))) ** 2 if i < 0.75 * RATE else 0.0 for i in range(n)]
    out = scale(apply(roar, env), 3.5)
    mix_into(out, bell(note_freq("A6"), 0.45, 0.12, 0.5), 0.62, 0.6)  # the oven timer
    mix_into(out, bell(note_freq("A6"), 0.4, 0.1, 0.5), 0.78, 0.45)
    return out


def s_great(r):
    return arpeggio(["E5", "A5"], 0.1, 0.5, bell, decay=0.2)


def s_excellent(r):
    out = arpeggio(["D5", "F#5", "A5"], 0.09, 0.55, bell, decay=0.22)
    mix_into(out, chord(["D5", "A5"], 0.4, soft_lead), 0.2, 0.35)
    return out


def s_amazing(r):
    out = arpeggio(["C5", "E5", "G5", "C6"], 0.08, 0.6, bell, decay=0.24)
    mix_into(out, chord(["C5", "E5", "G5"], 0.6, brass), 0.3, 0.5)
    mix_into(out, sparkle(r, 0.8, 10, 3500, 7000, 0.3), 0.3)
    return out


def star(r, nm):
    out = bell(note_freq(nm), 0.6, 0.22)
    mix_into(out, bell(note_freq(nm) * 2, 0.4, 0.12, 0.5), 0.03, 0.35)
    mix_into(out, sparkle(r, 0.5, 5, 4000, 7500, 0.25), 0.05)
    mix_into(out, thump(300, 150, 0.1, 0.03), 0, 0.25)
    return out


def s_star1(r):
    return star(r, "G5")


def s_star2(r):
    return star(r, "B5")


def s_star3(r):
    return star(r, "D6")


def s_kisses(r):
    out = []
    for k in range(2):
        sec = 0.16
        n = int(sec * RATE)
        smack = bandpass(noise(sec, r), lambda t: 1800 - 4000 * t, 5.0)
        smack = apply(smack, env_exp(n, 0.025, 0.001))
        mwah = apply(osc(lambda t: 500 + 300 * t, sec, "tri"), env_adsr(n, 0.02, 0.05, 0.4, 0.08))
        mwah = lowpass(mwah, 1500)
        mix_into(out, smack, k * 0.22, 1.2)
        mix_into(out, mwah, k * 0.22 + 0.01, 0.3)
    return out


def s_bloodSplash(r):
    # a jammy splat
    sec = 0.5
    n = int(sec * RATE)
    splat = lowpass(noise(sec, r), lambda t: 3000 * math.exp(-t / 0.06) + 250)
    out = scale(apply(splat, env_exp(n, 0.08, 0.001)), 2.5)
    squelch = apply(osc(lambda t: 320 * math.exp(-t / 0.15) + 60, sec, "sine"), env_exp(n, 0.1, 0.003))
    mix_into(out, squelch, 0, 0.5)
    for k in range(4):
        mix_into(out, crunch_burst(r, 0.05, r.uniform(600, 1400), 2.0, 0.01), 0.08 + k * r.uniform(0.04, 0.08), 0.3)
    return out


def s_clapping(r):
    out = []
    t = 0.0
    while t < 1.0:
        mix_into(out, clap(r), t, r.uniform(0.6, 1.0))
        t += r.uniform(0.09, 0.16)
    mix_into(out, silence(0.15), t)
    return out


def s_fireworks(r):
    out = []
    sec = 0.6
    n = int(sec * RATE)
    whistle = apply(osc(lambda t: 900 + 1800 * t / sec, sec, "sine", vibrato=0.01, vib_rate=18),
                    env_adsr(n, 0.05, 0.1, 0.5, 0.1))
    mix_into(out, whistle, 0, 0.25)
    mix_into(out, s_bombExplode(r), 0.6, 0.6)
    for k in range(40):
        mix_into(out, crunch_burst(r, 0.03, r.uniform(2500, 6000), 1.5, 0.004), 0.7 + r.uniform(0, 0.9),
                 r.uniform(0.2, 0.5))
    mix_into(out, sparkle(r, 1.0, 14, 3000, 7000, 0.2), 0.65)
    return out


def s_croudClapping(r):
    sec = 2.0
    out = silence(sec + 0.2)
    for k in range(160):
        t = r.uniform(0, sec)
        g = min(1.0, t / 0.3) * min(1.0, (sec - t) / 0.6)
        mix_into(out, clap(r), t, g * r.uniform(0.3, 0.7))
    return out


def s_handClapping(r):
    out = []
    for k, t in enumerate((0.0, 0.3, 0.6)):
        mix_into(out, clap(r), t, 1.0 if k < 2 else 1.1)
    mix_into(out, silence(0.2), 0.8)
    return out


def s_loseGame(r):
    out = []
    for k, (nm, d) in enumerate((("D4", 0.35), ("C#4", 0.35), ("C4", 0.35), ("B3", 0.95))):
        v = brass(note_freq(nm), d, vib=0.02 if k == 3 else 0.008)
        mix_into(out, v, k * 0.36, 0.8)
    return out


def s_coinCollect(r):
    out = []
    for k, nm in enumerate(("E6", "G6", "B6")):
        mix_into(out, bell(note_freq(nm), 0.3, 0.08, 0.7), k * 0.09, 0.7)
    mix_into(out, sparkle(r, 0.4, 4, 5000, 8000, 0.2), 0.15)
    return out


def s_chestOpen(r):
    sec = 0.6
    n = int(sec * RATE)
    creak = bandpass(osc(lambda t: 90 + 40 * math.sin(TAU * 3 * t) + 60 * t, sec, "saw"), 900, 3.0)
    creak = apply(creak, env_adsr(n, 0.05, 0.1, 0.7, 0.15))
    out = scale(creak, 2.0)
    mix_into(out, arpeggio(["C6", "E6", "G6", "C7", "E7"], 0.06, 0.6, bell, decay=0.2), 0.5, 0.6)
    mix_into(out, sparkle(r, 0.8, 10, 3500, 7500, 0.25), 0.55)
    return out


def s_wheelSpin(r):
    out = []
    t = 0.0
    gap = 0.045
    while t < 1.15:
        tick = apply(bandpass(noise(0.03, r), 2400, 4.0), env_exp(int(0.03 * RATE), 0.006, 0.0005))
        mix_into(out, tick, t, 1.2)
        t += gap
    mix_into(out, whoosh(r, 1.2, 600, 900, 1.5), 0, 0.15)
    return out


def s_wheelStop(r):
    out = []
    for k, gap in enumerate((0.0, 0.09, 0.2)):
        tick = apply(bandpass(noise(0.03, r), 2400, 4.0), env_exp(int(0.03 * RATE), 0.006, 0.0005))
        mix_into(out, tick, gap, 1.0)
    mix_into(out, thump(200, 100, 0.15, 0.04), 0.32, 0.6)
    mix_into(out, bell(note_freq("G6"), 0.5, 0.16), 0.34, 0.6)
    return out


CLIPS = [
    "cookieCrush", "bomb", "bombExplode", "colRowBreaker", "colRowBreakerExplode", "rainbow", "rainbowExplode",
    "drop", "iceExplode", "cageExplode", "marshmallowExplode", "chocolateExplode", "rockCandyExplode", "swap",
    "swapBack", "collectTarget", "gingerbreadExplode", "gingerbread", "collectibleExplode", "buttonClick",
    "UIPopupTarget", "UIPopupCompleted", "UIPopupWin", "UIPopupLose", "UIPopupLevelSkipped", "UIPopupNoMatches",
    "coinPay", "coinAdd", "singleBooster", "rowBooster", "columnBooster", "rainbowBooster", "ovenBooster", "amazing",
    "excellent", "great", "star1", "star2", "star3", "kisses", "bloodSplash", "clapping", "fireworks",
    "croudClapping", "handClapping", "loseGame", "coinCollect", "chestOpen", "wheelSpin", "wheelStop",
]

# loudness of each clip relative to full scale
LEVEL = {"drop": 0.55, "buttonClick": 0.6, "swap": 0.6, "swapBack": 0.6, "wheelSpin": 0.6, "cookieCrush": 0.75,
         "croudClapping": 0.7}


# ---------------------------------------------------------------- music
def music():
    """A gentle 16-bar loop in F major at 112 bpm: bass, plucked chords,
    a bell melody and soft percussion. Note tails wrap around to the start so
    the loop joins without a click."""
    r = random.Random(2024)
    bpm = 112.0
    beat = 60.0 / bpm
    bars = 16
    total = bars * 4 * beat
    buf = [0.0] * int(total * RATE)
    prog = [("F3", ["F4", "A4", "C5"]), ("D3", ["D4", "F4", "A4"]), ("Bb2", ["Bb3", "D4", "F4"]),
            ("C3", ["C4", "E4", "G4"])]
    scale_notes = ["F4", "G4", "A4", "C5", "D5", "F5", "G5", "A5"]
    # melody phrases: A A' B A over 16 bars, 8 eighth notes per bar (None = rest)
    def phrase(seed, start):
        rr = random.Random(seed)
        idx = start
        notes = []
        for k in range(32):
            if k % 8 in (3, 7) and rr.random() < 0.6:
                notes.append(None)
                continue
            idx += rr.choice((-2, -1, -1, 0, 1, 1, 2))
            if idx < 0:
                idx = 1
            if idx > len(scale_notes) - 1:
                idx = len(scale_notes) - 3  # bounce off the top instead of sitting on it
            notes.append(scale_notes[idx])
        notes[-1] = None
        notes[-2] = "F5" if start > 3 else "C5"
        return notes
    A = phrase(7, 3)
    B = phrase(11, 5)
    A2 = list(A)
    A2[-2] = "A4"
    melody = A + A2 + B + A
    for bar in range(bars):
        root, ch = prog[bar % 4]
        t0 = bar * 4 * beat
        # bass: root on 1, fifth-ish on 3
        mix_wrap(buf, pluck(note_freq(root), beat * 1.8, 0.5), t0, 0.55)
        mix_wrap(buf, pluck(note_freq(root) * 1.5, beat * 1.8, 0.45), t0 + 2 * beat, 0.4)
        # chords on the off-beats
        for k in range(4):
            for nm in ch:
                mix_wrap(buf, pluck(note_freq(nm), beat * 0.9, 0.16), t0 + (k + 0.5) * beat, 0.12)
        # percussion: soft kick on 1 and 3, shaker on eighths
        for k in (0, 2):
            mix_wrap(buf, thump(120, 55, 0.25, 0.07), t0 + k * beat, 0.35)
        for k in range(8):
            sh = apply(highpass(noise(0.05, r), 5000), env_exp(int(0.05 * RATE), 0.012, 0.002))
            mix_wrap(buf, sh, t0 + k * beat / 2, 0.08 if k % 2 else 0.05)
        # melody
        for k in range(8):
            nm = melody[bar * 8 + k]
            if nm:
                mix_wrap(buf, bell(note_freq(nm), beat * 1.4, 0.32, 0.6), t0 + k * beat / 2, 0.3)
    return normalise(buf, 0.7)


# ---------------------------------------------------------------- output
def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in buf))


def make_clip(name):
    fn = globals()["s_" + name]
    rnd = random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))
    buf = fn(rnd)
    buf = normalise(buf, LEVEL.get(name, 0.85))
    buf = fade_edges(buf)
    path = os.path.join(OUT, name + ".wav")
    write_wav(path, buf)
    return path, len(buf) / RATE


def sox_writes_ogg():
    sox = shutil.which("sox")
    if not sox:
        return None
    try:
        help_text = subprocess.run([sox, "-h"], capture_output=True, text=True).stdout
    except OSError:
        return None
    formats = ""
    for line in help_text.splitlines():
        if line.startswith("AUDIO FILE FORMATS"):
            formats = line
    return sox if " ogg" in formats or " vorbis" in formats else None


def make_music():
    buf = music()
    sox = sox_writes_ogg()
    if sox:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "music.wav")
            write_wav(wav, buf)
            ogg = os.path.join(OUT, "music.ogg")
            subprocess.run([sox, wav, "-C", "3", ogg], check=True)
        old = os.path.join(OUT, "music.wav")
        if os.path.exists(old):
            os.remove(old)
        return ogg, len(buf) / RATE
    wav = os.path.join(OUT, "music.wav")
    write_wav(wav, buf)
    return wav, len(buf) / RATE


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    names = argv or CLIPS + ["music"]
    for name in names:
        if name == "music":
            path, sec = make_music()
        elif name in CLIPS:
            path, sec = make_clip(name)
        else:
            print("unknown clip: " + name, file=sys.stderr)
            return 1
        print("%-24s %5.2f s  %7d bytes" % (os.path.basename(path), sec, os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
