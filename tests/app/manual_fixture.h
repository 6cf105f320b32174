#pragma once
// The program as a reader of the Help manual starts it to do a worked
// example: the start-up's reference data, layout, fonts and colours, its
// folder the build's (where the manual, the colour decks and the example
// files are); and a chapter's example as its source states it: the section,
// and the figures each numbered step prints in bold.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/reference_loaders.h"
#include "manual/help_manual_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <string>

namespace manual_test {

// The section of a chapter from its heading to the next heading of its
// level or above, with the markdown escapes of "*" taken out and the
// typeset minus sign read as "-".
inline QString ChapterSection(const QString& file, const QString& heading) {
    QFile f(QDir(QStringLiteral(TESSARA_MANUAL_SOURCES)).filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\\*"), QStringLiteral("*"));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    const qsizetype at = text.indexOf(QStringLiteral("\n") + heading);
    if (at < 0)
        return {};
    const qsizetype next = text.indexOf(QRegularExpression(QStringLiteral("\n#{1,2} ")), at + 1);
    return text.mid(at, next < 0 ? -1 : next - at);
}

// The bold figures of step `n` ("1. ...") of a section, in order: numbers,
// triplets "93.88 / .02 / -.01" and percentages; a bold button name is none.
inline QStringList StepFigures(const QString& section, int n) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(\n%1\. (.*?)(?=\n\d+\. |\n\n|$))").arg(n),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(section);
    QStringList out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(R"(\*\*(-?\d*\.?\d+(?: / -?\d*\.?\d+)*%?)\*\*)"))
            .globalMatch(m.hasMatch() ? m.captured(1) : QString());
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

inline std::string Joined(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

class ManualProgramTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fromBuild_ = std::make_unique<framework::FixedPaths>(dir_.filePath(QStringLiteral("Preferences")),
                                                             dir_.filePath(QStringLiteral("Documents")),
                                                             QFileInfo(QStringLiteral(TESSARA_HELP_MANUAL)).path());
        scope_ = std::make_unique<platform::ScopedSeam<framework::Paths>>(*fromBuild_);
        createPreferencesFile();
        ASSERT_TRUE(App::runReferenceLoaders());
        App::SetLayoutMetrics();
        App::fontSelection();
        App::SetDiagramColours();
    }
    void TearDown() override {
        ShellTest::TearDown();
        scope_.reset();
    }

    std::unique_ptr<framework::FixedPaths> fromBuild_;
    std::unique_ptr<platform::ScopedSeam<framework::Paths>> scope_;
};

}  // namespace manual_test
