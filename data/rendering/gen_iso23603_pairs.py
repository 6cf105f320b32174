#!/usr/bin/env python3
"""Constructs the metameric sample pairs of the visible-range metamerism index.

Only a few values of the pair spectra are known: every 50 nm, each sample's
sum over the 71 wavelengths of 380-730 nm, three long-wavelength ends, the
value range and the match property (see iso23603_anchors.csv). This script
builds a full 5 nm table that meets every one of them, deterministically:

1. Each curve is the minimum-curvature curve (least sum of squared second
   differences) through its known values and its sum.
2. A metameric sample gets three more linear equations: its X, Y, Z under the
   daylight of its set (CIE 1964 10 degree observer, the six-significant-digit
   table) equal those of its reference sample.
3. Values are rounded to three decimals; the sum is restored and the match
   repaired by +-0.001 steps at wavelengths that carry no known value.
4. A pair whose difference under one of the other three daylights falls
   outside 0.3-2.6 Delta E*ab gets one more set of equations under that
   daylight, which pulls its colour there to the nearest point of the band.

The result is a stand-in that meets the checks, not the standard's own data.

Usage: data/rendering/gen_iso23603_pairs.py <shared data folder> [<output .cpp>]
"""
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SETS = ["D50", "D55", "D65", "D75"]
# Correlated colour temperatures of the CIE daylight illuminants.
SET_CCT = {"D50": 5003.0, "D55": 5503.0, "D65": 6504.0, "D75": 7504.0}
ANCHOR_NM = [380, 430, 480, 530, 580, 630, 680, 730]
TAILS = {
    ("D65", 3): [0.263, 0.270, 0.270, 0.271, 0.271, 0.271, 0.272],
    ("D65", 2): [0.084, 0.083, 0.082, 0.082, 0.082, 0.082, 0.081],
    ("D75", 3): [0.261, 0.278, 0.299, 0.318, 0.362, 0.383, 0.406],
}
LOW, HIGH = 8, 880  # thousandths
BAND = (0.3, 2.6)
N = 71


def read_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def load_cmf10(folder):
    _, rows = read_csv(os.path.join(folder, "cie1964_10deg_cmf_5nm_6sig.csv"))
    rows = [r for r in rows if 380 <= int(r[0]) <= 730]
    assert len(rows) == N
    return [[float(r[c]) for r in rows] for c in (1, 2, 3)]


def load_daylight_basis(folder):
    _, rows = read_csv(os.path.join(folder, "cie_daylight_components_10nm.csv"))
    rows = [r for r in rows if 380 <= int(r[0]) <= 730]
    assert len(rows) == 36
    return [[float(r[c]) for r in rows] for c in (1, 2, 3)]


def daylight_10nm(basis, T):
    if T <= 7000:
        x = -4.607e9 / T**3 + 2.9678e6 / T**2 + 99.11 / T + 0.244063
    else:
        x = -2.0064e9 / T**3 + 1.9018e6 / T**2 + 247.48 / T + 0.23704
    y = -3.0 * x * x + 2.87 * x - 0.275
    m = 0.0241 + 0.2562 * x - 0.7341 * y
    m1 = (-1.3515 - 1.7703 * x + 5.9114 * y) / m
    m2 = (0.03 - 31.4424 * x + 30.0717 * y) / m
    s0, s1, s2 = basis
    return [s0[j] + m1 * s1[j] + m2 * s2[j] for j in range(36)]


def lagrange_5nm(v):
    """10 nm to 5 nm as the metamerism index resamples by default."""
    out = [0.0] * N
    for j in range(36):
        out[2 * j] = v[j]
    out[1] = 0.375 * v[0] + 0.75 * v[1] - 0.125 * v[2]
    for j in range(1, 34):
        out[2 * j + 1] = -0.0625 * v[j - 1] + 0.5625 * v[j] + 0.5625 * v[j + 1] - 0.0625 * v[j + 2]
    out[69] = 0.375 * v[35] + 0.75 * v[34] - 0.125 * v[33]
    return out


class Light:
    """Weights S(i) cmf(i) of one daylight, scaled so the white has Y = 100."""

    def __init__(self, spectrum, cmf):
        k = 100.0 / sum(spectrum[i] * cmf[1][i] for i in range(N))
        self.w = [[k * spectrum[i] * cmf[c][i] for i in range(N)] for c in range(3)]
        self.white = [sum(self.w[c]) for c in range(3)]

    def xyz(self, r):
        return [sum(self.w[c][i] * r[i] for i in range(N)) for c in range(3)]

    def lab(self, xyz):
        def f(t):
            return t ** (1.0 / 3.0) if t > 216.0 / 24389.0 else (24389.0 / 27.0 * t + 16.0) / 116.0
        fx, fy, fz = (f(xyz[c] / self.white[c]) for c in range(3))
        return [116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)]

    def delta_e(self, r1, r2):
        a, b = self.lab(self.xyz(r1)), self.lab(self.xyz(r2))
        return math.sqrt(sum((a[c] - b[c]) ** 2 for c in range(3)))


def solve(a, b):
    """Gaussian elimination with partial pivoting."""
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        if abs(m[piv][col]) < 1e-300:
            sys.exit("singular system")
        m[col], m[piv] = m[piv], m[col]
        for r in range(col + 1, n):
            f = m[r][col] / m[col][col]
            if f != 0.0:
                row, prow = m[r], m[col]
                for c in range(col, n + 1):
                    row[c] -= f * prow[c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        s = m[r][n] - sum(m[r][c] * x[c] for c in range(r + 1, n))
        x[r] = s / m[r][r]
    return x


def min_curvature(equations):
    """Curve of 71 values with the least squared second differences that meets
    every equation (coefficients, right-hand side)."""
    h = [[0.0] * N for _ in range(N)]
    for i in range(1, N - 1):
        d = {i - 1: 1.0, i: -2.0, i + 1: 1.0}
        for p, cp in d.items():
            for q, cq in d.items():
                h[p][q] += 2.0 * cp * cq
    m = len(equations)
    size = N + m
    a = [[0.0] * size for _ in range(size)]
    rhs = [0.0] * size
    for p in range(N):
        for q in range(N):
            a[p][q] = h[p][q]
    for e, (coef, value) in enumerate(equations):
        for i in range(N):
            a[N + e][i] = coef[i]
            a[i][N + e] = coef[i]
        rhs[N + e] = value
    return solve(a, rhs)[:N]


def unit(i):
    c = [0.0] * N
    c[i] = 1.0
    return c


def fixed_values(row, tails):
    fixed = {}
    for k, nm in enumerate(ANCHOR_NM):
        fixed[(nm - 380) // 5] = round(float(row[2 + k]) * 1000)
    if tails:
        for k, v in enumerate(tails):
            fixed[64 + k] = round(v * 1000)
    return fixed


def base_equations(fixed, total):
    eqs = [(unit(i), v / 1000.0) for i, v in sorted(fixed.items())]
    eqs.append(([1.0] * N, total / 1000.0))
    return eqs


def round_and_fix_sum(curve, fixed, total):
    vals = [fixed[i] if i in fixed else round(curve[i] * 1000) for i in range(N)]
    vals = [min(HIGH, max(LOW, v)) if i not in fixed else v for i, v in enumerate(vals)]
    free = [i for i in range(N) if i not in fixed]
    diff = total - sum(vals)
    # Nudge the values whose rounding moved them furthest the other way.
    order = sorted(free, key=lambda i: (-(curve[i] * 1000 - vals[i]) * (1 if diff > 0 else -1), i))
    k = 0
    while diff != 0:
        i = order[k % len(order)]
        step = 1 if diff > 0 else -1
        if LOW <= vals[i] + step <= HIGH:
            vals[i] += step
            diff -= step
        k += 1
    return vals


def repair_match(vals, fixed, target, light):
    """+0.001 at one free wavelength and -0.001 at another, greedily, while the
    difference to the target under the light falls."""
    free = [i for i in range(N) if i not in fixed]
    lab_t = light.lab(light.xyz([t / 1000.0 for t in target]))
    xyz = light.xyz([x / 1000.0 for x in vals])

    def de(x):
        lab = light.lab(x)
        return math.sqrt(sum((lab[c] - lab_t[c]) ** 2 for c in range(3)))

    best = de(xyz)
    while True:
        choice = None
        for i in free:
            if vals[i] + 1 > HIGH:
                continue
            for k in free:
                if k == i or vals[k] - 1 < LOW:
                    continue
                x = [xyz[c] + (light.w[c][i] - light.w[c][k]) / 1000.0 for c in range(3)]
                d = de(x)
                if d < best - 1e-12:
                    best, choice = d, (i, k)
        if choice is None:
            return vals, best
        i, k = choice
        vals[i] += 1
        vals[k] -= 1
        xyz = [xyz[c] + (light.w[c][i] - light.w[c][k]) / 1000.0 for c in range(3)]


def band_equations(ref, light, curve_lab_target):
    """Equations X, Y, Z under `light` = those of the L*a*b* target."""
    lab = curve_lab_target
    fy = (lab[0] + 16.0) / 116.0
    fx = fy + lab[1] / 500.0
    fz = fy - lab[2] / 200.0

    def inv(f):
        return f**3 if f**3 > 216.0 / 24389.0 else (116.0 * f - 16.0) / (24389.0 / 27.0)

    xyz = [light.white[0] * inv(fx), 100.0 * inv(fy), light.white[2] * inv(fz)]
    return [(light.w[c][:], xyz[c]) for c in range(3)]


def build(folder):
    cmf = load_cmf10(folder)
    basis = load_daylight_basis(folder)
    lights = {s: Light(lagrange_5nm(daylight_10nm(basis, SET_CCT[s])), cmf) for s in SETS}
    _, rows = read_csv(os.path.join(HERE, "iso23603_anchors.csv"))
    table = {}
    report = []
    for row in rows:
        if row[0] != "reference":
            continue
        j = int(row[1])
        fixed = fixed_values(row, None)
        total = round(float(row[10]) * 1000)
        curve = min_curvature(base_equations(fixed, total))
        table[("reference", j)] = round_and_fix_sum(curve, fixed, total)
    for row in rows:
        if row[0] == "reference":
            continue
        name, j = row[0], int(row[1])
        tails = TAILS.get((name, j))
        fixed = fixed_values(row, tails)
        total = round(float(row[10]) * 1000)
        ref = table[("reference", j)]
        ref_r = [v / 1000.0 for v in ref]
        own = lights[name]
        eqs = base_equations(fixed, total)
        eqs += [(own.w[c][:], own.xyz(ref_r)[c]) for c in range(3)]
        for attempt in range(4):
            curve = min_curvature(eqs)
            vals = round_and_fix_sum(curve, fixed, total)
            vals, de_own = repair_match(vals, fixed, ref, own)
            r = [v / 1000.0 for v in vals]
            outside = []
            for other in SETS:
                if other == name:
                    continue
                d = lights[other].delta_e(ref_r, r)
                if not (BAND[0] + 0.02 <= d <= BAND[1] - 0.02):
                    outside.append((other, d))
            if not outside:
                break
            # Pull the colour under the first offending daylight to the band.
            other, d = outside[0]
            lo = lights[other]
            a = lo.lab(lo.xyz(ref_r))
            b = lo.lab(lo.xyz(r))
            goal = BAND[0] + 0.1 if d < BAND[0] + 0.02 else BAND[1] - 0.1
            if d > 0:
                t = [a[c] + (b[c] - a[c]) * goal / d for c in range(3)]
            else:
                t = [a[0], a[1] + goal, a[2]]
            eqs += band_equations(ref_r, lo, t)
        else:
            sys.exit(f"{name} sample {j}: no table within the band")
        table[(name, j)] = vals
        others = {o: lights[o].delta_e(ref_r, r) for o in SETS if o != name}
        report.append((name, j, de_own, others))
    return table, report


def fmt(v):
    s = f"{v / 1000.0:.3f}"
    return s


def write(table, out):
    lines = [
        "// Generated by data/rendering/gen_iso23603_pairs.py; do not edit by hand.",
        "// A constructed stand-in for the metameric pairs of the visible-range",
        "// metamerism index: it meets the known values, sums, long-wavelength ends,",
        "// value range and match property, but it is not the standard's own data.",
        '#include "colour/data/rendering_tables.h"',
        "",
        "namespace GlobalVariables::RenderingTables {",
        "",
    ]

    def block(vals, indent):
        body = []
        for k in range(0, N, 10):
            body.append(indent + ", ".join(fmt(v) for v in vals[k:k + 10]) + ",")
        return body

    lines.append("const std::array<Row71, 5> kIso23603Reference = {{")
    for j in range(1, 6):
        lines.append("    {{")
        lines += block(table[("reference", j)], "        ")
        lines.append("    }},")
    lines.append("}};")
    lines.append("")
    lines.append("const std::array<std::array<Row71, 5>, 4> kIso23603Metameric = {{")
    for s in SETS:
        lines.append(f"    {{{{  // {s}")
        for j in range(1, 6):
            lines.append("        {{")
            lines += block(table[(s, j)], "            ")
            lines.append("        }},")
        lines.append("    }},")
    lines.append("}};")
    lines.append("")
    lines.append("}  // namespace GlobalVariables::RenderingTables")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        HERE, "..", "..", "colour", "data", "iso23603_pairs.cpp")
    table, report = build(folder)
    for name, j, de_own, others in report:
        o = ", ".join(f"{k} {v:.3f}" for k, v in others.items())
        print(f"{name} pair {j}: own {de_own:.4f}; {o}")
    write(table, out)


if __name__ == "__main__":
    main()
