#pragma once
// Made-up results of one CRI row and the options of an export, for the
// report tests. Expected texts are written one string per line, "→" for a tab; Lines() joins them with CR LF.

#include "tools/cri/cri_text_report.h"

#include <QString>

#include <initializer_list>
#include <ostream>

// Failures show the texts, tabs and line ends visible.
inline void PrintTo(const QString& s, std::ostream* os) {
    QString shown = s;
    shown.replace(QStringLiteral("\t"), QStringLiteral("→")).replace(QStringLiteral("\r\n"), QStringLiteral("¶\n"));
    *os << "\n" << shown.toStdString();
}

namespace cri_test {

inline QString Lines(std::initializer_list<const char*> lines) {
    QString out;
    for (const char* l : lines) {
        out += QString::fromUtf8(l).replace(QStringLiteral("→"), QStringLiteral("\t"));
        out += QStringLiteral("\r\n");
    }
    return out;
}

// A test spectrum whose 10 nm resampled values at 400 to 700 nm are chosen
// (.01520, .01873, ..., .91034, .94210), with negative values and one above 1.
inline constexpr double kTestSpectrum[71] = {
    0.013281, 0.021131, 0.038195, 0.053191, -0.036901500000000004, 0.081412, -0.053617500000000005,
    0.100743, 0.030458500000000013, 0.13338, 0.0627865, 0.161447, 0.08878199999999997, 0.186709,
    0.12326200000000004, 0.210247, 0.15632000000000001, 0.241873, 0.19279400000000002, 0.268339,
    0.22006550000000002, 0.29105, 0.25974150000000007, 0.321627, 0.29090000000000005, 0.345253, 0.319198,
    0.370831, 0.3557105, 0.400188, 0.38569849999999994, 0.427175, 0.417238, 0.454669, 0.4551885, 0.483674,
    0.47478850000000006, 0.512189, 0.50485, 0.540191, 0.547529, 0.567311, 0.5731605, 0.594448, 0.6036465,
    0.619819, 0.6401749999999999, 0.642951, 0.6752495000000001, 0.66891, 0.71326, 0.69949, 0.7350414999999999,
    0.725867, 0.7671184999999998, 0.753896, 0.8055479999999999, 0.776248, 0.8392149999999998, 0.804042,
    0.8729850000000001, 0.836868, 0.9715905, 0.861311, 1.009013, 0.889063, 0.904933, 0.911265, 0.925575,
    0.940693, 0.954638};

inline constexpr double kReferenceSpectrum[71] = {
    0.0114,  0.01033, 0.01137, 0.01069, 0.01062, 0.0093,  0.01149, 0.00936, 0.00958, 0.01001, 0.01114, 0.01156,
    0.01043, 0.01049, 0.01137, 0.00983, 0.01012, 0.01084, 0.01091, 0.00911, 0.00934, 0.00941, 0.01118, 0.01108,
    0.01192, 0.0113,  0.00976, 0.0113,  0.01196, 0.01005, 0.00903, 0.01013, 0.00985, 0.00953, 0.00914, 0.00937,
    0.0116,  0.00915, 0.01084, 0.00962, 0.00958, 0.01146, 0.0099,  0.00955, 0.01036, 0.01108, 0.01057, 0.01158,
    0.0102,  0.01057, 0.01115, 0.01038, 0.01115, 0.0104,  0.0094,  0.00937, 0.01135, 0.01123, 0.01183, 0.01107,
    0.01074, 0.0095,  0.00988, 0.00936, 0.00957, 0.00942, 0.01014, 0.00992, 0.01028, 0.01113, 0.01062};

inline constexpr double kSi[11] = {0.962, 0.941, 0.953, 0.917, 0.899, 0.934, 0.978, 0.925, 0.886, 0.990, 0.951};

// A 2942 K lamp with a D65 CIE 13.3 reference and no blended TM-30
// reference; every table row that the samples leave out holds the same
// values.
inline tools::cri::CriResults SampleResults() {
    tools::cri::CriResults r;
    for (int i = 0; i <= 70; ++i) {
        r.TEST_spectrum5nm[static_cast<size_t>(i)] = kTestSpectrum[i];
        r.REF_spectrum5nm[static_cast<size_t>(i)] = kReferenceSpectrum[i];
        r.TM3015.REF_spectrum(i) = kReferenceSpectrum[i];
        r.TM3018.REF_spectrum(i) = kReferenceSpectrum[i];
    }
    r.TEST_CCT = 2942;
    r.TEST_Duv = 0.0011;
    r.TEST_Brightness = 512.304;
    r.TEST_LER = 152.7;
    const double test[3] = {107.665, 100, 34.020}, ref[3] = {95.047, 100, 108.883};
    for (size_t j = 0; j < 3; ++j) {
        r.CRI_XYZdisplay[1][j][14] = test[j];
        r.CRI_XYZdisplay[0][j][14] = ref[j];
    }
    r.REF_CCTstring = QStringLiteral("D65");
    r.TM3015.REF_CCTstring = QStringLiteral("D65");
    r.TM3018.REF_CCTstring = QStringLiteral("D65");

    // CRI: TCS01, TCS09 and TCS14 stand out, the others are alike.
    for (size_t i = 0; i < 14; ++i) {
        r.CRI_Ri[i] = 75.5;
        const double lab[2][3] = {{50.25, -1.5, 2.75}, {49.75, -1.25, 3.0}};
        for (size_t s = 0; s < 2; ++s)
            for (size_t j = 0; j < 3; ++j)
                r.CRI_Lab[s][j][i] = lab[s][j];
        r.CRI_DeltaE[i] = 2.5;
    }
    r.CRI_Ri[0] = 81.2;
    r.CRI_Lab[0][0][0] = 62.181, r.CRI_Lab[0][1][0] = 18.027, r.CRI_Lab[0][2][0] = 18.644;
    r.CRI_Lab[1][0][0] = 61.955, r.CRI_Lab[1][1][0] = 15.392, r.CRI_Lab[1][2][0] = 20.212;
    r.CRI_DeltaE[0] = 3.1;
    r.CRI_Ri[13] = 92.6;
    r.CRI_Lab[0][0][13] = 65.412, r.CRI_Lab[0][1][13] = -4.315, r.CRI_Lab[0][2][13] = 33.108;
    r.CRI_Lab[1][0][13] = 65.877, r.CRI_Lab[1][1][13] = -3.902, r.CRI_Lab[1][2][13] = 31.970;
    r.CRI_DeltaE[13] = 1.6;
    r.CRI_Ri[8] = -12.7;
    r.CRI_Ri[14] = 82.4;
    r.CRI_R9R14 = 61.0;
    r.CRI_R1R14 = 74.9;

    for (size_t i = 0; i < 15; ++i) {
        r.CQS_Qi[i] = 70 + static_cast<double>(i);
        for (size_t s = 0; s < 2; ++s)
            for (size_t j = 0; j < 3; ++j)
                r.CQS_Lab[s][j][i] = 40.5 + static_cast<double>(s + j);
        r.CQS_DeltaE[i] = 1.5;
    }
    r.CQS_Qi[15] = 78.3, r.CQS_Qi[16] = 79.1, r.CQS_Qi[17] = 101.2;
    for (size_t i = 0; i < 17; ++i) {
        r.CRI2012_Ri[i] = 88.5;
        for (size_t s = 0; s < 2; ++s)
            for (size_t j = 0; j < 3; ++j)
                r.CRI2012_JabM[s][j][i] = j == 0 ? 60.125 : -3.25;
        r.CRI2012_DeltaE[i] = 0.75;
    }
    r.CRI2012_Ri[17] = 86.2;

    // TM-30: CES 1, 15, 18 and 99 stand out, the others are alike.
    for (int i = 0; i <= 98; ++i) {
        r.TM3015.Ri(i) = 91.5, r.TM3015.DeltaE(i) = 2.0;
        r.TM3018.Ri(i) = 92.5, r.TM3018.DeltaE(i) = 1.75;
    }
    r.TM3015.Ri(0) = 90.4, r.TM3015.DeltaE(0) = 2.3, r.TM3015.Ri(98) = 88.2, r.TM3015.DeltaE(98) = 2.8;
    r.TM3018.Ri(0) = 91.0, r.TM3018.DeltaE(0) = 2.1, r.TM3018.Ri(98) = 87.6, r.TM3018.DeltaE(98) = 2.9;
    r.TM3015.Ri(14) = 82.0, r.TM3015.Ri(17) = 82.6;  // Rf_skin 82.3
    r.TM3018.Ri(14) = 83.0, r.TM3018.Ri(17) = 84.2;  // Rf_skin 83.6
    r.TM3015.Ri(99) = 84.7, r.TM3015.Ri(100) = 99.1;
    r.TM3018.Ri(99) = 85.9, r.TM3018.Ri(100) = 100.4;
    for (int j = 0; j <= 15; ++j) {
        r.TM3015.ChromaBin(0, 2, j) = 6, r.TM3015.ChromaBin(0, 3, j) = 90.0;
        r.TM3015.HCshift(1, j) = 1.5, r.TM3015.HCshift(0, j) = 0.02;
        r.TM3018.ChromaBin(0, 2, j) = 6, r.TM3018.ChromaBin(0, 3, j) = 90.0;
        r.TM3018.HCshift(1, j) = 1.5, r.TM3018.HCshift(0, j) = 0.02;
    }
    for (auto* bins : {&r.TM3015.ChromaBin, &r.TM3018.ChromaBin}) {
        (*bins)(0, 2, 0) = 6, (*bins)(0, 3, 0) = 85.3;
        (*bins)(0, 2, 1) = 7, (*bins)(0, 3, 1) = 91.2;
        (*bins)(0, 2, 15) = 5, (*bins)(0, 3, 15) = 88.6;
    }
    for (auto* shift : {&r.TM3015.HCshift, &r.TM3018.HCshift}) {
        (*shift)(1, 0) = -12.34, (*shift)(0, 0) = -0.126;
        (*shift)(1, 1) = 3.4, (*shift)(0, 1) = 0.051;
        (*shift)(1, 15) = -1.7, (*shift)(0, 15) = 0.0;
    }

    r.GAI = 87.4;
    r.GAI_Ra = 85.2;
    r.MCRI_Rm = 84.3;
    for (size_t i = 0; i < 11; ++i)
        r.MCRI_Si[i] = kSi[i];
    return r;
}

// TM-30-20 design-intent levels: preference and vividness not met, fidelity 2.
inline const std::array<QString, 3> kLevels = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2")};

// The spectral settings of an export.
inline void SetSampling(tools::cri::PlainTextOptions& o, const QString& bandwidth, const QString& range,
                        bool resample) {
    o.exportOptions.sampling = tools::cri::ChooseSampling(bandwidth, range);
    o.exportOptions.tenNm = bandwidth == QStringLiteral("10 nm");
    o.exportOptions.resample = resample;
}

// An export of the given fields, 5 nm over 380 - 730 nm, no conversion,
// TM-30 "Both", the standard matrix, a fixed date and time.
inline tools::cri::PlainTextOptions Options(const tools::cri::FieldSettings& fields) {
    tools::cri::PlainTextOptions o;
    o.exportOptions.fields = tools::cri::ChooseFields(fields);
    SetSampling(o, QStringLiteral("5 nm"), QStringLiteral("380 - 730 nm"), false);
    o.reportDate = QStringLiteral("2024-05-17");
    o.reportTime = QStringLiteral("2:35:07 PM");
    o.exportOptions.tm30Version = 2;
    return o;
}

}  // namespace cri_test
