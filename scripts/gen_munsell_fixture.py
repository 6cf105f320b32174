#!/usr/bin/env python3
"""Builds the Munsell test table tests/fixtures/munsell_hvc_fixture.csv.

Rows have the columns of the colour-deck database's Munsell table: L, a, b
(CIELAB under Illuminant C, 2 degree observer), H1 (hue step), H2 (hue family
index, -1 neutral), V, C. They come from the Munsell renotation data (Y on
the magnesium-oxide scale, multiplied by 0.975), grouped by value level in
ascending order (the three extrapolated entries with y <= 0 are left
out); a neutral entry of each whole value 1-9 follows its level.

Usage: scripts/gen_munsell_fixture.py <renotation csv> [<output csv>]
"""
import csv
import os
import sys

XN, ZN = 98.039826, 118.1046698  # white of Illuminant C, 2 degree observer


def f(t):
    return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116


def lab(X, Y, Z):
    fx, fy, fz = f(X / XN), f(Y / 100), f(Z / ZN)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def value_to_y(v):
    return 1.1914 * v - 0.22533 * v**2 + 0.23352 * v**3 - 0.020484 * v**4 + 0.00081939 * v**5


def main():
    src = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "munsell_hvc_fixture.csv")
    with open(src, newline="") as fh:
        rows = list(csv.DictReader(fh))
    levels = sorted({float(r["value"]) for r in rows})
    with open(out, "w", newline="") as fh:
        w = csv.writer(fh, lineterminator="\n")
        w.writerow(["L", "a", "b", "H1", "H2", "V", "C"])
        for v in levels:
            for r in rows:
                if float(r["value"]) != v:
                    continue
                x, y, Y = float(r["x"]), float(r["y"]), float(r["Y"]) * 0.975
                if y <= 0:
                    continue  # three extrapolated entries with no defined XYZ
                X, Z = x * Y / y, (1 - x - y) * Y / y
                L, a, b = lab(X, Y, Z)
                w.writerow([f"{L:.6f}", f"{a:.6f}", f"{b:.6f}", r["hue_step"], r["hue_family_index"],
                            r["value"], r["chroma"]])
            if v == int(v) and 1 <= v <= 9:
                L = 116 * f(value_to_y(v) / 100) - 16
                w.writerow([f"{L:.6f}", "0", "0", "0", "-1", f"{int(v)}", "0"])


if __name__ == "__main__":
    main()
