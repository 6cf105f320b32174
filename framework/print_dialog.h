#pragma once
// Printing as the program's windows use it: the settings string that carries
// an accepted page set-up from one print job to the next
// (GlobalVariables::PrinterSettings), and the page set-up and print dialogs
// behind seams.
//
// The settings string is the program's own form of a page layout: the page
// size id, the orientation and the margins in millimetres, as
// "page=<QPageSize id>;orientation=<0 portrait|1 landscape>;margins=<l>,<t>,<r>,<b>".
// A string that cannot be read leaves the printer as it was.

#include "framework/whole_file_writer.h"
#include "platform/seam.h"

#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QTemporaryFile>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QPageLayout;
class QPageSetupDialog;
class QPaintDevice;
class QPrintDialog;
class QPrinter;

namespace framework {

QString PrinterSettingsOf(const QPrinter& printer);
// False (and the printer unchanged) when `settings` is not in the form above
// or names no page size. Margins that are not finite, below 0, or leave
// nothing of the page are not applied: the printer keeps its own margins for
// the page, those of a first run.
bool ApplyPrinterSettings(QPrinter& printer, const QString& settings);

// The message that refuses page margins leaving nothing of the page to print
// on, in the unit the layout has (a no-break space before it): what left
// and right take of the page's width, or top and bottom of its height, and
// the room the page has:
//   The margins leave no room to print on: left and right take 300 mm of the
//   page's 210 mm width.
//   Left and right together must stay below 210 mm, top and bottom below 297 mm.
// Empty when the margins leave room.
QString MarginsLeaveNoRoomMessage(const QPageLayout& layout);

// Qt's page set-up and print dialogs for `printer` as the production
// bindings show them: placed over the window the user works in
// (QtPrompt::AskingWindow), the print dialog's printer list and file box as
// wide as their texts. The printer outlives the dialog.
std::unique_ptr<QPageSetupDialog> BuildPageSetupDialog(QPrinter& printer);
std::unique_ptr<QPrintDialog> BuildPrintDialog(QPrinter& printer);

class PageSetupDialog {
public:
    virtual ~PageSetupDialog() = default;
    // Runs the page set-up dialog, placed as the print dialog, for a printer
    // set-up with `settings` (empty: the defaults) and a maximum resolution of
    // 300 dpi each way. Returns the accepted settings, or nothing when the
    // user cancelled (Cancel, Escape or the close box). Margins that leave no
    // room on the page are refused with MarginsLeaveNoRoomMessage, and the
    // dialog comes back with the user's values in it.
    virtual std::optional<QString> Run(const QString& settings) = 0;

    static PageSetupDialog& get() { return platform::Seam<PageSetupDialog>::get(); }
    static PageSetupDialog& defaultBinding();
};

// Test binding: records the settings each dialog opened with and answers
// from `answers` (nothing queued, or an empty optional: cancelled).
class ScriptedPageSetup : public PageSetupDialog {
public:
    std::optional<QString> Run(const QString& settings) override {
        openedWith.push_back(settings);
        std::optional<QString> a;
        if (!answers.empty()) {
            a.swap(answers.front());
            answers.pop_front();
        }
        return a;
    }
    std::deque<QString> openedWith;
    std::deque<std::optional<QString>> answers;
};

using ScopedScriptedPageSetup = platform::Installed<ScriptedPageSetup, PageSetupDialog>;

// The print dialog of one print job, and the page it draws on.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Runs the print dialog, without a parent window but placed over the
    // window the user works in (QtPrompt::PlaceDialog), for `printer`; true
    // when the user confirmed it (the printer then holds the choices).
    virtual bool Run(QPrinter& printer) = 0;
    // The device the job's one page is drawn on: the printer itself.
    virtual QPaintDevice& Page(QPrinter& printer);

    static PrintDialog& get() { return platform::Seam<PrintDialog>::get(); }
    static PrintDialog& defaultBinding();
};

// Test binding: answers from `answers` (nothing queued: cancelled) and draws
// the page on `page`, an image `pageWidth` pixels wide and as high as the
// printer's page at that width, instead of the printer. A confirmed dialog
// with a name queued in `pdfFiles` prints to that PDF file instead, as the
// dialog's "print to file" does.
class ScriptedPrintDialog : public PrintDialog {
public:
    bool Run(QPrinter& printer) override;
    QPaintDevice& Page(QPrinter& printer) override;
    std::deque<bool> answers;
    std::deque<QString> pdfFiles;
    int pageWidth = 2400;
    int runs = 0;
    // The settings string of the printer when the dialog opened.
    std::deque<QString> openedWith;
    QImage page;
};

using ScopedScriptedPrintDialog = platform::Installed<ScriptedPrintDialog, PrintDialog>;

// A PDF file of a print job that could not be written: the file and why
// (the whole-file writer's failure, with the system's reason).
struct PrintFileFailure {
    QString path;
    WriteFailure failure;
};

// The file of a print job to a PDF file: the printer draws into a private
// scratch file, never into the chosen file, which is written whole from it
// by the kit's writer (WriteFileWhole) once the page is done.
class PdfJobFile {
public:
    // When `printer` prints to a PDF file, sends its output to a scratch
    // file and keeps the chosen file as Target(). Throws a PrintFileFailure
    // when no scratch file can be made; nothing for a job to a printer.
    void Redirect(QPrinter& printer);
    // The chosen PDF file; empty for a job to a printer.
    const QString& Target() const { return target_; }
    // Hands the page's file to the writer behind the windows
    // (framework::SaveQueue), to be written whole; throws a PrintFileFailure
    // when the printed page cannot be read back, and `failed` runs on the
    // GUI thread when the write fails. Nothing for a job to a printer.
    void Finish(const std::function<void(const PrintFileFailure&)>& failed);

private:
    QString target_;
    std::unique_ptr<QTemporaryFile> scratch_;
};

// The printer of one report print job: a full-page printer (the whole sheet
// is the page, measured from the paper's corner), its settings string, the
// page set-up and print dialogs through their seams, and the page the job
// draws on. A job printed to a PDF file is drawn into a private scratch file
// and, once its page is done (Finish), written to the chosen file by the
// kit's whole-file writer (WriteFileWhole: synced, whole or not at all), so
// a failed job leaves no file or the previous one as it was.
class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // The resolution asked of the printer, dots per inch (the lower of the two).
    void SetMaxHorizontalResolution(int dpi);
    void SetMaximumVerticalResolution(int dpi);
    QString Settings() const { return PrinterSettingsOf(*printer_); }
    // A string that cannot be read leaves the printer as it was.
    void SetSettings(const QString& settings) { ApplyPrinterSettings(*printer_, settings); }
    // The page set-up dialog from the current settings; true when confirmed
    // (the printer then holds the new settings).
    bool PageSetupDialog();
    // The print dialog; the device to draw the page on, or nullptr when the
    // user cancelled. Throws a PrintFileFailure when a PDF job has no
    // scratch file to draw into.
    QPaintDevice* ShowPrinterDialog();
    // The PDF file the confirmed dialog chose; empty for a printer.
    const QString& PdfTarget() const { return pdf_.Target(); }
    // Hands a PDF job's file to the writer (PdfJobFile::Finish). Nothing
    // for a job to a printer.
    void Finish(const std::function<void(const PrintFileFailure&)>& failed);

    // The paper, in inches, as the orientation turns it.
    double PageWidthInches() const;
    double PageHeightInches() const;
    // The page set-up's margins, left, top, right and bottom, in inches.
    QMarginsF MarginsInches() const;

private:
    void setResolution();
    std::unique_ptr<QPrinter> printer_;
    int horizontal_ = 600, vertical_ = 600;
    PdfJobFile pdf_;
};

}  // namespace framework
