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

// The chapters of `folder` in the order of the numbers their files begin
// with: every file named "<number>-<name>.md". A chapter without a level-1
// heading on its first line, or with a second one, is refused with a message
// in `error`.
QList<Chapter> ReadChapters(const QString& folder, QString* error);

// The picture names a Markdown text references as ![caption](shots/<name>.png),
// in order of reference, each once.
QStringList PictureReferences(const QString& markdown);

// A term of the index and the pages it stands on, in order.
struct IndexEntry {
    QString term;
    QList<int> pages;
};

// The contents of a rendered manual, as the test and the build report it.
struct Rendered {
    int pages = 0;
    QStringList headings;  // level-1 headings, in order
    QStringList pictures;  // picture names placed, in order, each once
    // The index after the last chapter: the chapters' titles, the words
    // they set in bold and their code spans, in alphabetical order.
    QList<IndexEntry> index;
    int indexFirstPage = 0;
};

// Renders the chapters with the pictures of `shotsFolder` into the PDF file
// `pdfPath`: a contents list after the title page, chapters on new pages,
// pictures kept with their text, tables ruled, page numbers, and the index.
// False, with the reason in `error`, when a referenced picture is missing,
// a picture shows twice (one name placed twice, or two of the same pixels),
// a link's markup would print as text ("](#index:...)") or the file cannot
// be written.
bool RenderManual(const QList<Chapter>& chapters, const QString& shotsFolder, const QString& pdfPath,
                  Rendered* out, QString* error);

}  // namespace manual
