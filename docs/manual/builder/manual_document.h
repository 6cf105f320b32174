#pragma once
// The Help manual as a document: the chapter sources of the manual folder
// (docs/manual/NN-name.md, put together in file-name order), the window
// pictures they reference (shots/<name>.png), and the rendering of the whole
// into one PDF file with a contents list, chapter starts on new pages and
// page numbers.

#include <QList>
#include <QString>
#include <QStringList>

namespace manual {

struct Chapter {
    QString file;      // the source file's name, e.g. "10-getting-started.md"
    QString title;     // the text of its one level-1 heading
    QString markdown;  // the whole source
};

// The chapters of `folder` in file-name order: every file named
// "<two digits>-<name>.md". A chapter without a level-1 heading on its first
// line, or with a second one, is refused with a message in `error`.
QList<Chapter> ReadChapters(const QString& folder, QString* error);

// The picture names a Markdown text references as ![caption](shots/<name>.png),
// in order of reference, each once.
QStringList PictureReferences(const QString& markdown);

// The contents of a rendered manual, as the test and the build report it.
struct Rendered {
    int pages = 0;
    QStringList headings;  // level-1 headings, in order
    QStringList pictures;  // picture names placed, in order, each once
};

// Renders the chapters with the pictures of `shotsFolder` into the PDF file
// `pdfPath`. False, with the reason in `error`, when a referenced picture is
// missing or the file cannot be written.
bool RenderManual(const QList<Chapter>& chapters, const QString& shotsFolder, const QString& pdfPath,
                  Rendered* out, QString* error);

}  // namespace manual
