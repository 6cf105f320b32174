#pragma once
// Instrument, white-point calibration and imported-file state, shared by the
// instrument drivers, the instrument link, the white-point calibration and
// the measurement-file readers. List format as in colour_state.h.

#define TESSARA_STATE_INSTRUMENTS(V, A)                                              \
    /* Connected instrument. */                                                      \
    V(QString, InstrumentNameInternal, QString())                                    \
    V(QString, InstrumentType, QString())                                            \
    V(QString, Instrument_SN, QString())                                             \
    V(QString, Instrument_UVfilter, QString())                                       \
    V(bool, InstrumentCalRequired, true)                                             \
    V(int, i1_measureMode, 0)                                                        \
    V(int64_t, i1Pro2_Handle, 0)                                                     \
    V(int64_t, i1Pro3_Handle, 0)                                                     \
    V(int64_t, i1D3_Handle, 0)                                                       \
    V(std::shared_ptr<DorAveMBS>, i1MBS, nullptr)                                    \
    V(Date, i1D3_LastCalDate, std::nullopt)                                          \
    V(Date, Spyder5_LastCalDate, std::nullopt)                                       \
    V(Date, SpyderX_LastCalDate, std::nullopt)                                       \
    V(QString, Spyder5_SN, QString())                                                \
    V(QString, SpyderX_SN, QString())                                                \
    V(QString, Spyder5_DV, QString())                                                \
    V(QString, SpyderX_DV, QString())                                                \
    V(QString, Spyder5_HV, QString())                                                \
    V(QString, SpyderX_HV, QString())                                                \
    /* White-point calibration of displays and emission readings. */                 \
    V(bool, CalWPsuccess, false)                                                     \
    V(int, WP_CalReturnCode1, 0)                                                     \
    V(int, WP_CalReturnCode2, 0)                                                     \
    V(int, WhitePointCalDisplay, 0)                                                  \
    V(QString, WhitePointCalPos, QString())                                          \
    A(double, 1, EmissionXYZw2, 2)                                                   \
    V(int, EmissionCCT, 0)                                                           \
    V(double, i1_EmissionLumCal2, 0.0)                                               \
    V(double, i1_EmissionLumCal10, 0.0)                                              \
    V(double, i1_EmissionK2, 0.0)                                                    \
    V(double, i1_EmissionK10, 0.0)                                                   \
    /* Imported measurement files (second index the sample; resized per file). */    \
    A(tessara::ByColumn<double>, 2, Sample_spectrumArray, 35, 0)                     \
    A(QString, 1, Sample_NameArray, 0)                                               \
    A(int64_t, 1, Sample_IDarray, 0)                                                   \
    A(double, 2, TriArray, 2, 0)                                                     \
    A(double, 2, TriArrayExtra, 2, 0)                                                \
    A(double, 2, QuadArray, 3, 0)                                                    \
    V(int, spectrumBW, 0)                                                            \
    V(int, spectrumStart, 0)                                                         \
    V(int, spectrumEnd, 0)                                                           \
    V(QString, MeasCondTag, QString())                                               \
    V(QString, DEVCALSTD, QString())                                                 \
    V(double, InputDataScale, 0.0)                                                   \
    V(int, SampleSet_RowLength, 0)
