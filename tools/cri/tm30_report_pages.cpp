/*
 * Lays out the Simple, Intermediate and Full report pages from the finished chart pictures and
 * runs their saving. ComposeReportPage checks the resolution, then hands over to one page
 * function, which builds its pictures, opens a Page canvas at the same resolution, places pictures
 * and text by inches, and ends with finish(). Text is measured before it is centred or
 * right-aligned, so the font has to be set before each position is worked out. SaveReportPage
 * turns a page into a file request with save options and messages, and report_TM3018 joins
 * composing and saving under one exception guard.
 */
#include "tools/cri/tm30_report_pages.h"

#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/picture.h"
#include "framework/picture_io.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "shell/pictures.h"
#include "shell/picture_save.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/tm30_report_graphics.h"

#include <iterator>


#include <array>

namespace tools::cri {

using framework::Graphics;

namespace {

using Table = std::array<double, 4>;
// Entries follow ReportResolutionIndex: 96, 150, 300, 600 dpi. From 150 dpi up the pen is 0.005 in
// wide, as in 0.005 x 300 = 1.5; at 96 dpi it is 0.5 rather than 0.48.
constexpr Table kThinPen{0.5, 0.75, 1.5, 3.0};
constexpr Table kBinNumberSize{8.7, 13, 26, 52};

// A page being drawn: the frame every page shares and the helpers of its
// content. Lengths in inches become inches x dpi pixels, unrounded.
class Page {
public:
    // Starts a white page with a thin black frame. The size is cut to whole pixels, so 3.25 x
    // 3.625 in at 150 dpi gives 487 x 543, and content placed from the right or bottom edge counts
    // from these cut values. The frame is drawn first, so whatever is placed later lies over it.
    Page(double widthIn, double heightIn, int dpi)
        : dpi_(dpi), index_(ReportResolutionIndex(dpi)), W(static_cast<int>(widthIn * dpi)),
          H(static_cast<int>(heightIn * dpi)), picture_(W, H) {
        Graphics& g = picture_.Graphics();
        g.SetAntialias(true);
        g.SetForeColor(QColor(255, 255, 255));
        g.FillRectF(0, 0, W, H);
        // An index of -1 would become a huge array position after the cast, so the tables are read
        // only for a resolution they hold.
        if (index_ >= 0)
            g.SetPenSize(kThinPen[static_cast<size_t>(index_)]);
        g.SetForeColor(QColor(0, 0, 0));
        g.DrawRectF(0, 0, W, H);
    }
    Graphics& g() { return picture_.Graphics(); }
    double in(double inches) const { return inches * dpi_; }
    // Sets the whole text state, colour included, so the caller does not depend on what was drawn
    // before. The parameter hides the size() method, hence the this-> in the call.
    void font(bool bold, const Table& size) {
        g().SetTextFont(ReportFace());
        g().SetBold(bold);
        g().SetItalic(false);
        this->size(size);
        g().SetForeColor(QColor(0, 0, 0));
    }
    // Changes only the size and keeps face, weight and colour. With a resolution outside the
    // tables the current size stays.
    void size(const Table& t) {
        if (index_ >= 0)
            g().SetTextSizeF(t[static_cast<size_t>(index_)]);
    }
    // Centres the title over the full page width. The font is set first because StringWidth
    // measures with the font in force.
    void title(const Table& size, double baselineIn) {
        font(true, size);
        const QString t = QStringLiteral("IES TM-30-20 Color Rendition Report");
        g().DrawString(t, (W - g().StringWidth(t)) / 2, in(baselineIn));
    }
    // A picture drawn whole at its own size, its top left at (x, y) pixels.
    void picture(const QImage& p, double x, double y) {
        g().DrawPictureF(p, QRectF(0, 0, p.width(), p.height()), QRectF(x, y, p.width(), p.height()));
    }
    // The bin numbers 1 to 16 under the charts and their caption.
    void binNumbers(const QImage& chroma, double xbinIn, double numbersY, double captionY) {
        const double xbin = in(xbinIn);
        // One bin's width, from the chroma chart less 0.5 in, 0.01 in and one pixel. A chart 1050
        // pixels wide at 300 dpi would give (1050 - 150 - 3 - 1) / 16 = 56 pixels.
        const double s = (chroma.width() - in(0.5) - in(0.01) - 1) / 16;
        font(false, kBinNumberSize);
        // One-digit numbers start 0.38 of a bin in and two-digit ones 0.24, which keeps both near
        // the middle of their bin without measuring each text.
        for (int i = 0; i <= 15; ++i)
            g().DrawString(QString::number(i + 1), xbin + (i + (i < 9 ? 0.38 : 0.24)) * s, numbersY);
        g().SetBold(true);
        // The caption is centred on xbin + 8 bins, the middle of the 16. It is measured after bold
        // is switched on, since bold text has another width.
        const QString caption = QStringLiteral("Hue-Angle Bin");
        g().DrawString(caption, xbin + 8 * s - g().StringWidth(caption) / 2, captionY);
        g().SetBold(false);
    }
    // The identification line and the design-intent band of a 3 in column.
    void bottomColumn(const Tm30ReportData& d, const Tm30ReportSettings& s, double x0, double yb, const Table& size) {
        // The identification and the levels share one baseline at yb. With the band shown, the
        // first starts at the left edge of the column and the second ends at its right edge;
        // without it the identification stands alone, centred in the 3 in.
        font(false, size);
        const bool band = s.PrefCRI_RptShowPerf == QStringLiteral("1");
        const QString id = ReportIdentification(s);
        if (!id.isEmpty())
            g().DrawString(id, band ? x0 : x0 + (in(3) - g().StringWidth(id)) / 2, yb);
        if (band) {
            const QString levels = ReportDesignIntent(d);
            g().DrawString(levels, x0 + in(3) - g().StringWidth(levels), yb);
        }
    }
    QImage finish() {
        // The resolution is stored once the drawing is done: it would rescale
        // text sized in points.
        picture_.SetResolution(dpi_);
        return picture_.Image();
    }

    // The declaration order matters: members are initialised in this order, whatever the
    // constructor's list says. W and H need the resolution, and picture_, declared last, needs W
    // and H.
    int dpi_;
    int index_;
    int W, H;

private:
    framework::Picture picture_;
};

// One vector graphic above a 3 in column that starts 0.125 in from the left edge. The footer keeps
// the plain font set by bottomColumn and changes only its size.
QImage simplePage(const Tm30ReportData& d, const Tm30ReportSettings& s) {
    const QImage cvg = Build_TM3018_CVGpictRPT(d, s);
    Page p(3.25, 3.625, s.PrefCRI_RptResolution);
    p.title(Table{14, 18, 36, 72}, 0.2);
    p.picture(cvg, p.in(0.125), p.in(0.3125));
    p.bottomColumn(d, s, p.in(0.125), p.H - p.in(0.185), Table{10, 15, 30, 60});
    p.size(Table{8, 12, 24, 48});
    const QString footer = ReportFooter(s);
    p.g().DrawString(footer, p.in(0.125) + (p.in(3) - p.g().StringWidth(footer)) / 2, p.H - p.in(0.055));
    return p.finish();
}

// The vector graphic stands on the left, with the chroma chart above the hue chart on the right;
// one row of bin numbers serves both charts.
QImage intermediatePage(const Tm30ReportData& d, const Tm30ReportSettings& s) {
    const QImage cvg = Build_TM3018_CVGpictRPT(d, s);
    const QImage chroma = Build_TM3018_ChromaPictRPT(d, s);
    const QImage hue = Build_TM3018_HuePictRPT(d, s);
    Page p(6.875, 3.625, s.PrefCRI_RptResolution);
    p.title(Table{14, 18, 36, 72}, 0.2);
    p.picture(cvg, p.in(0.1875), p.in(0.3125));
    p.picture(chroma, p.in(3.3125), p.in(0.2375));
    p.picture(hue, p.in(3.3125), p.in(1.6875));
    // 3.8125 is the charts' left edge, 3.3125, plus the 0.5 in that binNumbers takes off the chart
    // width. Moving the charts means moving this value with them.
    p.binNumbers(chroma, 3.8125, p.H - p.in(0.4475), p.H - p.in(0.3275));
    p.bottomColumn(d, s, p.in(0.1875), p.H - p.in(0.125), Table{10, 15, 30, 60});
    p.size(Table{8, 12, 24, 48});
    const QString footer = ReportFooter(s);
    p.g().DrawString(footer, p.W - p.in(0.1875 + 0.01) - p.g().StringWidth(footer), p.H - p.in(0.06));
    return p.finish();
}

// Builds all eight pictures before the page is opened. The two tables are placed by their own
// widths, so those must be known before the layout.
QImage fullPage(const Tm30ReportData& d, const Tm30ReportSettings& s) {
    const QImage spectrum = Build_TM3018_spectrumPictRPT(d, s);
    const QImage cvg = Build_TM3018_CVGpictRPT(d, s);
    const QImage chroma = Build_TM3018_ChromaPictRPT(d, s);
    const QImage hue = Build_TM3018_HuePictRPT(d, s);
    const QImage binBar = Build_TM3018_BinBarPictRPT(d, s);
    const QImage bar = Build_TM3018_BarPictRPT(d, s);
    const QImage xyuv = Build_TM3018_xyuvDataRPT(d, s);
    const QImage cieData = Build_TM3018_CRIdataRPT(d, s);
    Page p(7, 9, s.PrefCRI_RptResolution);
    Graphics& g = p.g();
    p.title(Table{15, 22, 44, 88}, 0.25);
    p.picture(spectrum, p.in(0.25), p.in(1.0));
    p.picture(cvg, p.in(0.25), p.in(2.54));
    p.picture(chroma, p.in(3.375), p.in(0.975));
    p.picture(binBar, p.in(3.375), p.in(3.875));
    p.picture(hue, p.in(3.375), p.in(2.425));
    p.picture(bar, p.in(0.25), p.in(5.71875));
    const double tablesTop = p.H - p.in(1.175);
    // The tables are set from the right edge inwards: the CIE table ends 0.26 in from it, and the
    // chromaticity table ends 0.27 in before the CIE table begins, 81 pixels at 300 dpi.
    p.picture(xyuv, p.W - p.in(0.25) - xyuv.width() - cieData.width() - p.in(0.01) - p.in(0.27), tablesTop);
    p.picture(cieData, p.W - p.in(0.25) - cieData.width() - p.in(0.01), tablesTop);
    p.binNumbers(chroma, 3.875, p.H - p.in(3.51), p.H - p.in(3.39));

    const Table header{11, 17, 34, 68};
    // Only "1" shows the performance levels here, while the selector takes anything but "0" as on.
    // The selector stores "1" or "0" when it opens, which brings the two readings together.
    const bool perf = s.PrefCRI_RptShowPerf == QStringLiteral("1");
    p.font(true, header);
    // Labels end at xIn and their values start 0.1 in further right, as with 0.875 and 0.975, so
    // each pair lines up whatever the label's length.
    const auto rightAt = [&](const QString& t, double xIn, double y) { g.DrawString(t, p.in(xIn) - g.StringWidth(t), y); };
    rightAt(QStringLiteral("Source:"), 0.875, p.in(0.57));
    rightAt(QStringLiteral("Manufacturer:"), 4.375, p.in(0.57));
    rightAt(QStringLiteral("Date:"), 0.875, p.in(0.74));
    rightAt(QStringLiteral("Model:"), 4.375, p.in(0.74));
    rightAt(QStringLiteral("Time:"), 0.875, p.in(0.91));
    if (perf)
        rightAt(QStringLiteral("Performance:"), 4.375, p.in(0.91));
    // The height of the label, measured in its bold font, moves the baseline down from the top of
    // the tables. The label and the first line of the notes both use it, so they stand level.
    const double n = g.TextHeightWrapped(QStringLiteral("Notes:"), p.in(1));
    rightAt(QStringLiteral("Notes:"), 0.875, tablesTop + n);
    g.SetBold(false);
    g.DrawString(s.PrefCRI_RptSource, p.in(0.975), p.in(0.57));
    g.DrawString(s.PrefCRI_RptManufacturer, p.in(4.475), p.in(0.57));
    g.DrawString(s.PrefCRI_RptDate, p.in(0.975), p.in(0.74));
    g.DrawString(s.PrefCRI_RptModel, p.in(4.475), p.in(0.74));
    g.DrawString(s.PrefCRI_RptTime, p.in(0.975), p.in(0.91));
    if (perf) {
        g.SetBold(true);
        g.DrawString(ReportDesignIntent(d), p.in(4.475), p.in(0.91));
        g.SetBold(false);
    }
    g.DrawStringWrapped(s.PrefCRI_RptNotes, p.in(0.975), tablesTop + n, p.in(3));
    p.size(Table{10, 15, 30, 60});
    const QString footer = ReportFooter(s);
    g.DrawString(footer, (p.W - g.StringWidth(footer)) / 2, p.H - p.in(0.1));
    return p.finish();
}

QString notWritableMessage(int, const QString& name) {
    return QStringLiteral("(IO error) The < ") + name +
           QStringLiteral(" > file may be opened in another program, or access may be restricted.") +
           QStringLiteral("\n") + QStringLiteral("The report image was NOT saved!");
}

QString writeFailedMessage(int, const QString& name) {
    return QStringLiteral("(IOException error) The < ") + name +
           QStringLiteral(" > file may be opened in another program, or access may be restricted.") +
           QStringLiteral("\n") + QStringLiteral("The report image was NOT saved!");
}

QString tiffFailedMessage(int, const QString& name) {
    return QStringLiteral("(IO error) The < ") + name + QStringLiteral(" > file cannot be written in TIFF format.") +
           QStringLiteral("\n") + QStringLiteral("The report image was NOT saved!");
}

// A file that cannot be written, and one whose write failed; a TIFF that
// could not be written has its own message. Each gets the system's reason
// where the system gave one.
QString reportSaveMessage(int code, const QString& name) {
    // Code 34 is tested before the file type, so a TIFF with this code gets the not-writable
    // message and not the one about the format.
    if (code == 34)
        return notWritableMessage(code, name);
    return shell::PictureFormatOfChosenName(name) == framework::PictureFormat::TIFF ? tiffFailedMessage(code, name)
                                                                                    : writeFailedMessage(code, name);
}

}  // namespace

// The styles stand in the dialog's radio order: Simple, Intermediate, Full.
static_assert(std::size(kReportStyles) == 3 && int(ReportStyle::Full) == 2);

ReportStyle ReportStyleOf(const QString& t) {
    // The search starts at 1 because Simple, at 0, is the answer when nothing matches. The
    // comparison respects letter case, so "full" gives Simple.
    for (int i = 1; i < int(std::size(kReportStyles)); ++i)
        if (t == QLatin1String(kReportStyles[i].stored))
            return ReportStyle(i);
    return ReportStyle::Simple;
}

QString ReportStyleWord(ReportStyle style) { return menus::Word(kReportStyles[size_t(style)]); }

QString ReportIdentification(const Tm30ReportSettings& s) {
    QString t = s.PrefCRI_RptManufacturer;
    // The separator is added only between two texts: "A" and "B" give "A / B", and a model alone
    // stands without a leading slash.
    if (!s.PrefCRI_RptModel.isEmpty())
        t = t.isEmpty() ? s.PrefCRI_RptModel : t + QStringLiteral(" / ") + s.PrefCRI_RptModel;
    return t;
}

QString ReportDesignIntent(const Tm30ReportData& d) {
    return QStringLiteral("P") + d.TM3018_Cat[0] + QStringLiteral(" | ") + QStringLiteral("V") + d.TM3018_Cat[1] +
           QStringLiteral(" | ") + QStringLiteral("F") + d.TM3018_Cat[2];
}

QString ReportFooter(const Tm30ReportSettings& s) {
    // Keeps only what comes before the first blank, so "2.1 beta" prints as "2.1".
    return QStringLiteral("Created with Zelvarin Tessara - Version ") + s.ProgramVersion.section(QLatin1Char(' '), 0, 0);
}

QImage ComposeReportPage(ReportStyle style, const Tm30ReportData& data, const Tm30ReportSettings& settings) {
    // Checked before any picture is built or a page is sized from the value.
    CheckReportResolution(settings.PrefCRI_RptResolution);
    switch (style) {
    case ReportStyle::Full:
        return fullPage(data, settings);
    case ReportStyle::Intermediate:
        return intermediatePage(data, settings);
    case ReportStyle::Simple:
        break;
    }
    return simplePage(data, settings);
}

// The whole name is sanitised after joining, because the source is free text and may hold
// characters that a file name cannot.
QString SuggestedReportName(const QString& source, const QDate& date, ReportStyle style, int dpi) {
    return framework::SanitizeFileName(source + QStringLiteral("_") + date.toString(QStringLiteral("yyyy-MM-dd")) +
                                       QStringLiteral("_") + ReportStyleWord(style) + QStringLiteral("-report_") +
                                       QString::number(dpi) + QStringLiteral("DPI"));
}

void SaveReportPage(const QImage& page, ReportStyle style, const Tm30ReportSettings& s, const QDate& date) {
    framework::FileRequest request;
    request.kind = framework::FileRequest::Save;
    request.title = QStringLiteral("Save a TM-30-20 Color Rendition Report - ") + ReportStyleWord(style) +
                    QStringLiteral(" report");
    request.prompt = QStringLiteral("Select a file format");
    // The name takes its date from the argument, not from PrefCRI_RptDate, the text printed on the
    // Full page. The two differ when the user has edited that field.
    request.suggestedName = SuggestedReportName(s.PrefCRI_RptSource, date, style, s.PrefCRI_RptResolution);
    request.types = shell::pictures::SaveTypes();
    // The name typed decides (".tiff" as ".tif").
    framework::PictureSaveOptions options;
    options.dpi = s.PrefCRI_RptResolution;
    options.jpegQuality = 100;
    options.tiffSamples = 3;
    options.tiffRowsPerStrip = 1;
    // A refused file and a failed step of the write are told from what was
    // found, under the heading of the check or of the picture's type; a TIFF
    // the encoder could not make keeps its own.
    shell::SaveMessage message(
        reportSaveMessage,
        [](int code, const QString& name) {
            // The heading has to follow the same choice as reportSaveMessage: code 34 and TIFF go
            // under "(IO error)", other failures under "(IOException error)".
            return code == 34 || shell::PictureFormatOfChosenName(name) == framework::PictureFormat::TIFF
                       ? QStringLiteral("(IO error) ")
                       : QStringLiteral("(IOException error) ");
        },
        QStringLiteral("file"), QStringLiteral("\nThe report image was NOT saved!"));
    message.unmade = [](int code, const QString& name) {
        return shell::PictureFormatOfChosenName(name) == framework::PictureFormat::TIFF ? tiffFailedMessage(code, name)
                                                                                        : QString();
    };
    shell::SavePictureAs(page, request, options, message);
}

void report_TM3018(ReportStyle style, const Tm30ReportData& data, const Tm30ReportSettings& settings) {
    framework::Guarded(
        [&] {
            // The date is read before the page is composed, so work that runs past midnight keeps
            // the day it began. Composing lies inside the guard too, so a refused resolution is
            // caught there like a failed save.
            const QDate date = QDate::currentDate();
            const QImage page = ComposeReportPage(style, data, settings);
            SaveReportPage(page, style, settings, date);
        },
        QStringLiteral("(Exception error) An Exception error occured when saving the file."));
}

}  // namespace tools::cri
