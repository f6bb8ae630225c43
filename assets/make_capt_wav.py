#!/usr/bin/env python3
"""Writes capt.wav, the capture sound: a short two-part shutter click.

    python3 make_capt_wav.py [OUT]      (default: capt.wav beside this script)

Standard library only and no randomness from outside: the noise comes from a
fixed-seed generator, so the same bytes come out on every run.
16-bit PCM, mono, 22050 Hz, about 0.25 s, peak at -3 dBFS.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
LENGTH = 0.25        # seconds
PEAK_DBFS = -3.0
FADE_IN = 0.002      # seconds; the start rises from silence
FADE_OUT = 0.030     # and the end falls back to it


class Lcg:
    """A 32-bit linear congruential generator with the classic constants: plain and reproducible."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        """A number in [-1, 1)."""
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def burst(n, start, decay, centre, q, tone, tone_level, noise):
    """Noise through a resonant band-pass (centre Hz, quality q) with a faint tone at `tone` Hz,
    struck at `start` s and dying away with time constant `decay` s: a dry mechanical tick."""
    out = [0.0] * n
    # Band-pass biquad with 0 dB peak gain (the audio-EQ cookbook form).
    w0 = 2 * math.pi * centre / RATE
    alpha = math.sin(w0) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w0) / a0, (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    first = int(start * RATE)
    for i in range(first, n):
        t = (i - first) / RATE
        env = math.exp(-t / decay)
        if env < 1e-4:
            break
        x = noise.next()
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = env * (y + tone_level * math.sin(2 * math.pi * tone * t))
    return out


def synthesise():
    n = int(LENGTH * RATE)
    noise = Lcg(0x5EED)
    # The opening blade: bright and very short; the closing one 70 ms later, lower and longer.
    first = burst(n, 0.000, 0.008, 3200, 2.5, 2100, 0.15, noise)
    second = burst(n, 0.070, 0.016, 1700, 2.0, 1150, 0.20, noise)
    mix = [a + 0.8 * b for a, b in zip(first, second)]

    # No offset: a DC blocker, so the sound ends at rest instead of on a step.
    blocked, x1, y1 = [], 0.0, 0.0
    for x in mix:
        y1 = x - x1 + 0.995 * y1
        x1 = x
        blocked.append(y1)

    fade_in, fade_out = int(FADE_IN * RATE), int(FADE_OUT * RATE)
    for i in range(n):
        gain = 1.0
        if i < fade_in:
            gain = i / fade_in
        if i >= n - fade_out:
            gain = min(gain, (n - 1 - i) / fade_out)
        blocked[i] *= gain

    peak = max(abs(v) for v in blocked)
    scale = 32767 * 10 ** (PEAK_DBFS / 20) / peak
    return [int(round(v * scale)) for v in blocked]


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent / "capt.wav"
    write(out, synthesise())


if __name__ == "__main__":
    main()
