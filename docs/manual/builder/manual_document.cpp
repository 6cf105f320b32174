#include "manual_document.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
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
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace manual {

namespace {

const QRegularExpression& pictureLink() {
    static const QRegularExpression re(QStringLiteral(R"(!\[([^\]]*)\]\(shots/([A-Za-z0-9_-]+)\.png\))"));
    return re;
}

const QString kContentsTitle = QStringLiteral("Contents");
const QString kContentsMark = QStringLiteral("@@contents@@");
constexpr int kResolution = 300;     // dots per inch of the PDF's layout
constexpr qreal kScreenDpi = 96.0;   // the grabs' pixels are screen pixels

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

}  // namespace

QList<Chapter> ReadChapters(const QString& folder, QString* error) {
    QList<Chapter> chapters;
    const QDir dir(folder);
    static const QRegularExpression name(QStringLiteral(R"(^\d\d-[A-Za-z0-9_-]+\.md$)"));
    QStringList files = dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return !name.match(f).hasMatch(); }),
                files.end());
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
    // The first chapter is the title page; the contents list follows it.
    QString all;
    QStringList captions;
    for (int i = 0; i < chapters.size(); ++i) {
        all += withCaptions(chapters[i].markdown, &captions) + QStringLiteral("\n\n");
        if (i == 0)
            all += QStringLiteral("# %1\n\n%2\n\n").arg(kContentsTitle, kContentsMark);
    }

    QPdfWriter writer(pdfPath);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Tessara Help"));
    writer.setCreator(QStringLiteral("Tessara"));
    const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
    const qreal footer = kResolution * 0.35;  // a line and a gap for the page number
    const QSizeF body(paint.width(), paint.height() - footer);

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    // No layout exists until every change below is made: a live layout
    // would follow each of them piece by piece.
    doc.setMarkdown(all);

    // The house style: space above the headings, framed code, light tables.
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
        } else if (bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines()) {
            bf.setBackground(QColor(0xF2, 0xF2, 0xF2));
            bf.setLeftMargin(8);
        } else {
            continue;
        }
        QTextCursor(b).setBlockFormat(bf);
    }
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat tf = table->format();
            tf.setBorder(0.6);
            tf.setBorderBrush(QColor(0x99, 0x99, 0x99));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setBorderCollapse(true);
            tf.setCellPadding(3);
            tf.setCellSpacing(0);
            tf.setTopMargin(4);
            tf.setBottomMargin(8);
            table->setFormat(tf);
        }

    // The pictures: every referenced one must be there, scaled to fit the
    // text width and at most half a page high, centred.
    const qreal toScreen = kScreenDpi / kResolution;
    const qreal maxW = body.width() * toScreen;
    const qreal maxH = body.height() * toScreen * 0.55;
    QStringList placed;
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
    for (Picture& pic : pictures) {
        const QString ref = pic.format.name();
        const QRegularExpressionMatch m = shotName.match(ref);
        if (!m.hasMatch()) {
            *error = QStringLiteral("picture %1 is not in shots/").arg(ref);
            return false;
        }
        const QImage shot(QDir(shotsFolder).filePath(m.captured(1) + QStringLiteral(".png")));
        if (shot.isNull()) {
            *error = QStringLiteral("picture %1 is missing from %2").arg(ref, shotsFolder);
            return false;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(ref), shot);
        const qreal scale = std::min({1.0, maxW / shot.width(), maxH / shot.height()});
        pic.format.setWidth(std::floor(shot.width() * scale));
        pic.format.setHeight(std::floor(shot.height() * scale));
        QTextCursor c(&doc);
        c.setPosition(pic.position);
        c.setPosition(pic.position + pic.length, QTextCursor::KeepAnchor);
        c.setCharFormat(pic.format);
        if (!placed.contains(m.captured(1)))
            placed << m.captured(1);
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

    // Chapters start on new pages; the headings of the contents list.
    struct Entry {
        QTextBlock block;
        int level;
    };
    QList<Entry> entries;
    QTextBlock contentsMark;
    int chapterIndex = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = headingLevel(b);
        if (b.text() == kContentsMark)
            contentsMark = b;
        if (level == 1) {
            if (chapterIndex > 0) {
                QTextCursor c(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                c.setBlockFormat(bf);
            }
            ++chapterIndex;
            if (b.text() != kContentsTitle && chapterIndex > 1)
                entries << Entry{b, 1};
            if (out && b.text() != kContentsTitle)
                out->headings << b.text();
        } else if (level == 2 && chapterIndex > 2) {
            entries << Entry{b, 2};
        }
    }
    if (!contentsMark.isValid()) {
        *error = QStringLiteral("the contents list has no place");
        return false;
    }

    // The contents list: a two-column table, the page numbers filled in once
    // the document is laid out (a number never changes a row's height).
    QTextCursor mark(contentsMark);
    mark.select(QTextCursor::BlockUnderCursor);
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
        cell.insertText(entries[r].block.text(), cf);
        QTextCursor num = table->cellAt(r, 1).firstCursorPosition();
        QTextBlockFormat nf = bf;
        nf.setLeftMargin(0);
        nf.setAlignment(Qt::AlignRight);
        num.setBlockFormat(nf);
    }

    // Laid out as a whole, at the PDF's resolution.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(body);
    // A section heading stays with the start of its text: one that would
    // end a page with less than a few lines below it starts the next page.
    const qreal keep = 4.5 * QFontMetricsF(font, &writer).lineSpacing();
    // A move shifts what follows it in its chapter only by part of a page:
    // the next chapter starts on a page of its own, so each round moves the
    // first such heading of every chapter and lays the document out again.
    for (int round = 0; round < 50; ++round) {
        bool moved = false;
        bool chapterMoved = false;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const int level = headingLevel(b);
            if (level == 1)
                chapterMoved = false;
            if (level < 2 || chapterMoved || b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            const qreal pageEnd = (std::floor(r.top() / body.height()) + 1) * body.height();
            if (r.bottom() + keep > pageEnd) {
                QTextBlockFormat bf = b.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(bf);
                moved = chapterMoved = true;
            }
        }
        if (!moved)
            break;
        doc.setPageSize(body);
    }
    auto pageOf = [&](const QTextBlock& b) {
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        return static_cast<int>(r.top() / body.height()) + 1;
    };
    // One edit block: the layout follows the numbers once, not one by one.
    QTextCursor numbers(&doc);
    numbers.beginEditBlock();
    for (int r = 0; r < entries.size(); ++r) {
        QTextCursor num = table->cellAt(r, 1).firstCursorPosition();
        QTextCharFormat cf;
        if (entries[r].level == 1)
            cf.setFontWeight(QFont::Bold);
        num.insertText(QString::number(pageOf(entries[r].block)), cf);
    }
    numbers.endEditBlock();
    doc.setPageSize(body);

    // The pages, each with its number below the text but the title page's.
    const int pages = doc.pageCount();
    QPainter p;
    if (!p.begin(&writer)) {
        *error = QStringLiteral("%1 cannot be written").arg(pdfPath);
        return false;
    }
    QFont small = font;
    small.setPointSizeF(8.5);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        p.save();
        const QRectF view(0, page * body.height(), body.width(), body.height());
        p.translate(0, -view.top());
        p.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        if (page > 0) {
            p.setFont(small);
            p.setPen(QColor(90, 90, 90));
            const QRectF foot(0, body.height() + footer * 0.25, body.width(), footer * 0.75);
            p.drawLine(QPointF(0, foot.top()), QPointF(body.width(), foot.top()));
            p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tessara Help"));
            p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString::number(page + 1));
        }
    }
    if (!p.end()) {
        *error = QStringLiteral("%1 cannot be written").arg(pdfPath);
        return false;
    }
    if (out) {
        out->pages = pages;
        out->pictures = placed;
    }
    return true;
}

}  // namespace manual
