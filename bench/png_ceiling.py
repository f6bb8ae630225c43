"""How small zlib can make the benchmark's pictures at all, whatever the encoder's speed.

Reads the pictures that bench/run_png_bench.sh keeps in build/png-bench (WIC's files, decoded
here, hold exactly the pixels both encoders were given) and compresses each as 8-bit RGB rows
with zlib, filtered in several ways:

  paeth        Paeth on every row (what TransG32.dll does, bar repeated rows)
  trial        each row's filter chosen by compressing it all five ways after the rows before
               it and keeping the smallest: the best a per-row choice can reach, at five
               compressions a row
  ... L9       the same at zlib's highest level

and prints each size against WIC's, with the medians. No palette applies: every picture has
more than 256 colours.

    /usr/bin/python3 bench/png_ceiling.py [PICTURES]   (after bench/run_png_bench.sh)

PICTURES: only the first that many pictures (all by default).
"""
import multiprocessing
import statistics
import sys
import zlib
from pathlib import Path

from PIL import Image

KEPT = Path(__file__).resolve().parent.parent / "build" / "png-bench" / "out"
BPP = 3


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, above, kind):
    """The row with PNG filter kind (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth), type byte first."""
    left = bytes(BPP) + row[:-BPP]
    upper_left = bytes(BPP) + above[:-BPP]
    if kind == 0:
        out = row
    elif kind == 1:
        out = bytes((x - a) & 0xFF for x, a in zip(row, left))
    elif kind == 2:
        out = bytes((x - b) & 0xFF for x, b in zip(row, above))
    elif kind == 3:
        out = bytes((x - ((a + b) >> 1)) & 0xFF for x, a, b in zip(row, left, above))
    else:
        out = bytes((x - paeth(a, b, c)) & 0xFF
                    for x, a, b, c in zip(row, left, above, upper_left))
    return bytes([kind]) + out


def compressed_size(data, level):
    z = zlib.compressobj(level, zlib.DEFLATED, 15, 9)
    return len(z.compress(data) + z.flush())


def by_trial(candidates, level):
    z = zlib.compressobj(level, zlib.DEFLATED, 15, 9)
    chosen = []
    for row in candidates:
        def cost(data):
            trial = z.copy()
            return len(trial.compress(data) + trial.flush(zlib.Z_SYNC_FLUSH))
        best = min(row, key=cost)
        z.compress(best)
        chosen.append(best)
    return b"".join(chosen)


def measure(path):
    picture = Image.open(path).convert("RGB")
    width, height = picture.size
    data = picture.tobytes()
    stride = width * BPP
    rows = [data[y * stride:(y + 1) * stride] for y in range(height)]
    candidates = [[filtered(rows[y], rows[y - 1] if y else bytes(stride), kind)
                   for kind in range(5)] for y in range(height)]
    paeth_rows = b"".join(row[4] for row in candidates)
    sizes = {"paeth L6": compressed_size(paeth_rows, 6),
             "trial L6": compressed_size(by_trial(candidates, 6), 6),
             "paeth L9": compressed_size(paeth_rows, 9),
             "trial L9": compressed_size(by_trial(candidates, 9), 9)}
    colours = len(set(picture.getdata()))
    return path.name.removesuffix(".wic.png"), f"{width}x{height}", colours, path.stat().st_size, sizes


def main():
    files = sorted(KEPT.glob("*.wic.png"))
    if len(sys.argv) > 1:
        files = files[:int(sys.argv[1])]
    if not files:
        sys.exit(f"no pictures in {KEPT}: run bench/run_png_bench.sh first")
    with multiprocessing.Pool() as pool:
        results = pool.map(measure, files)
    columns = list(results[0][4])
    print("zlib's sizes against WIC's (x WIC), 8-bit RGB, memory level 9")
    print(f"| {'picture':<19} | {'size':<9} | colours | WIC bytes | "
          + " | ".join(f"{c:<8}" for c in columns) + " |")
    print("|" + "|".join("-" * (w + 2) for w in [19, 9, 7, 9] + [8] * len(columns)) + "|")
    ratios = {c: [] for c in columns}
    for name, size, colours, wic, sizes in results:
        cells = []
        for c in columns:
            ratios[c].append(sizes[c] / wic)
            cells.append(f"{sizes[c] / wic:<8.3f}")
        print(f"| {name:<19} | {size:<9} | {colours:<7} | {wic:<9} | " + " | ".join(cells) + " |")
    print("medians: " + ", ".join(f"{c} {statistics.median(ratios[c]):.3f}" for c in columns))


if __name__ == "__main__":
    main()
