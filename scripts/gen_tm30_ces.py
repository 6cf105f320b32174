#!/usr/bin/env python3
"""Generates colour/data/tm30_ces_5nm.cpp, the reflectance factors of the 99
colour evaluation samples of IES TM-30-15 and of IES TM-30-18 at 5 nm from 380
to 730 nm, and tests/colour/tm30_sources.inc, the CIE illuminants A and D65 at
5 nm for the evaluation tests.

The values are copied digit for digit from the CSV text, so every compiled
double is the nearest double of the tabulated decimal. Before anything is
written both tables are checked against the values, extremes, held ends,
differences and precision styles that the program relies on; a failed check
stops the script without writing.

Usage: scripts/gen_tm30_ces.py <shared data folder> [<repository root>]
"""
import csv
import os
import sys
from decimal import Decimal

WAVELENGTHS = list(range(380, 731, 5))
HELD = [1, 2, 7, 10, 14, 18, 19, 24, 26, 32, 34, 35, 41, 43, 44, 46, 47, 53, 54, 56, 57,
        59, 64, 66, 67, 71, 75, 76, 82, 83, 90, 97, 98, 99]
HELD_VALUES = {
    1: ("0.6359", "0.8926"), 2: ("0.2615", "0.7746"), 7: ("0.0583", "0.4645"),
    10: ("0.19983", "0.88291"), 14: ("0.3414", "0.4949"), 18: ("0.0731", "0.4012"),
    19: ("0.1202", "0.5144"), 24: ("0.2515", "0.8374"), 26: ("0.1688", "0.9088"),
    32: ("0.0429", "0.8526"), 34: ("0.043885", "0.27417"), 35: ("0.052449", "0.10364"),
    41: ("0.4098", "0.9041"), 43: ("0.0671", "0.3073"), 44: ("0.0439", "0.052"),
    46: ("0.1126", "0.2308"), 47: ("0.1446", "0.8115"), 53: ("0.0779", "0.0724"),
    54: ("0.4719", "0.6232"), 56: ("0.2315", "0.19647"), 57: ("0.1347", "0.0866"),
    59: ("0.4345", "0.5205"), 64: ("0.22326", "0.11115"), 66: ("0.1249", "0.0596"),
    67: ("0.147", "0.0678"), 71: ("0.0504", "0.1514"), 75: ("0.0509", "0.116"),
    76: ("0.2886", "0.1297"), 82: ("0.7365", "0.8814"), 83: ("0.5957", "0.7029"),
    90: ("0.2617", "0.2512"), 97: ("0.1766", "0.2728"), 98: ("0.3104", "0.82814"),
    99: ("0.2092", "0.6338"),
}
SIX_DECIMALS = [4, 36, 38, 77, 91, 92]
FOUR_AT_10NM = [1, 2, 7, 14, 18, 19, 24, 26, 32, 41, 43, 44, 46, 47, 53, 54, 57, 59, 66, 67,
                71, 75, 76, 82, 83, 90, 97, 99]
FIVE_AT_10NM = [5, 8, 31, 58, 64]

# TM-30-15 values at 380, 400, 450, 550, 650, 700 and 730 nm.
TELLING_15 = {
    1: "0.61947 0.6359 0.6301 0.5103 0.8657 0.8926 0.90164",
    3: "0.000008 0.011674 0.0541 0.041234 0.15003 0.20393 0.24651",
    25: "0.10281 0.068141 0.053036 0.41659 0.51194 0.51821 0.56322",
    50: "0.07883 0.093385 0.14052 0.23937 0.17109 0.16613 0.1444",
    57: "0.1347 0.1347 0.2238 0.3051 0.0613 0.0866 0.0866",
    75: "0.029193 0.0509 0.1587 0.0572 0.0426 0.116 0.16546",
    99: "0.16958 0.2092 0.1926 0.0827 0.6013 0.6338 0.63861",
}
TELLING_NM = [380, 400, 450, 550, 650, 700, 730]

# Whole TM-30-18 curves, 380 to 730 nm.
FULL_18 = {
    1: "0.6359 0.6359 0.6359 0.6359 0.6359 0.64015 0.6454 0.64888 0.6507 0.65147 0.6508 0.64823 "
       "0.644 0.63825 0.6301 0.61895 0.6063 0.59361 0.5802 0.56548 0.5515 0.54016 0.53 0.51942 "
       "0.5095 0.50163 0.4958 0.49171 0.4894 0.48884 0.4894 0.49068 0.4938 0.50011 0.5103 "
       "0.52488 0.5442 0.56832 0.5963 0.62679 0.6578 0.68743 0.7149 0.73974 0.7617 0.78072 "
       "0.7972 0.81156 0.8239 0.83427 0.8428 0.84971 0.8556 0.86098 0.8657 0.86955 0.8728 "
       "0.87578 0.8785 0.88094 0.8833 0.88579 0.8884 0.89091 0.8926 0.8926 0.8926 0.8926 "
       "0.8926 0.8926 0.8926",
    3: "0.000008 0.00663 0.016937 0.017729 0.011674 0.005109 0.003785 0.008737 0.018883 "
       "0.02972 0.041988 0.048964 0.054566 0.056742 0.0541 0.054871 0.059081 0.060752 "
       "0.062592 0.063044 0.060687 0.059669 0.059439 0.056008 0.053919 0.052021 0.048948 "
       "0.047624 0.046471 0.043976 0.041024 0.040464 0.041868 0.041972 0.041234 0.041849 "
       "0.043051 0.044837 0.044294 0.046315 0.049141 0.05151 0.053052 0.054632 0.058628 "
       "0.066035 0.074268 0.085163 0.097902 0.10928 0.12064 0.12749 0.13322 0.14094 0.15003 "
       "0.15656 0.16207 0.17095 0.18004 0.18664 0.18611 0.1865 0.19529 0.2021 0.20393 "
       "0.21328 0.21966 0.22617 0.23281 0.23959 0.24651",
    4: "0.47376 0.477931 0.464059 0.441016 0.421566 0.40559 0.389496 0.375665 0.365006 "
       "0.356108 0.349358 0.342 0.333824 0.324106 0.312822 0.298162 0.279821 0.260421 "
       "0.240781 0.222057 0.204617 0.188837 0.174885 0.163365 0.1556 0.151895 0.151434 "
       "0.15412 0.160363 0.17075 0.185858 0.205585 0.228918 0.254772 0.282721 0.312023 "
       "0.342003 0.371163 0.397823 0.421226 0.441361 0.457955 0.471052 0.481066 0.48842 "
       "0.493864 0.498244 0.50229 0.505666 0.508194 0.510089 0.511424 0.512617 0.514023 "
       "0.515219 0.515662 0.515266 0.514104 0.513222 0.513426 0.513368 0.513114 0.512615 "
       "0.512082 0.511913 0.51291 0.51485 0.516666 0.518488 0.52041 0.522282",
}


def fail(msg):
    sys.exit("check failed: " + msg)


def read_table(path, first_col, count):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    header, rows = rows[0], rows[1:]
    if [int(r[0]) for r in rows] != WAVELENGTHS:
        fail(f"{path}: wavelengths are not 380-730 nm at 5 nm")
    if first_col is not None and header[1:] != [f"{first_col}{k}" for k in range(1, count + 1)]:
        fail(f"{path}: columns are not {first_col}1..{first_col}{count}")
    # cols[s][w]: text of sample s + 1 at wavelength index w.
    return header, [[r[c].strip() for r in rows] for c in range(1, len(header))]


def decimals(t):
    return len(t.split(".")[1]) if "." in t else 0


def significant(t):
    digits = t.replace(".", "").lstrip("0")
    return len(digits)


def value(t):
    return Decimal(t)


def idx(nm):
    return (nm - 380) // 5


def check_common(name, cols, smallest, largest):
    for s, col in enumerate(cols):
        for w, t in enumerate(col):
            if "e" in t.lower() or not t.startswith("0."):
                fail(f"{name} CES{s + 1} {WAVELENGTHS[w]} nm: {t} is not a plain fraction")
            v = value(t)
            if not (0 < v < 1):
                fail(f"{name} CES{s + 1} {WAVELENGTHS[w]} nm: {t} not strictly between 0 and 1")
            if decimals(t) > 6:
                fail(f"{name} CES{s + 1}: {t} has more than six decimals")
    flat = [(value(t), w, s) for s, col in enumerate(cols) for w, t in enumerate(col)]
    lo, hi = min(flat), max(flat)
    if (str(lo[0]), lo[1], lo[2]) != smallest:
        fail(f"{name}: smallest entry is {lo}")
    if (str(hi[0]), hi[1], hi[2]) != largest:
        fail(f"{name}: largest entry is {hi}")
    if sum(1 for f in flat if f[0] == lo[0]) != 1 or sum(1 for f in flat if f[0] == hi[0]) != 1:
        fail(f"{name}: the extremes are not unique")


def check_tm3015(cols):
    check_common("TM-30-15", cols, ("0.000008", 0, 2), ("0.93663", 70, 81))
    for s, col in enumerate(cols):
        n = s + 1
        for t in col:
            if n in SIX_DECIMALS:
                continue
            if significant(t) > 5:
                fail(f"TM-30-15 CES{n}: {t} has more than five significant digits")
        if all(col[w] == col[4] for w in range(0, 4)):
            fail(f"TM-30-15 CES{n} holds its 400 nm value over 380-395 nm")
        if all(col[w] == col[64] for w in range(65, 71)):
            fail(f"TM-30-15 CES{n} holds its 700 nm value over 705-730 nm")
    for n, text in TELLING_15.items():
        got = [cols[n - 1][idx(nm)] for nm in TELLING_NM]
        if [value(v) for v in got] != [value(v) for v in text.split()]:
            fail(f"TM-30-15 CES{n} telling row {got}")
    c57 = cols[56]
    if [value(t) for t in c57[0:5]] != [value(t) for t in "0.1347 0.13497 0.1347 0.1337 0.1347".split()]:
        fail("TM-30-15 CES57 short end")
    if [value(t) for t in c57[64:71]] != [value(t) for t in
                                          "0.0866 0.090279 0.0866 0.085614 0.0866 0.086864 0.0866".split()]:
        fail("TM-30-15 CES57 long end")
    c3 = cols[2]
    if [value(t) for t in c3[0:8]] != [value(t) for t in
                                       "0.000008 0.00663 0.016937 0.017729 0.011674 0.005109 0.003785 0.008737".split()]:
        fail("TM-30-15 CES3 short end")


def check_tm3018(cols, cols15):
    check_common("TM-30-18", cols, ("0.000008", 0, 2), ("0.93639", 70, 4))
    for s, col in enumerate(cols):
        n = s + 1
        short_held = [col[w] == col[4] for w in range(0, 4)]
        long_held = [col[w] == col[64] for w in range(65, 71)]
        if n in HELD:
            if not (all(short_held) and all(long_held)):
                fail(f"TM-30-18 CES{n} is not held at both ends")
            if (col[4], col[64]) != HELD_VALUES[n]:
                fail(f"TM-30-18 CES{n} held values {col[4]}, {col[64]}")
        elif any(short_held) or any(long_held):
            fail(f"TM-30-18 CES{n} repeats a 400 or 700 nm value at its ends")
        for w, t in enumerate(col):
            at10 = w % 2 == 0
            if n in SIX_DECIMALS:
                ok = True
            elif at10 and n in FOUR_AT_10NM:
                ok = decimals(t) <= 4
            elif at10 and n in FIVE_AT_10NM:
                ok = decimals(t) <= 5
            else:
                ok = significant(t) <= 5
            if not ok:
                fail(f"TM-30-18 CES{n} {WAVELENGTHS[w]} nm: {t} breaks its precision style")
    differing = 0
    for s in range(99):
        for w in range(71):
            same = value(cols[s][w]) == value(cols15[s][w])
            in_held = (s + 1) in HELD and (w < 4 or w > 64)
            if not same:
                differing += 1
                if not in_held:
                    fail(f"TM-30-18 CES{s + 1} {WAVELENGTHS[w]} nm differs from TM-30-15")
            elif in_held and not ((s + 1) == 57 and WAVELENGTHS[w] in (380, 390, 710, 720, 730)):
                fail(f"TM-30-18 CES{s + 1} {WAVELENGTHS[w]} nm unexpectedly equals TM-30-15")
    if differing != 335:
        fail(f"{differing} entries differ between the tables, not 335")
    for n, text in FULL_18.items():
        if [value(v) for v in cols[n - 1]] != [value(v) for v in text.split()]:
            fail(f"TM-30-18 CES{n} full row")


def literal(t):
    float(t)
    return t if ("." in t or "e" in t.lower()) else t + ".0"


def table_block(name, cols, comment):
    out = [f"// {comment}", f"const CesTable {name} = {{{{"]
    for s, col in enumerate(cols):
        out.append(f"    {{{{  // CES{s + 1}")
        for k in range(0, len(col), 8):
            out.append("        " + ", ".join(literal(v) for v in col[k:k + 8]) + ",")
        out.append("    }},")
    out.append("}};")
    out.append("")
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    data = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    _, c15 = read_table(os.path.join(data, "ies_tm30_15_ces_5nm.csv"), "CES", 99)
    _, c18 = read_table(os.path.join(data, "ies_tm30_18_ces_5nm.csv"), "CES", 99)
    check_tm3015(c15)
    check_tm3018(c18, c15)
    header, ill = read_table(os.path.join(data, "cie_illuminants_A_D65_5nm.csv"), None, 0)
    if header[1:] != ["A", "D65"] or ill[0][0] != "9.7951" or ill[1][idx(460)] != "117.812":
        fail("illuminants A and D65")

    lines = [
        "// Generated by scripts/gen_tm30_ces.py from the public IES colour evaluation",
        "// sample tables; do not edit by hand.",
        '#include "colour/data/tm30_ces_tables.h"',
        "",
        "namespace GlobalVariables::Tm30Tables {",
        "",
    ]
    lines += table_block("kCes15", c15, "IES TM-30-15 colour evaluation samples CES1-CES99.")
    lines += table_block("kCes18", c18, "IES TM-30-18 colour evaluation samples CES1-CES99.")
    lines += ["}  // namespace GlobalVariables::Tm30Tables", ""]
    with open(os.path.join(root, "colour", "data", "tm30_ces_5nm.cpp"), "w") as f:
        f.write("\n".join(lines))

    inc = [
        "// Generated by scripts/gen_tm30_ces.py: the CIE illuminants A and D65 at",
        "// 5 nm, 380-730 nm, as tabulated (100 at 560 nm).",
    ]
    for name, col in zip(["kIlluminantA", "kIlluminantD65"], ill):
        inc.append(f"inline const std::array<double, 71> {name} = {{{{")
        for k in range(0, len(col), 8):
            inc.append("    " + ", ".join(literal(v) for v in col[k:k + 8]) + ",")
        inc.append("}};")
    inc.append("")
    with open(os.path.join(root, "tests", "colour", "tm30_sources.inc"), "w") as f:
        f.write("\n".join(inc))


if __name__ == "__main__":
    main()
