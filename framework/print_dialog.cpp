#include "framework/print_dialog.h"

#include "framework/exception_guard.h"
#include "framework/paths.h"
#include "framework/qt_prompt.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/work_area.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include <sys/file.h>
#include <vector>

namespace framework {

namespace {

// True when `margins` leave some of a page of `size` (in the same unit) to
// print on, across and down.
bool leavesRoom(const QSizeF& size, const QMarginsF& margins) {
    return margins.left() + margins.right() < size.width() && margins.top() + margins.bottom() < size.height();
}

}  // namespace

QString MarginsLeaveNoRoomMessage(const QPageLayout& layout) {
    // The unit the dialog showed; one the message has no word for is told
    // in millimetres. A number stays on one line with its unit.
    QPageLayout::Unit unit = layout.units();
    QString word;
    switch (unit) {
    case QPageLayout::Inch:
        word = QStringLiteral("\u00a0in");
        break;
    case QPageLayout::Point:
        word = QStringLiteral("\u00a0pt");
        break;
    default:
        unit = QPageLayout::Millimeter;
        word = QStringLiteral("\u00a0mm");
        break;
    }
    const QSizeF page = layout.fullRect(unit).size();
    const QMarginsF m = layout.margins(unit);
    if (leavesRoom(page, m))
        return QString();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto length = [&](double v) { return english.toString(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) + word; };
    QStringList taken;
    if (m.left() + m.right() >= page.width())
        taken << QStringLiteral("left and right take ") + length(m.left() + m.right()) +
                     QStringLiteral(" of the page's ") + length(page.width()) + QStringLiteral(" width");
    if (m.top() + m.bottom() >= page.height())
        taken << QStringLiteral("top and bottom take ") + length(m.top() + m.bottom()) +
                     QStringLiteral(" of the page's ") + length(page.height()) + QStringLiteral(" height");
    return QStringLiteral("The margins leave no room to print on: ") + taken.join(QStringLiteral(", and ")) +
           QStringLiteral(".\nLeft and right together must stay below ") + length(page.width()) +
           QStringLiteral(", top and bottom below ") + length(page.height()) + QLatin1Char('.');
}

QString PrinterSettingsOf(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    return QStringLiteral("page=%1;orientation=%2;margins=%3,%4,%5,%6")
        .arg(static_cast<int>(layout.pageSize().id()))
        .arg(layout.orientation() == QPageLayout::Landscape ? 1 : 0)
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

bool ApplyPrinterSettings(QPrinter& printer, const QString& settings) {
    int page = -1, orientation = -1;
    QList<double> margins;
    for (const QString& field : settings.split(QLatin1Char(';'))) {
        const QString key = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        bool ok = false;
        if (key == QLatin1String("page")) {
            page = value.toInt(&ok);
            if (!ok || page < 0 || page > QPageSize::LastPageSize)
                return false;
        } else if (key == QLatin1String("orientation")) {
            orientation = value.toInt(&ok);
            if (!ok || (orientation != 0 && orientation != 1))
                return false;
        } else if (key == QLatin1String("margins")) {
            margins.clear();
            for (const QString& v : value.split(QLatin1Char(','))) {
                const double d = v.toDouble(&ok);
                if (!ok)
                    return false;
                margins << d;
            }
        }
    }
    if (page < 0 || orientation < 0 || margins.size() != 4)
        return false;
    const QPageSize size(static_cast<QPageSize::PageSizeId>(page));
    if (!size.isValid())
        return false;
    const QPageLayout::Orientation turned = orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The margins must be numbers that leave some of the page to print on;
    // any other set (not finite, below 0, as wide as the page) is not
    // applied, and the printer keeps the margins it has for the page, as at
    // a first run.
    QSizeF mm = size.size(QPageSize::Millimeter);
    if (turned == QPageLayout::Landscape)
        mm.transpose();
    const bool fits = std::all_of(margins.begin(), margins.end(), [](double m) { return std::isfinite(m) && m >= 0; }) &&
                      leavesRoom(mm, QMarginsF(margins[0], margins[1], margins[2], margins[3]));
    printer.setPageSize(size);
    printer.setPageOrientation(turned);
    if (fits)
        printer.setPageMargins(QMarginsF(margins[0], margins[1], margins[2], margins[3]), QPageLayout::Millimeter);
    return true;
}

namespace {

// Qt's page set-up dialog works with the PDF printer (the printer there is
// when the system has none) and sets its page, but its constructor still
// warns that it "cannot be used on non-native printers". That one warning
// is dropped while the dialog is made; every other message passes on.
QtMessageHandler g_previousHandler = nullptr;

void DropNonNativeWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("Cannot be used on non-native printers")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

class QtPageSetup : public PageSetupDialog {
public:
    std::optional<QString> Run(const QString& settings) override {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setResolution(300);
        if (!settings.isEmpty())
            ApplyPrinterSettings(printer, settings);
        const std::unique_ptr<QPageSetupDialog> dialog = BuildPageSetupDialog(printer);
        // Margins that leave no room are refused; the dialog opens again
        // with every value the user gave, until it is cancelled or fits.
        for (;;) {
            if (dialog->exec() != QDialog::Accepted)
                return std::nullopt;
            const QString refused = MarginsLeaveNoRoomMessage(printer.pageLayout());
            if (refused.isEmpty())
                return PrinterSettingsOf(printer);
            MsgBox(refused);
        }
    }
};

// Qt's print dialog fills its printer list only as it shows, so the size it
// would be given before is that of an empty list ("Print to Fil"), and it
// offers the PDF file in the home or current folder. Before it shows, the
// list and the file box are made as wide as their texts (the box at most
// half the work area), and the file of a job without one goes to the user's
// Documents folder, as the save dialogs' files do.
void FitToTexts(QPrintDialog& dialog, const QPrinter& printer) {
    if (auto* list = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
        QStringList names = QPrinterInfo::availablePrinterNames();
        names << QPrintDialog::tr("Print to File (PDF)");
        const QFontMetrics fm(list->font());
        int widest = 0;
        for (const QString& name : names)
            widest = std::max(widest, fm.horizontalAdvance(name));
        list->setMinimumWidth(list->sizeHint().width() + widest);
    }
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        if (printer.outputFileName().isEmpty()) {
            QString name = QFileInfo(file->text()).fileName();
            if (name.isEmpty())
                name = QStringLiteral("print.pdf");
            file->setText(QDir(Paths::get().DocumentsFolder()).filePath(name));
        }
        const QFontMetrics fm(file->font());
        int width = fm.horizontalAdvance(file->text()) + 4 * fm.averageCharWidth();
        const std::vector<QRect> areas = WorkAreas();
        if (!areas.empty())
            width = std::min(width, areas.front().width() / 2);
        file->setMinimumWidth(std::max(file->sizeHint().width(), width));
    }
}

class QtPrintDialog : public PrintDialog {
public:
    bool Run(QPrinter& printer) override { return BuildPrintDialog(printer)->exec() == QDialog::Accepted; }
};

}  // namespace

std::unique_ptr<QPageSetupDialog> BuildPageSetupDialog(QPrinter& printer) {
    g_previousHandler = qInstallMessageHandler(DropNonNativeWarning);
    auto dialog = std::make_unique<QPageSetupDialog>(&printer, nullptr);
    qInstallMessageHandler(g_previousHandler);
    QtPrompt::UseProgramKeysAndFocus(*dialog);
    QtPrompt::PlaceDialog(*dialog, QtPrompt::AskingWindow());
    return dialog;
}

std::unique_ptr<QPrintDialog> BuildPrintDialog(QPrinter& printer) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, nullptr);
    FitToTexts(*dialog, printer);
    QtPrompt::UseProgramKeysAndFocus(*dialog);
    QtPrompt::PlaceDialog(*dialog, QtPrompt::AskingWindow());
    return dialog;
}

PageSetupDialog& PageSetupDialog::defaultBinding() {
    static QtPageSetup binding;
    return binding;
}

QPaintDevice& PrintDialog::Page(QPrinter& printer) { return printer; }

PrintDialog& PrintDialog::defaultBinding() {
    static QtPrintDialog binding;
    return binding;
}

bool ScriptedPrintDialog::Run(QPrinter& printer) {
    ++runs;
    openedWith.push_back(PrinterSettingsOf(printer));
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.pop_front();
    if (a && !pdfFiles.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFiles.front());
        pdfFiles.pop_front();
    }
    return a;
}

QPaintDevice& ScriptedPrintDialog::Page(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printer;
    const QSizeF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const int height = mm.width() > 0 ? static_cast<int>(pageWidth * mm.height() / mm.width()) : pageWidth;
    page = QImage(pageWidth, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

}  // namespace framework

namespace framework {

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setFullPage(true);
    setResolution();
}

PrinterSetup::~PrinterSetup() = default;

void PrinterSetup::setResolution() { printer_->setResolution(std::min(horizontal_, vertical_)); }

void PrinterSetup::SetMaxHorizontalResolution(int dpi) {
    horizontal_ = dpi;
    setResolution();
}

void PrinterSetup::SetMaximumVerticalResolution(int dpi) {
    vertical_ = dpi;
    setResolution();
}

bool PrinterSetup::PageSetupDialog() {
    framework::PageSetupDialog& dialog = framework::PageSetupDialog::get();
    const std::optional<QString> accepted = dialog.Run(Settings());
    if (!accepted)
        return false;
    ApplyPrinterSettings(*printer_, *accepted);
    return true;
}

QPaintDevice* PrinterSetup::ShowPrinterDialog() {
    PrintDialog& dialog = PrintDialog::get();
    if (!dialog.Run(*printer_))
        return nullptr;
    // A settings string holds no full-page mode: the dialog may not change it.
    printer_->setFullPage(true);
    pdf_.Redirect(*printer_);
    return &dialog.Page(*printer_);
}

void PrinterSetup::Finish(const std::function<void(const PrintFileFailure&)>& failed) { pdf_.Finish(failed); }

void PdfJobFile::Redirect(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    target_ = printer.outputFileName();
    // Named as the whole-file writer names its temporary files and locked
    // while the job lives: a job killed half way leaves a file the start-up
    // sweep takes away, and no sweep takes it while the job writes it.
    scratch_ = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral(".tessara~print.pdf~XXXXXXXX.saving")));
    if (!scratch_->open() || ::flock(scratch_->handle(), LOCK_EX) != 0) {
        WriteFailure failure;
        failure.reason = scratch_->errorString();
        failure.kind = QFileDevice::OpenError;
        failure.step = SaveStep::Open;
        scratch_.reset();
        throw PrintFileFailure{target_, failure};
    }
    printer.setOutputFileName(scratch_->fileName());
}

void PdfJobFile::Finish(const std::function<void(const PrintFileFailure&)>& failed) {
    if (!scratch_)
        return;
    const std::unique_ptr<QTemporaryFile> scratch = std::move(scratch_);
    WriteFailure failure;
    failure.kind = QFileDevice::ReadError;
    failure.step = SaveStep::Write;
    if (!scratch->seek(0)) {
        failure.reason = scratch->errorString();
        throw PrintFileFailure{target_, failure};
    }
    const QByteArray bytes = scratch->readAll();
    if (scratch->error() != QFileDevice::NoError || bytes.isEmpty()) {
        failure.reason = scratch->error() != QFileDevice::NoError ? scratch->errorString()
                                                                   : QStringLiteral("The printer wrote no page.");
        throw PrintFileFailure{target_, failure};
    }
    // Written behind the windows: a PDF's sync on a slow disk holds neither
    // the screen nor the user.
    SaveQueue::PostBytes(target_, bytes, [target = target_, failed](const WriteFailure& f) {
        if (failed)
            failed(PrintFileFailure{target, f});
    });
}

double PrinterSetup::PageWidthInches() const { return printer_->pageLayout().fullRect(QPageLayout::Inch).width(); }

double PrinterSetup::PageHeightInches() const { return printer_->pageLayout().fullRect(QPageLayout::Inch).height(); }

QMarginsF PrinterSetup::MarginsInches() const { return printer_->pageLayout().margins(QPageLayout::Inch); }

}  // namespace framework
