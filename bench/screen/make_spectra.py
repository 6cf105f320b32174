#!/usr/bin/env python3
"""make_spectra: a CGATS file of many named spectra, for bench/screen/screen_waits.

    make_spectra.py N PATH [reflectance|lamp]

reflectance: N reflectances of 380..730 nm in 10 nm steps (values 0.05..0.95),
the file the load benchmarks read (bench/spectra_file.h).
lamp: N emission spectra of 380..780 nm in 10 nm steps, three lamp shapes in
turn (values 0..1), for the CRI window's Load... (100,000 of them
take 37 MB: the program reads files of up to 64 MB)
A tool for measuring; not part of the program."""
import math
import sys


def main():
    n, path = int(sys.argv[1]), sys.argv[2]
    kind = sys.argv[3] if len(sys.argv) > 3 else "reflectance"
    if kind == "lamp":
        waves = list(range(380, 781, 10))
    else:
        waves = list(range(380, 731, 10))
    out = ["CGATS.17", 'ORIGINATOR\t"bench"', "NUMBER_OF_FIELDS\t%d" % (len(waves) + 2), "BEGIN_DATA_FORMAT",
           "SAMPLE_ID\tSAMPLE_NAME" + "".join("\tSPECTRAL_NM%d" % w for w in waves), "END_DATA_FORMAT",
           "NUMBER_OF_SETS\t%d" % n, "BEGIN_DATA"]
    for i in range(n):
        if kind == "lamp":
            # A warm, a neutral and a cool broad-band lamp with a peak each.
            peak, width = (610, 580, 540)[i % 3], (60, 80, 70)[i % 3]
            values = [0.15 + 0.85 * math.exp(-((w - peak) / width) ** 2) + 0.3 * math.exp(-((w - 450) / 12) ** 2)
                      for w in waves]
            top = max(values)
            values = [v / top for v in values]
        else:
            values = [0.5 + 0.45 * math.sin(w / 60.0 + i * 0.01) for w in waves]
        out.append('%d\t"Sample %d"' % (i + 1, i + 1) + "".join("\t%.6f" % v for v in values))
    out.append("END_DATA")
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


if __name__ == "__main__":
    main()
