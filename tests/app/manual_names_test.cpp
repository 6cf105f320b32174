// Every menu command the Help manual names ("Tools > Density",
// "Instrument > Instrument info...") is one the program's menu bars hold,
// under that menu: the main window's bar and each tool window's, as the
// program builds them at a first run.

#include "manual_fixture.h"

#include "app/tool_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace {

// A caption as the manual writes it: no accelerator marks, no shortcut, no
// trailing "...".
QString plain(QString caption) {
    caption = caption.section(QLatin1Char('\t'), 0, 0);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return caption.trimmed();
}

// The manual's text after "Menu > " names an item of `menu` (the longest
// caption that begins it), then, after " > ", an item of its submenu.
// Returns what could not be matched, empty when all of it was.
QString unmatched(const QMenu& menu, const QString& rest) {
    const QAction* best = nullptr;
    QString bestCaption;
    for (const QAction* a : menu.actions()) {
        const QString c = plain(a->text());
        if (!c.isEmpty() && rest.startsWith(c) && c.size() > bestCaption.size()) {
            best = a;
            bestCaption = c;
        }
    }
    if (!best)
        return rest.left(40);
    const QString after = rest.mid(bestCaption.size());
    if (best->menu() && after.startsWith(QLatin1String(" > ")))
        return unmatched(*best->menu(), after.mid(3));
    return {};
}

class ManualNames : public manual_test::ManualProgramTest {};

TEST_F(ManualNames, EveryMenuCommandTheManualNamesIsInItsMenu) {
    top().Show();
    settle();
    for (const app::ToolRow& r : app::ToolTable()) {
        r.instance().Show();
        settle();
    }
    // The menus of every bar by their titles.
    std::multimap<QString, const QMenu*> menus;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                if (a->menu())
                    menus.emplace(plain(a->text()), a->menu());
    ASSERT_TRUE(menus.count(QStringLiteral("Tools")) > 0 && menus.count(QStringLiteral("Help")) > 0);

    const QDir sources(QStringLiteral(TESSARA_MANUAL_SOURCES));
    int named = 0;
    for (const QString& file : sources.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile f(sources.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QString text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\\*"), QStringLiteral("*"));
        text.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" "));
        text.remove(QStringLiteral("**"));
        // Words marked for the index read as themselves.
        text.replace(QRegularExpression(QStringLiteral(R"(\[([^\]]*)\]\(<?#index[^)]*\))")), QStringLiteral("\\1"));
        for (auto title = menus.begin(); title != menus.end(); title = menus.upper_bound(title->first)) {
            const QRegularExpression at(QStringLiteral(R"((?<![\w>] )\b%1 > )").arg(QRegularExpression::escape(title->first)));
            for (auto it = at.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // A caption with a comma of its own is quoted.
                QString rest = text.mid(m.capturedEnd());
                if (rest.startsWith(QLatin1Char('"')))
                    rest.remove(0, 1);
                QString missing;
                const auto [from, to] = menus.equal_range(title->first);
                for (auto menu = from; menu != to; ++menu) {
                    missing = unmatched(*menu->second, rest);
                    if (missing.isEmpty())
                        break;
                }
                EXPECT_TRUE(missing.isEmpty()) << file.toStdString() << ": " << title->first.toStdString() << " > "
                                               << missing.toStdString();
                ++named;
            }
        }
    }
    EXPECT_GT(named, 20) << "the manual's menu commands were not found";
}

}  // namespace
