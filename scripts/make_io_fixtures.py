#!/usr/bin/env python3
"""Writes the measurement-file fixtures of tests/fixtures/io that are too long
to type: spectral rows of 36 to 85 values. Every value is synthetic (a smooth
made-up reflectance), written in the layouts that measuring tools produce.
Run once from the project root; the files are committed."""

import math
import os

OUT = os.path.join("tests", "fixtures", "io")


def reflectance(sample, nm, scale=1.0):
    # A smooth curve per sample, 0.05..0.95.
    v = 0.5 + 0.45 * math.sin(nm / 60.0 + sample * 0.7)
    return v * scale


def write(name, text, newline="\r\n"):
    with open(os.path.join(OUT, name), "w", newline="") as f:
        f.write(text.replace("\n", newline))


def spectral_cgats():
    bands = list(range(380, 731, 10))
    lines = [
        "CGATS.17",
        'ORIGINATOR\t"Tessara fixture"',
        'KEYWORD\t"INSTRUMENT_SN"',
        'INSTRUMENT_SN\t"1002345"',
        'KEYWORD\t"MEASUREMENT_SOURCE"',
        'MEASUREMENT_SOURCE\t"Illumination=D50\tObserverAngle=2\tWhiteBase=Abs\tFilter=No"',
        'KEYWORD\t"DEVCALSTD"',
        'DEVCALSTD\t"XRGA"',
        'KEYWORD\t"LGOROWLENGTH"',
        "LGOROWLENGTH\t6",
        "NUMBER_OF_FIELDS\t38",
        "BEGIN_DATA_FORMAT",
        "SAMPLE_ID\tSAMPLE_NAME\t" + "\t".join("SPECTRAL_NM%d" % b for b in bands),
        "END_DATA_FORMAT",
        "NUMBER_OF_SETS\t3",
        "BEGIN_DATA",
    ]
    names = ['"Paper white"', '"Cyan 100"', "Magenta_100"]
    for i, n in enumerate(names):
        lines.append("%d\t%s\t" % (i + 1, n) + "\t".join("%.4f" % reflectance(i, b) for b in bands))
    lines.append("END_DATA")
    write("spectral_nm380_730.txt", "\n".join(lines) + "\n")


def decimal_comma_cgats():
    bands = list(range(400, 701, 10))
    lines = [
        "CGATS.17",
        "BEGIN_DATA_FORMAT",
        "SampleID SAMPLE_NAME " + " ".join("nm%d" % b for b in bands),
        "END_DATA_FORMAT",
        "BEGIN_DATA",
    ]
    for i in range(2):
        vals = " ".join(("%.3f" % reflectance(i, b)).replace(".", ",") for b in bands)
        lines.append("%d A%d %s" % (i + 1, i + 1, vals))
    lines.append("END_DATA")
    write("decimal_commas.txt", "\n".join(lines) + "\n")


def ti3_percent():
    bands = list(range(380, 731, 10))
    lines = [
        "CTI3",
        "",
        'DESCRIPTOR "Tessara fixture"',
        'KEYWORD "SPECTRAL_BANDS"',
        'SPECTRAL_BANDS "36"',
        'KEYWORD "SPECTRAL_START_NM"',
        'SPECTRAL_START_NM "380.000000"',
        "",
        "NUMBER_OF_FIELDS 42",
        "BEGIN_DATA_FORMAT",
        "SAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y " + " ".join("SPEC_%d" % b for b in bands),
        "END_DATA_FORMAT",
        "",
        "NUMBER_OF_SETS 2",
        "BEGIN_DATA",
    ]
    for i in range(2):
        lines.append("%d 100.0 50.0 0.0 40.1 42.2 " % (i + 1) +
                     " ".join("%.5f" % reflectance(i, b, 100.0) for b in bands))
    lines += [
        "END_DATA",
        "",
        "CAL",
        "",
        "BEGIN_DATA_FORMAT",
        "RGB_I RGB_R RGB_G RGB_B",
        "END_DATA_FORMAT",
        "BEGIN_DATA",
        "0.0 0.0 0.0 0.0",
        "1.0 1.0 1.0 1.0",
        "END_DATA",
    ]
    write("percent_second_table.ti3", "\n".join(lines) + "\n", newline="\n")


def wide_5nm():
    bands = list(range(360, 781, 5))
    lines = [
        "IT8.7/2",
        "BEGIN_DATA_FORMAT",
        "SAMPLE_ID\t" + "\t".join("nm%d" % b for b in bands),
        "END_DATA_FORMAT",
        "BEGIN_DATA",
    ]
    for i in range(2):
        lines.append("%d\t" % (i + 1) + "\t".join("%.4f" % reflectance(i, b) for b in bands))
    lines.append("END_DATA")
    write("wide_360_780_5nm.txt", "\n".join(lines) + "\n", newline="\n")


def cr_only():
    bands = list(range(380, 731, 10))
    lines = [
        "CGATS.17",
        "BEGIN_DATA_FORMAT",
        "SAMPLE_ID\t" + "\t".join("nm%d" % b for b in bands),
        "END_DATA_FORMAT",
        "BEGIN_DATA",
        "1\t" + "\t".join("%.4f" % reflectance(0, b) for b in bands),
        "END_DATA",
    ]
    write("cr_only.txt", "\n".join(lines) + "\n", newline="\r")


def no_end_data():
    bands = list(range(380, 731, 10))
    lines = [
        "CGATS.17",
        "BEGIN_DATA_FORMAT",
        "SAMPLE_ID\t" + "\t".join("nm%d" % b for b in bands),
        "END_DATA_FORMAT",
        "BEGIN_DATA",
        "1\t" + "\t".join("%.4f" % reflectance(0, b) for b in bands),
        "2\t" + "\t".join("%.4f" % reflectance(1, b) for b in bands),
    ]
    write("no_end_data.txt", "\n".join(lines))


def delimited():
    bands = list(range(380, 731, 10))
    header = "ID;Name;" + ";".join("%d nm" % b for b in bands)
    rows = ["%d;Sample_%d;" % (i + 1, i + 1) +
            ";".join(("%.4f" % reflectance(i, b)).replace(".", ",") for b in bands) for i in range(2)]
    write("semicolon_decimal_commas.csv", "\n".join([header] + rows) + "\n")
    header = "SampleID\tSampleName\t" + "\t".join("R%d" % b for b in bands)
    rows = ["%d\tS%d\t" % (i + 1, i + 1) + "\t".join("%.4f" % reflectance(i, b) for b in bands) for i in range(3)]
    write("tab_spectral.txt", "\n".join([header] + rows) + "\n", newline="\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    spectral_cgats()
    decimal_comma_cgats()
    ti3_percent()
    wide_5nm()
    cr_only()
    no_end_data()
    delimited()
