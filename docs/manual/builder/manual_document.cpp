#include "manual_document.h"

#include <QAbstractTextDocumentLayout>
#include <QCollator>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace manual {

namespace {

const QRegularExpression& pictureLink() {
    static const QRegularExpression re(QStringLiteral(R"(!\[([^\]]*)\]\(shots/([A-Za-z0-9_-]+)\.png\))"));
    return re;
}

const QString kContentsTitle = QStringLiteral("Contents");
const QString kContentsMark = QStringLiteral("@@contents@@");
const QString kIndexTitle = QStringLiteral("Index");
constexpr int kResolution = 300;     // dots per inch of the PDF's layout
constexpr qreal kScreenDpi = 96.0;   // the grabs' pixels are screen pixels
constexpr qreal kToScreen = kScreenDpi / kResolution;
const QColor kRule(0x99, 0x99, 0x99);

// The page as the PDF writer gives it: the text's area and, below it, the
// foot that holds the page number.
struct Page {
    QSizeF body;
    qreal footer = 0;
};

// Each picture line gains its caption as an italic paragraph below it, and
// tables are taken out of list items.
QString withCaptions(const QString& markdown, QStringList* captions) {
    QString out;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // A table stands on its own: Qt's layout loses what follows a table
        // nested in a list item.
        if (line.startsWith(QLatin1Char(' ')) && line.trimmed().startsWith(QLatin1Char('|')))
            line = line.trimmed();
        out += line + QLatin1Char('\n');
        const QRegularExpressionMatch m = pictureLink().match(line.trimmed());
        if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == line.trimmed().size() &&
            !m.captured(1).trimmed().isEmpty())
        {
            out += QStringLiteral("\n*%1*\n").arg(m.captured(1).trimmed());
            *captions << m.captured(1).trimmed();
        }
    }
    return out;
}

int headingLevel(const QTextBlock& b) { return b.blockFormat().headingLevel(); }

bool isCode(const QTextBlock& b) {
    const QTextBlockFormat bf = b.blockFormat();
    return bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines();
}

// The one Markdown text of the manual: the chapters in order, the contents
// list's place after the title page, the captions below their pictures.
QString assemble(const QList<Chapter>& chapters, QStringList* captions) {
    QString all;
    for (int i = 0; i < chapters.size(); ++i) {
        all += withCaptions(chapters[i].markdown, captions) + QStringLiteral("\n\n");
        if (i == 0)
            all += QStringLiteral("# %1\n\n%2\n\n").arg(kContentsTitle, kContentsMark);
    }
    return all;
}

// A picture shows once in the manual: the same name twice is refused with
// the chapters that name it.
bool eachPictureOnce(const QList<Chapter>& chapters, QString* error) {
    QHash<QString, QString> firstIn;
    for (const Chapter& c : chapters) {
        auto it = pictureLink().globalMatch(c.markdown);
        while (it.hasNext()) {
            const QString name = it.next().captured(2);
            if (firstIn.contains(name)) {
                *error = QStringLiteral("picture %1 is placed twice, in %2 and in %3: each picture shows once")
                             .arg(name, firstIn.value(name), c.file);
                return false;
            }
            firstIn.insert(name, c.file);
        }
    }
    return true;
}

// The name under which a marked term goes into the index, kept in its
// characters' format once the link that marked it is taken out.
constexpr int kIndexName = QTextFormat::UserProperty + 1;
const QString kIndexLink = QStringLiteral("#index");

// The index marks of the chapters: a link to "#index" ("[Duv](#index)")
// files its words under themselves, one to "#index:Name" under Name. The
// words then read as the text around them (no link colour, no underline),
// their characters keeping the name (kIndexName).
void markIndexTerms(QTextDocument& doc) {
    struct Piece {
        int from, length;
        QString href, text;
    };
    QList<Piece> pieces;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            const QTextCharFormat cf = frag.isValid() ? frag.charFormat() : QTextCharFormat();
            const QString href = cf.anchorHref();
            if (cf.isAnchor() && (href == kIndexLink || href.startsWith(kIndexLink + QLatin1Char(':'))))
                pieces << Piece{frag.position(), frag.length(), href, frag.text()};
        }
    // One link split into fragments (a change of format inside it) is one term.
    QList<QString> names(pieces.size());
    for (qsizetype i = 0; i < pieces.size();) {
        qsizetype j = i + 1;
        QString text = pieces[i].text;
        while (j < pieces.size() && pieces[j].href == pieces[i].href &&
               pieces[j].from == pieces[j - 1].from + pieces[j - 1].length)
            text += pieces[j++].text;
        const QString name = pieces[i].href == kIndexLink
                                 ? text
                                 : QUrl::fromPercentEncoding(pieces[i].href.mid(kIndexLink.size() + 1).toUtf8());
        for (qsizetype k = i; k < j; ++k)
            names[k] = name;
        i = j;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QTextCursor c(&doc);
        c.setPosition(pieces[i].from);
        c.setPosition(pieces[i].from + pieces[i].length, QTextCursor::KeepAnchor);
        QTextCharFormat cf = c.charFormat();
        cf.clearProperty(QTextFormat::IsAnchor);
        cf.clearProperty(QTextFormat::AnchorHref);
        cf.clearForeground();
        cf.setFontUnderline(false);
        cf.setProperty(kIndexName, names[i]);
        c.setCharFormat(cf);
    }
}

// A link the Markdown reader did not take (a blank in a bare "(#index:...)"
// target, a bracket left open) prints its markup as text: the rendering
// stops, naming the words, so that no page shows "](#".
bool noLinkMarkupShows(const QTextDocument& doc, QString* error) {
    static const QRegularExpression markup(QStringLiteral(R"(\]\(<?#|\(<?#index\b)"));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (isCode(b))
            continue;
        const QString text = b.text();
        const QRegularExpressionMatch m = markup.match(text);
        if (m.hasMatch()) {
            const qsizetype from = std::max<qsizetype>(0, m.capturedStart() - 30);
            *error = QStringLiteral("a link's markup shows as text: \"%1\"").arg(text.mid(from, 70));
            return false;
        }
    }
    return true;
}

// The house style: space above the headings, framed code.
void styleBlocks(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        const int level = headingLevel(b);
        if (level == 1) {
            bf.setBottomMargin(10);
        } else if (level == 2) {
            bf.setTopMargin(16);
            bf.setBottomMargin(5);
        } else if (level >= 3) {
            bf.setTopMargin(11);
            bf.setBottomMargin(3);
        } else if (isCode(b)) {
            bf.setBackground(QColor(0xF2, 0xF2, 0xF2));
            bf.setLeftMargin(8);
        } else {
            continue;
        }
        QTextCursor(b).setBlockFormat(bf);
    }
}

// Tables read as grids: a rule around every cell, the heading row (a
// Markdown table's first) shaded.
void styleTables(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat tf = table->format();
        tf.setBorder(0.6);
        tf.setBorderBrush(kRule);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
        tf.setCellSpacing(0);
        tf.setTopMargin(4);
        tf.setBottomMargin(8);
        table->setFormat(tf);
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setBorder(0.6);
                cf.setBorderBrush(kRule);
                cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                if (r == 0)
                    cf.setBackground(QColor(0xEC, 0xEC, 0xEC));
                cell.setFormat(cf);
            }
    }
}

// The pictures: every referenced one must be there, scaled to fit the text
// width and at most about half a page high, centred with its caption. Two
// pictures of the same pixels are one picture shown twice, and refused.
bool placePictures(QTextDocument& doc, const QString& shotsFolder, const Page& page, const QStringList& captions,
                   QStringList* placed, QString* error) {
    const qreal maxW = page.body.width() * kToScreen;
    const qreal maxH = page.body.height() * kToScreen * 0.55;
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            if (frag.isValid() && frag.charFormat().isImageFormat())
                pictures << Picture{frag.position(), frag.length(), frag.charFormat().toImageFormat()};
        }
    static const QRegularExpression shotName(QStringLiteral(R"(^shots/([A-Za-z0-9_-]+)\.png$)"));
    QHash<QByteArray, QString> byPixels;
    for (Picture& pic : pictures) {
        const QString ref = pic.format.name();
        const QRegularExpressionMatch m = shotName.match(ref);
        if (!m.hasMatch()) {
            *error = QStringLiteral("picture %1 is not in shots/").arg(ref);
            return false;
        }
        const QString name = m.captured(1);
        const QImage shot(QDir(shotsFolder).filePath(name + QStringLiteral(".png")));
        if (shot.isNull()) {
            *error = QStringLiteral("picture %1 is missing from %2").arg(ref, shotsFolder);
            return false;
        }
        const QImage pixels = shot.convertToFormat(QImage::Format_ARGB32);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()));
        const QByteArray key = hash.result();
        if (byPixels.contains(key) && byPixels.value(key) != name) {
            *error = QStringLiteral("pictures %1 and %2 are the same picture: each picture shows once")
                         .arg(byPixels.value(key), name);
            return false;
        }
        byPixels.insert(key, name);
        doc.addResource(QTextDocument::ImageResource, QUrl(ref), shot);
        const qreal scale = std::min({1.0, maxW / shot.width(), maxH / shot.height()});
        pic.format.setWidth(std::floor(shot.width() * scale));
        pic.format.setHeight(std::floor(shot.height() * scale));
        QTextCursor c(&doc);
        c.setPosition(pic.position);
        c.setPosition(pic.position + pic.length, QTextCursor::KeepAnchor);
        c.setCharFormat(pic.format);
        if (!placed->contains(name))
            *placed << name;
        // The picture's paragraph and its caption, the next one, centred.
        const QTextBlock b = doc.findBlock(pic.position);
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(Qt::AlignHCenter);
        QTextCursor(b).setBlockFormat(bf);
        const QTextBlock next = b.next();
        if (next.isValid() && headingLevel(next) == 0 && captions.contains(next.text())) {
            QTextBlockFormat nf = next.blockFormat();
            nf.setAlignment(Qt::AlignHCenter);
            nf.setBottomMargin(std::max(nf.bottomMargin(), 12.0));
            QTextCursor(next).setBlockFormat(nf);
        }
    }
    return true;
}

// A line of the contents list: a heading and the level it shows at. The
// index has no heading in the document (its pages are drawn after it).
struct Entry {
    QTextBlock block;
    int level;
    QString text;
};

// Chapters start on new pages; the headings of the contents list, the
// chapters' titles and the contents list's place.
bool breakChapters(QTextDocument& doc, QList<Entry>* entries, QTextBlock* contentsMark, QStringList* headings,
                   QString* error) {
    int chapterIndex = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = headingLevel(b);
        if (b.text() == kContentsMark)
            *contentsMark = b;
        if (level == 1) {
            if (chapterIndex > 0) {
                QTextBlockFormat bf = b.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(bf);
            }
            ++chapterIndex;
            if (b.text() != kContentsTitle && chapterIndex > 1)
                *entries << Entry{b, 1, b.text()};
            if (b.text() != kContentsTitle)
                *headings << b.text();
        } else if (level == 2 && chapterIndex > 2) {
            *entries << Entry{b, 2, b.text()};
        }
    }
    if (!contentsMark->isValid()) {
        *error = QStringLiteral("the contents list has no place");
        return false;
    }
    *entries << Entry{QTextBlock(), 1, kIndexTitle};
    return true;
}

// The contents list in its place: a two-column table, the page numbers
// filled in once the document is laid out (a number never changes a row's
// height).
QTextTable* insertContents(QTextDocument& doc, const QTextBlock& contentsMark, const QList<Entry>& entries) {
    QTextCursor mark(&doc);
    mark.setPosition(contentsMark.position());
    mark.setPosition(contentsMark.position() + contentsMark.length() - 1, QTextCursor::KeepAnchor);
    mark.removeSelectedText();
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1.5);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                  QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable* table = mark.insertTable(static_cast<int>(entries.size()), 2, tf);
    for (int r = 0; r < entries.size(); ++r) {
        QTextCursor cell = table->cellAt(r, 0).firstCursorPosition();
        QTextCharFormat cf;
        QTextBlockFormat bf;
        if (entries[r].level == 1) {
            cf.setFontWeight(QFont::Bold);
            bf.setTopMargin(r == 0 ? 0 : 6);
        } else {
            bf.setLeftMargin(18);
        }
        cell.setBlockFormat(bf);
        cell.insertText(entries[r].text, cf);
        QTextCursor num = table->cellAt(r, 1).firstCursorPosition();
        QTextBlockFormat nf = bf;
        nf.setLeftMargin(0);
        nf.setAlignment(Qt::AlignRight);
        num.setBlockFormat(nf);
    }
    return table;
}

qreal pageEnd(qreal y, const Page& page) { return (std::floor(y / page.body.height()) + 1) * page.body.height(); }

// Where a block's first line stands in the document (a line that did not
// fit on a page stands at the top of the next one, below its block's top).
qreal firstLineTop(const QTextDocument& doc, const QTextBlock& b) {
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const QTextLayout* layout = b.layout();
    if (!layout || layout->lineCount() == 0)
        return r.top();
    return r.top() + layout->lineAt(0).y();
}

bool holdsPicture(const QTextBlock& b) {
    for (auto f = b.begin(); !f.atEnd(); ++f)
        if (f.fragment().isValid() && f.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// The picture of a picture block, to be scaled.
QTextFragment pictureOf(const QTextBlock& b) {
    for (auto f = b.begin(); !f.atEnd(); ++f)
        if (f.fragment().isValid() && f.fragment().charFormat().isImageFormat())
            return f.fragment();
    return {};
}

// The text stays with what it introduces, and no page is left half empty:
// a section heading that would end a page with only a few lines below it
// starts the next page; a picture that would leave a large part of its page
// empty is made smaller to fit there (down to 60 % of its size), or, when it
// cannot be or too little of the page is left to try, takes the heading it
// follows along to the next page. A move
// shifts what follows it in its chapter only by part of a page: the next
// chapter starts on a page of its own, so each round mends the first such
// place of every chapter and lays the document out again.
void keepTextTogether(QTextDocument& doc, const Page& page, const QFont& font, QPaintDevice* device) {
    const qreal line = QFontMetricsF(font, device).lineSpacing();
    const qreal keep = 4.5 * line;
    const qreal height = page.body.height();
    QHash<int, QSizeF> planned;  // each picture's first size, by position
    for (int round = 0; round < 80; ++round) {
        bool moved = false;
        bool chapterMoved = false;
        QTextCursor edits(&doc);
        edits.beginEditBlock();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const int level = headingLevel(b);
            if (level == 1)
                chapterMoved = false;
            if (chapterMoved || level == 1 || b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
                continue;
            if (level >= 2) {
                // A heading followed by a picture is judged with the picture.
                const QTextBlock next = b.next();
                if (next.isValid() && holdsPicture(next))
                    continue;
                const QRectF r = doc.documentLayout()->blockBoundingRect(b);
                if (r.bottom() + keep > pageEnd(r.top(), page)) {
                    QTextBlockFormat bf = b.blockFormat();
                    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(b).setBlockFormat(bf);
                    moved = chapterMoved = true;
                }
                continue;
            }
            if (!holdsPicture(b) || !b.previous().isValid())
                continue;
            // A picture that went to the next page: how much of the page
            // before it stays empty.
            const QTextBlock before = b.previous();
            const qreal top = firstLineTop(doc, b);
            const qreal textEnd = doc.documentLayout()->blockBoundingRect(before).bottom();
            if (std::floor(top / height) == std::floor(std::max(0.0, textEnd - 1) / height))
                continue;
            const qreal empty = pageEnd(std::max(0.0, textEnd - 1), page) - textEnd;
            const bool headingLeft = headingLevel(before) >= 2 &&
                                     before.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_AlwaysBefore;
            if (empty < 0.25 * height) {
                // Too little room to scale the picture into: its heading
                // would end the page alone, so it goes along.
                if (headingLeft) {
                    QTextBlockFormat bf = before.blockFormat();
                    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(before).setBlockFormat(bf);
                    moved = chapterMoved = true;
                }
                continue;
            }
            const QTextFragment frag = pictureOf(b);
            QTextImageFormat image = frag.charFormat().toImageFormat();
            const QSizeF now(image.width(), image.height());
            const QSizeF first = planned.value(frag.position(), now);
            planned.insert(frag.position(), first);
            // The picture's height on the page, and what goes with it: the
            // rest of its line and paragraph, and the caption below.
            const qreal pictureHeight = now.height() / kToScreen;
            QTextBlock caption = b.next();
            qreal below = 0;
            if (caption.isValid() && headingLevel(caption) == 0 && !holdsPicture(caption))
                below = doc.documentLayout()->blockBoundingRect(caption).bottom() -
                        doc.documentLayout()->blockBoundingRect(b).bottom();
            const QRectF own = doc.documentLayout()->blockBoundingRect(b);
            const qreal rest = (own.bottom() - top) - pictureHeight + below;
            const qreal room = empty - rest - line;
            const qreal scale = room / pictureHeight;
            if (room > 0 && now.height() * scale >= 0.6 * first.height()) {
                image.setWidth(std::floor(now.width() * scale));
                image.setHeight(std::floor(now.height() * scale));
                QTextCursor c(&doc);
                c.setPosition(frag.position());
                c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
                c.setCharFormat(image);
                moved = chapterMoved = true;
            } else if (headingLeft) {
                QTextBlockFormat bf = before.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(before).setBlockFormat(bf);
                moved = chapterMoved = true;
            }
        }
        edits.endEditBlock();
        if (!moved)
            break;
        doc.setPageSize(page.body);
    }
}

// A line of a code block wider than the text breaks where a reader expects
// it: before an option (a blank and a "-"), after a path separator, after a
// blank, and only where none of them falls within the width at the last
// character that fits. Every character stays, the rest on the next line of
// the block, indented below its first line (a hanging indent: the block's
// text gains no characters but the line breaks).
void breakLongCodeLines(QTextDocument& doc, const Page& page) {
    struct Break {
        QTextBlock block;
        QList<int> at;  // positions in the block before which a line starts
        qreal hang;
    };
    QList<Break> breaks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!isCode(b))
            continue;
        doc.documentLayout()->blockBoundingRect(b);  // the layout goes only as far as it is asked
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() != 1)
            continue;
        const QString text = b.text();
        const int n = static_cast<int>(text.size());
        const QTextLine line = layout->lineAt(0);
        const qreal left = b.blockFormat().leftMargin();
        if (n == 0 || left + line.naturalTextWidth() <= page.body.width())
            continue;
        const auto x = [&](int position) { return line.cursorToX(position); };
        const qreal hang = 4 * (x(n) - x(0)) / n;  // four characters of the code's font
        Break br{b, {}, hang};
        int start = 0;
        while (start < n) {
            const qreal room = page.body.width() - left - (br.at.isEmpty() ? 0 : hang);
            if (x(n) - x(start) <= room)
                break;
            // The rightmost place of the best kind that fits.
            int best = -1, bestKind = 4;
            for (int i = start + 1; i < n && x(i) - x(start) <= room; ++i) {
                const QChar before = text[i - 1];
                const int kind = before == QLatin1Char(' ') && text[i] == QLatin1Char('-') ? 0
                                 : before == QLatin1Char('/')                           ? 1
                                 : before == QLatin1Char(' ')                           ? 2
                                                                                        : 3;
                if (kind <= bestKind) {
                    best = i;
                    bestKind = kind;
                }
            }
            start = std::max(best, start + 1);
            br.at << start;
        }
        breaks << br;
    }
    if (breaks.isEmpty())
        return;
    QTextCursor edits(&doc);
    edits.beginEditBlock();
    for (const Break& br : breaks) {
        QTextBlockFormat bf = br.block.blockFormat();
        bf.setLeftMargin(bf.leftMargin() + br.hang);
        bf.setTextIndent(-br.hang);
        QTextCursor c(br.block);
        c.setBlockFormat(bf);
        // From the end, so that each position still holds.
        for (auto it = br.at.rbegin(); it != br.at.rend(); ++it) {
            c.setPosition(br.block.position() + *it);
            c.insertText(QString(QChar::LineSeparator));
        }
    }
    edits.endEditBlock();
    doc.setPageSize(page.body);
}

// The page, from 1, that a place of the document's layout falls on.
int pageAt(const Page& page, qreal y) { return static_cast<int>(y / page.body.height()) + 1; }

int pageOf(const QTextDocument& doc, const Page& page, const QTextBlock& b) {
    return pageAt(page, firstLineTop(doc, b));
}

// The page numbers of the contents list, as one edit block: the layout
// follows the numbers once, not one by one.
void fillContents(QTextDocument& doc, QTextTable* table, const QList<Entry>& entries, const Page& page,
                  int indexPage) {
    QTextCursor numbers(&doc);
    numbers.beginEditBlock();
    for (int r = 0; r < entries.size(); ++r) {
        QTextCursor num = table->cellAt(r, 1).firstCursorPosition();
        QTextCharFormat cf;
        if (entries[r].level == 1)
            cf.setFontWeight(QFont::Bold);
        const int at = entries[r].block.isValid() ? pageOf(doc, page, entries[r].block) : indexPage;
        num.insertText(QString::number(at), cf);
    }
    numbers.endEditBlock();
    doc.setPageSize(page.body);
}

// ---- the index ------------------------------------------------------------

// A term as the index shows it: the marked-up words without the punctuation
// that ends them in the sentence ("Load...:" is "Load...") and without an
// article in front. Words that begin
// with a letter are terms, after the signs of an option or a file name
// ("--simulate-instruments", ".csv", "~/.config"); a code span is a term when
// it is one name (no blanks, no formula).
QString indexTerm(QString text, bool code) {
    text = text.simplified();
    while (!text.isEmpty() && QStringLiteral(":;,(").contains(text.back()))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String("...")))
        text.chop(1);
    text = text.trimmed();
    if (text.size() < 2 || text.size() > 48)
        return {};
    if (code && (text.contains(QLatin1Char(' ')) || text.contains(QRegularExpression(QStringLiteral(R"([=\[\]()<>"+*])")))))
        return {};
    // "The blue ring" is filed as "blue ring".
    for (const QLatin1String article : {QLatin1String("The "), QLatin1String("An "), QLatin1String("A ")})
        if (!code && text.startsWith(article) && text.size() > article.size() + 1)
            text = text.mid(article.size());
    int first = 0;
    while (first < text.size() && QStringLiteral("-.~/").contains(text[first]))
        ++first;
    if (first == text.size() || !text[first].isLetter())
        return {};
    return text;
}

// Whether a block is one of the contents list's, whose words are not terms.
bool inTable(const QTextBlock& b, const QTextTable* table) {
    return table && QTextCursor(b).currentTable() == table;
}

// Whether a block is a table's heading row (a Markdown table's first),
// whose bold words are column names, not terms.
bool inHeadingRow(const QTextBlock& b) {
    const QTextCursor c(b);
    const QTextTable* t = c.currentTable();
    return t && t->cellAt(c).row() < std::max(1, t->format().headerRowCount());
}

// The index's terms, from the chapters' own markup: the chapters' titles,
// the words marked for the index at their explanation (markIndexTerms), the
// words in bold that open a paragraph or list item (the controls, keys and
// terms a definition explains) and the code spans (options, file names,
// keys of the files), each with the pages it stands on.
QList<IndexEntry> collectIndex(const QTextDocument& doc, const Page& page, const QTextTable* contents) {
    std::map<QString, IndexEntry> terms;  // by the folded term
    auto add = [&](const QString& raw, int at, bool code) {
        const QString term = indexTerm(raw, code);
        if (term.isEmpty())
            return;
        IndexEntry& e = terms[term.toCaseFolded()];
        if (e.term.isEmpty())
            e.term = term;
        if (!e.pages.contains(at))
            e.pages << at;
    };
    int chapter = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = headingLevel(b);
        if (level == 1)
            ++chapter;
        // The title page and the contents list name nothing of their own.
        if (chapter <= 2 || inTable(b, contents))
            continue;
        if (level == 1) {
            add(b.text(), pageOf(doc, page, b), false);
            continue;
        }
        if (level > 0 || isCode(b) || inHeadingRow(b))
            continue;
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        const QTextLayout* layout = b.layout();
        // Runs of one kind of markup, joined across fragments (a bold run
        // split by a change of colour is one term). A bold run is a term
        // where it opens its paragraph or list item, as the word a
        // definition explains ("**Tune**: repeated measurement"); bold in a
        // sentence ("click **OK**") is not.
        QString run, marked;
        int runPage = 0;
        int runKind = 0;  // 0 none, 1 bold, 2 code, 3 marked for the index
        auto flush = [&] {
            if (runKind == 3)
                add(marked, runPage, false);
            else if (runKind != 0)
                add(run, runPage, runKind == 2);
            run.clear();
            runKind = 0;
        };
        bool opening = true;  // no text of the block before this fragment
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            if (!frag.isValid() || frag.charFormat().isImageFormat()) {
                flush();
                opening = false;
                continue;
            }
            const QTextCharFormat cf = frag.charFormat();
            const bool bold = cf.fontWeight() >= QFont::DemiBold && !cf.fontItalic();
            int kind = 0;
            if (cf.hasProperty(kIndexName))
                kind = 3;
            else if (cf.fontFixedPitch() || cf.fontFamilies().toStringList().contains(QLatin1String("monospace")))
                kind = 2;
            else if (bold && (opening || runKind == 1))
                kind = 1;
            const QString name = kind == 3 ? cf.property(kIndexName).toString() : QString();
            if (kind != runKind || (kind == 3 && name != marked))
                flush();
            opening = opening && kind == 1;
            if (kind == 0)
                continue;
            if (runKind == 0) {
                runKind = kind;
                marked = name;
                const int inBlock = frag.position() - b.position();
                const QTextLine l = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
                runPage = pageAt(page, r.top() + (l.isValid() ? l.y() : 0));
            }
            run += frag.text();
        }
        flush();
    }
    QList<IndexEntry> out;
    for (auto& [key, e] : terms) {
        std::sort(e.pages.begin(), e.pages.end());
        out << e;
    }
    // In alphabetical order of the words, signs in front ignored
    // ("--simulate-instruments" goes with the S).
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    auto sortKey = [](const QString& t) {
        int i = 0;
        while (i < t.size() && !t[i].isLetterOrNumber())
            ++i;
        return t.mid(i);
    };
    std::stable_sort(out.begin(), out.end(), [&](const IndexEntry& a, const IndexEntry& b) {
        const int c = collator.compare(sortKey(a.term), sortKey(b.term));
        return c != 0 ? c < 0 : a.term < b.term;
    });
    return out;
}

// The letter an entry is filed under: its first letter, or "0-9" for
// numbers and signs.
QString indexGroup(const QString& term) {
    for (const QChar c : term)
        if (c.isLetter())
            return QString(c.toUpper());
        else if (c.isDigit())
            return QStringLiteral("0-9");
    return QStringLiteral("0-9");
}

// A line drawn on an index page.
struct IndexLine {
    enum Kind { Title, Letter, Entry };
    int page;  // of the index, from 0
    QPointF at;
    QString text;
    Kind kind;
};

// The index set in two columns below its title: each entry on one line, its
// words and page numbers running on indented lines where they do not fit; a
// letter above each group.
struct IndexSetting {
    QList<IndexLine> lines;
    int pages = 0;
    QFont title, letter, text;
};

IndexSetting setIndex(const QList<IndexEntry>& entries, const Page& page, const QFont& base, QPaintDevice* device) {
    IndexSetting s;
    s.text = base;
    s.text.setPointSizeF(9);
    s.letter = s.text;
    s.letter.setBold(true);
    s.title = base;
    s.title.setPointSizeF(base.pointSizeF() * 2);
    s.title.setBold(true);
    const QFontMetricsF fm(s.text, device);
    const qreal gap = 8.0 / 25.4 * kResolution;
    const qreal columnWidth = (page.body.width() - gap) / 2;
    const qreal lineHeight = fm.lineSpacing();
    const qreal indent = 3 * fm.horizontalAdvance(QLatin1Char('n'));
    const qreal titleHeight = QFontMetricsF(s.title, device).lineSpacing() * 1.6;
    int pageNo = 0, column = 0;
    qreal y = titleHeight;
    s.lines << IndexLine{0, QPointF(0, 0), kIndexTitle, IndexLine::Title};
    auto newLine = [&](int needed) {
        if (y + needed * lineHeight > page.body.height()) {
            if (++column == 2) {
                column = 0;
                ++pageNo;
            }
            y = 0;
        }
    };
    QString group;
    for (const IndexEntry& e : entries) {
        // The words of the entry, then its pages, broken where a column ends.
        const QString pages = std::accumulate(e.pages.begin(), e.pages.end(), QString(), [](QString a, int p) {
            return a.isEmpty() ? QString::number(p) : a + QStringLiteral(", ") + QString::number(p);
        });
        // Word by word: a term too long for its column, or one whose first
        // page does not fit beside it, runs on to the next line too.
        QStringList words = e.term.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype termWords = words.size();
        words += pages.split(QLatin1Char(' '));
        QStringList rows;
        QString row;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString gap = row.isEmpty() ? QString() : i == termWords ? QStringLiteral("  ") : QStringLiteral(" ");
            const qreal width = columnWidth - (rows.isEmpty() ? 0 : indent);
            if (!row.isEmpty() && fm.horizontalAdvance(row + gap + words[i]) > width) {
                rows << row;
                row = words[i];
            } else {
                row += gap + words[i];
            }
        }
        rows << row;
        if (const QString g = indexGroup(e.term); g != group) {
            group = g;
            if (y > 0)
                y += lineHeight * 0.6;
            newLine(2 + static_cast<int>(rows.size()));
            s.lines << IndexLine{pageNo, QPointF(column * (columnWidth + gap), y), group, IndexLine::Letter};
            y += lineHeight * 1.2;
        }
        newLine(static_cast<int>(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            s.lines << IndexLine{pageNo, QPointF(column * (columnWidth + gap) + (i ? indent : 0), y), rows[i],
                                 IndexLine::Entry};
            y += lineHeight;
        }
    }
    s.pages = pageNo + 1;
    return s;
}

// ---- the pages ------------------------------------------------------------

void paintFoot(QPainter& p, const Page& page, const QFont& font, int number) {
    QFont small = font;
    small.setPointSizeF(8.5);
    p.setFont(small);
    p.setPen(QColor(90, 90, 90));
    const QRectF foot(0, page.body.height() + page.footer * 0.25, page.body.width(), page.footer * 0.75);
    p.drawLine(QPointF(0, foot.top()), QPointF(page.body.width(), foot.top()));
    p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tessara Help"));
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
}

// Qt's text layout draws, of a paragraph that a page's top cuts, also its
// last line above the cut: clipped off, so unseen, but its text stands in the
// file, where a search or a copy finds the line twice. The paragraphs the
// page's top cuts are hidden while the layout draws the page, and their lines
// on the page are drawn one by one after it.
std::vector<QTextBlock> hideBlocksCutAtTop(QTextDocument& doc, qreal top) {
    std::vector<QTextBlock> cut;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        if (b.isVisible() && r.top() < top && r.bottom() > top) {
            cut.push_back(b);
            b.setVisible(false);  // no relayout: the layout only skips it when drawing
        }
    }
    return cut;
}

void drawLinesBelow(QPainter& p, const QTextDocument& doc, std::vector<QTextBlock> cut, const QRectF& clip) {
    for (QTextBlock& b : cut) {
        b.setVisible(true);
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        const QBrush background = b.blockFormat().background();
        if (background.style() != Qt::NoBrush)
            p.fillRect(r.intersected(clip), background);
        const QTextLayout* lines = b.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal lineTop = r.top() + line.y();
            if (lineTop >= clip.top() && lineTop < clip.bottom())
                line.draw(&p, r.topLeft());
        }
    }
}

// The document's pages, each with its number below the text but the title
// page's, then the index's pages.
bool paintPages(QPdfWriter& writer, QTextDocument& doc, const Page& page, const QFont& font,
                const IndexSetting& index, const QString& pdfPath, QString* error) {
    const int pages = doc.pageCount();
    QPainter p;
    if (!p.begin(&writer)) {
        *error = QStringLiteral("%1 cannot be written").arg(pdfPath);
        return false;
    }
    for (int n = 0; n < pages; ++n) {
        if (n > 0)
            writer.newPage();
        p.save();
        const QRectF view(0, n * page.body.height(), page.body.width(), page.body.height());
        p.translate(0, -view.top());
        // A line that starts the next page is not drawn here, not even the
        // edge of it that the page's end would cut off (a picture's top
        // edge showed as a rule above the foot).
        const QRectF clip = view.adjusted(0, 0, 0, -1);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        const std::vector<QTextBlock> cut = hideBlocksCutAtTop(doc, view.top());
        doc.documentLayout()->draw(&p, ctx);
        drawLinesBelow(p, doc, cut, clip);
        p.restore();
        if (n > 0)
            paintFoot(p, page, font, n + 1);
    }
    for (int n = 0; n < index.pages; ++n) {
        writer.newPage();
        p.setPen(Qt::black);
        for (const IndexLine& l : index.lines) {
            if (l.page != n)
                continue;
            const QFont& f = l.kind == IndexLine::Title ? index.title
                             : l.kind == IndexLine::Letter ? index.letter
                                                            : index.text;
            p.setFont(f);
            p.drawText(l.at + QPointF(0, QFontMetricsF(f, &writer).ascent()), l.text);
        }
        paintFoot(p, page, font, pages + n + 1);
    }
    if (!p.end()) {
        *error = QStringLiteral("%1 cannot be written").arg(pdfPath);
        return false;
    }
    return true;
}

}  // namespace

QList<Chapter> ReadChapters(const QString& folder, QString* error) {
    QList<Chapter> chapters;
    const QDir dir(folder);
    static const QRegularExpression name(QStringLiteral(R"(^(\d+)-[A-Za-z0-9_-]+\.md$)"));
    QStringList files = dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return !name.match(f).hasMatch(); }),
                files.end());
    // By the number in front, then by name: "100-x.md" comes after "20-y.md".
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return name.match(a).captured(1).toULongLong() < name.match(b).captured(1).toULongLong();
    });
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1 cannot be read").arg(f);
            return {};
        }
        Chapter c;
        c.file = f;
        c.markdown = QString::fromUtf8(file.readAll());
        const QStringList lines = c.markdown.split(QLatin1Char('\n'));
        int headings = 0;
        bool inCode = false;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("```")))
                inCode = !inCode;
            else if (!inCode && line.startsWith(QLatin1String("# ")))
                ++headings;
        }
        if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("# ")) || headings != 1) {
            *error = QStringLiteral("%1 must begin with its one level-1 heading \"# <Chapter title>\"").arg(f);
            return {};
        }
        c.title = lines.first().mid(2).trimmed();
        chapters << c;
    }
    if (chapters.isEmpty())
        *error = QStringLiteral("no chapter sources in %1").arg(folder);
    return chapters;
}

QStringList PictureReferences(const QString& markdown) {
    QStringList names;
    auto it = pictureLink().globalMatch(markdown);
    while (it.hasNext()) {
        const QString n = it.next().captured(2);
        if (!names.contains(n))
            names << n;
    }
    return names;
}

bool RenderManual(const QList<Chapter>& chapters, const QString& shotsFolder, const QString& pdfPath,
                  Rendered* out, QString* error) {
    if (chapters.isEmpty()) {
        *error = QStringLiteral("no chapters");
        return false;
    }
    if (!eachPictureOnce(chapters, error))
        return false;
    // The first chapter is the title page; the contents list follows it.
    QStringList captions;
    const QString all = assemble(chapters, &captions);

    QPdfWriter writer(pdfPath);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Tessara Help"));
    writer.setCreator(QStringLiteral("Tessara"));
    const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
    Page page;
    page.footer = kResolution * 0.35;  // a line and a gap for the page number
    // Whole device pixels: a page's end falls between two rows of pixels,
    // so that nothing of the next page's first line shows above the foot.
    page.body = QSizeF(paint.width(), std::floor(paint.height() - page.footer));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    // No layout exists until every change below is made: a live layout
    // would follow each of them piece by piece.
    doc.setMarkdown(all);
    markIndexTerms(doc);
    if (!noLinkMarkupShows(doc, error))
        return false;
    styleBlocks(doc);
    styleTables(doc);
    QStringList placed, headings;
    if (!placePictures(doc, shotsFolder, page, captions, &placed, error))
        return false;
    QList<Entry> entries;
    QTextBlock contentsMark;
    if (!breakChapters(doc, &entries, &contentsMark, &headings, error))
        return false;
    QTextTable* contents = insertContents(doc, contentsMark, entries);

    // Laid out as a whole, at the PDF's resolution.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(page.body);
    breakLongCodeLines(doc, page);
    keepTextTogether(doc, page, font, &writer);
    // The index follows the last page; the contents list names it.
    fillContents(doc, contents, entries, page, doc.pageCount() + 1);
    const QList<IndexEntry> index = collectIndex(doc, page, contents);
    const IndexSetting indexSetting = setIndex(index, page, font, &writer);
    const int pages = doc.pageCount() + indexSetting.pages;
    if (!paintPages(writer, doc, page, font, indexSetting, pdfPath, error))
        return false;
    if (out) {
        out->pages = pages;
        out->headings = headings;
        out->pictures = placed;
        out->index = index;
        out->indexFirstPage = doc.pageCount() + 1;
    }
    return true;
}

}  // namespace manual
