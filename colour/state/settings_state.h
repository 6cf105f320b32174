#pragma once
// Program-wide flags and texts, layout metrics and fonts, preferences and
// the tools' settings strings. Which of these the preferences file keeps,
// under which key, is the preference table (colour/preference_table.h); the custom
// RGB space's preferences are listed with the RGB tables in colour_state.h.
// List format as in colour_state.h.

#define TESSARA_STATE_SETTINGS(V, A)                                                 \
    /* Program-wide flags and texts. */                                              \
    V(bool, RealQuit, false)                                                         \
    V(QString, winCaption, QString())                                                \
    V(QString, PrinterSettings, QString())                                           \
    V(int64_t, OSversion, 0)                                                         \
    V(int, major, 0)                                                                 \
    V(int, minor, 0)                                                                 \
    V(QString, aString, QString())                                                   \
    V(QString, bString, QString())                                                   \
    V(QString, dString, QString())                                                   \
    /* Layout metrics, colours and fonts. */                                         \
    V(int, SM_CYshift, 0)                                                            \
    V(int, SM_MinHsize, 0)                                                           \
    V(int, SM_MinVsize, 0)                                                           \
    V(int, SM_WinHsize, 0)                                                           \
    V(int, SM_WinVsize, 0)                                                           \
    V(int, dispPosX, 0)                                                              \
    V(int, dispPosY, 0)                                                              \
    V(int, dispDX, 0)                                                                \
    V(int, dispDY, 0)                                                                \
    V(int, slidPosX, 0)                                                              \
    V(int, slidPosY, 0)                                                              \
    V(int, slidDX, 0)                                                                \
    V(int, sep, 0)                                                                   \
    V(Color, grColor, 0)                                                             \
    V(Color, grColorDim, 0)                                                          \
    V(QString, fontGrAxis, QString())                                                \
    V(int, FS_GrAxis, 0)                                                             \
    V(bool, FW_GrAxis, false)                                                        \
    V(QString, fontGrLegend, QString())                                              \
    V(int, FS_GrLegend, 0)                                                           \
    V(bool, FW_GrLegend, false)                                                      \
    V(QString, fontGrScale, QString())                                               \
    V(int, FS_GrScale, 0)                                                            \
    V(bool, FW_GrScale, false)                                                       \
    V(QString, fontGrSmText, QString())                                              \
    V(int, FS_GrSmText, 0)                                                           \
    V(bool, FW_GrSmText, false)                                                      \
    V(QString, fontDataPrint, QString())                                             \
    V(int, FS_DataPrint, 0)                                                          \
    V(bool, FW_DataPrint, false)                                                     \
    /* Display and computation options. */                                           \
    V(int, gammaMode, 0)                                                             \
    V(QString, PrefRGBvsRGB_clipXYZ, QString())                                      \
    V(QString, PrefRGBvsRGB_CAT, QString())                                          \
    V(int, Pref_Interpolation, 0)                                                    \
    V(int, PrefCRI_stdCAT02, 0)                                                      \
    V(int, RefSampleMode, 0)                                                         \
    V(int, DIMmode, 0)                                                               \
    V(int, hideCanvasMode, 0)                                                        \
    V(int, LChBorderMode, 0)                                                         \
    V(int, ListBorderMode, 0)                                                        \
    V(int, printMode, 0)                                                             \
    V(double, DeltaPad, 0.0)                                                         \
    V(double, DeltaExtent, 0.0)                                                      \
    /* Window layout. */                                                             \
    V(QString, PrefOpenedWindows, QString())                                         \
    V(QString, PrefOpenWinLeft, QString())                                           \
    V(QString, PrefOpenWinTop, QString())                                            \
    /* Instrument preferences. */                                                    \
    V(QString, PrefInstrument, QString())                                            \
    V(QString, PrefDisplayType, QString())                                           \
    V(QString, Prefi1D3_DisplayType, QString())                                      \
    V(QString, Prefi1D3_CalSource, QString())                                        \
    V(QString, Prefi1Pro2_Adaptive, QString())                                       \
    V(QString, Prefi1Pro3_Adaptive, QString())                                       \
    V(int, PrefSpyder5_CalSource, 0)                                                 \
    V(int, PrefSpyderX_CalSource, 0)                                                 \
    V(QString, PrefMeasurements, QString())                                          \
    /* RGB vs RGB window. */                                                         \
    V(int, space1ID, 0)                                                              \
    V(int, space2ID, 0)                                                              \
    V(int, C1mode, 0)                                                                \
    A(double, 1, PrefRGBvsRGB_RGBsp1, 2)                                             \
    A(double, 1, PrefRGBvsRGB_RGBsp2, 2)                                             \
    A(double, 1, PrefRGBvsRGB_LABsp1, 2)                                             \
    A(double, 1, PrefRGBvsRGB_LABsp2, 2)                                             \
    V(int, PrefLabInputSp1, 0)                                                       \
    V(int, PrefLabInputSp2, 0)                                                       \
    V(int, PrefRGBvsRGB_D50sp1, 0)                                                   \
    V(int, PrefRGBvsRGB_D50sp2, 0)                                                   \
    V(int, PrefRGBvsRGB_LabMenuSp1, 0)                                               \
    V(int, PrefRGBvsRGB_LabMenuSp2, 0)                                               \
    V(int, PrefRGBvsRGB_DeltaEmode, 0)                                               \
    V(QString, PrefMeasModeSp1, QString())                                           \
    V(QString, PrefMeasModeSp2, QString())                                           \
    V(QString, PrefMeasCondSp1, QString())                                           \
    V(QString, PrefMeasCondSp2, QString())                                           \
    /* CRI window. */                                                                \
    V(QString, PrefCRI_Metric1, QString())                                           \
    V(QString, PrefCRI_Metric2, QString())                                           \
    V(QString, PrefCRI_Select1, QString())                                           \
    V(QString, PrefCRI_Select2, QString())                                           \
    V(QString, PrefCRI_Select3, QString())                                           \
    V(QString, PrefCRI_Select4, QString())                                           \
    V(QString, PrefCRI_RefSpectrum, QString())                                       \
    V(QString, PrefCRI_HueBinDisplay, QString())                                     \
    V(int, PrefCRI_ChromaScale, 0)                                                   \
    V(int, PrefCRI_HueScale, 0)                                                      \
    V(int, PrefCRI_CIELABgraph, 0)                                                   \
    V(int, PrefCRI_TM3015show, 0)                                                    \
    V(int, PrefCRI_TM30dispVer, 0)                                                   \
    V(int, PrefCRI_TM30exportVer, 0)                                                 \
    V(double, PrefCRI_TunePeriod, 0.0)                                               \
    V(QString, PrefCRI_CRIfields, QString())                                         \
    V(QString, PrefCRI_CQSfields, QString())                                         \
    V(QString, PrefCRI_CRI2012fields, QString())                                     \
    V(QString, PrefCRI_GAIfields, QString())                                         \
    V(QString, PrefCRI_MCRIfields, QString())                                        \
    V(QString, PrefCRI_TM3015fields, QString())                                      \
    V(QString, PrefCRI_TestSourceFields, QString())                                  \
    V(QString, PrefCRI_DataSelect, QString())                                        \
    V(int, PrefCRI_FileOptions, 0)                                                   \
    V(QString, PrefExport_FileType, QString())                                       \
    V(QString, PrefExport_DecSeparator, QString())                                   \
    V(QString, PrefExport_Bandwitdh, QString())                                      \
    V(QString, PrefExport_SpectrRange, QString())                                    \
    V(QString, PrefCRI_TM3018report, QString())                                      \
    V(QString, PrefCRI_RptManufacturer, QString())                                   \
    V(QString, PrefCRI_RptModel, QString())                                          \
    V(QString, PrefCRI_RptNotes, QString())                                          \
    V(QString, PrefCRI_RptShowPerf, QString())                                       \
    V(int, PrefCRI_RptResolution, 0)                                                 \
    /* Texts of the TM-30 report being made; not kept in the preferences file. */    \
    V(QString, PrefCRI_RptDate, QString())                                           \
    V(QString, PrefCRI_RptTime, QString())                                           \
    V(QString, PrefCRI_RptSource, QString())                                         \
    V(QString, PrefLastFolderOpenCRI, QString())                                     \
    V(QString, PrefLastFolderSaveCRI, QString())                                     \
    /* ISO 3664+ window. */                                                          \
    V(QString, PrefViewCondISO, QString())                                           \
    V(int, PrefISO_GridSelect, 0)                                                    \
    V(QString, PrefISO_RptUserName, QString())                                       \
    V(QString, PrefISO_RptCustomer, QString())                                       \
    V(QString, PrefISO_RptLocation, QString())                                       \
    V(QString, PrefISO_RptCustLoc, QString())                                        \
    V(QString, PrefISO_RptLightbooth, QString())                                     \
    V(QString, PrefISO_RptLampDesc, QString())                                       \
    V(QString, PrefISO_RptLampUse, QString())                                        \
    V(QString, PrefISO_RptNomWP, QString())                                          \
    V(QString, PrefISO_RptMonitor, QString())                                        \
    V(QString, PrefISO_RptGraphCard, QString())                                      \
    V(QString, PrefISO_RptOS, QString())                                             \
    V(QString, PrefISO_RptProfile, QString())                                        \
    V(QString, PrefISO_RptResolution, QString())                                     \
    V(int, PrefISO_MonitorWidth, 0)                                                  \
    V(int, PrefISO_MonitorHeight, 0)                                                 \
    V(int, PrefISO_TargetDiam, 0)                                                    \
    V(QString, PrefISO_TargetFileType, QString())                                    \
    V(QString, PrefLastFolderISO, QString())                                         \
    V(QString, ST_GUI_ISO, QString())                                                \
    /* Other tools. */                                                               \
    V(QString, PrefMeasCondDens, QString())                                          \
    V(QString, ST_GUI_D, QString())                                                  \
    V(double, ST_nFactor, 0.0)                                                       \
    V(QString, PrefFC_Formula, QString())                                            \
    V(int, PrefFC_Observer, 0)                                                       \
    V(QString, PrefMeasCondGraph, QString())                                         \
    V(QString, PrefMeasModeGraph, QString())                                         \
    V(QString, ST_GUI_Graph, QString())                                              \
    V(QString, PrefMeasCondMI, QString())                                            \
    V(QString, PrefLastFolderMI, QString())                                          \
    V(QString, PrefLastFolderOpenMI, QString())                                      \
    V(QString, ST_GUI_MI, QString())                                                 \
    V(QString, PrefMunsell_DeltaFormula, QStringLiteral("CIEDE2000"))                \
    V(QString, PrefMunsell_Hue, QString())                                           \
    V(QString, PrefMunsell_Illuminant, QString())                                    \
    V(QString, PrefMunsell_MeasSpace, QString())                                     \
    V(QString, PrefMunsell_RGBspace, QString())                                      \
    A(int, 1, PrefMunsell_RGBin, 2)                                                  \
    A(double, 1, PrefMunsell_HVCin, 2)                                               \
    A(double, 1, PrefMunsell_LABin, 2)                                               \
    V(QString, PrefWhUVfilter, QString())                                            \
    V(QString, Wh_filterName, QString())                                             \
    A(double, 1, Wh_UVfilter, 1)                                                     \
    V(QString, PrefLastFolderOpenUVfilter, QString())                                \
    V(QString, PrefLastFolderSaveUVfilter, QString())                                \
    V(QString, ST_GUI_Wh, QString())
