// Builds the Help manual: the pictures of the windows, made with the
// program's own windows on the offscreen platform, then the chapter sources
// with those pictures rendered into one PDF file.
//
//   make_help_manual SOURCES SHOTS WORK PDF
//
// SOURCES is the manual's folder (NN-name.md), SHOTS the folder the pictures
// go to, WORK a folder for the program's preferences and documents while the
// windows are open, PDF the file written; the program's folder, where PDF
// is written, holds the colour-deck database the windows read.

#include "manual_document.h"
#include "window_shots.h"

#include "shell/program_version.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The offscreen platform's notes on what it cannot do (raise a window, pass
// size hints) say nothing about the manual; everything else is shown.
QtMessageHandler g_qtHandler = nullptr;
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_help_manual SOURCES SHOTS WORK PDF\n");
        return 2;
    }
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const QString shots = QString::fromLocal8Bit(argv[2]);
    const QString work = QString::fromLocal8Bit(argv[3]);
    const QString pdf = QString::fromLocal8Bit(argv[4]);
    // No display and nothing of the user's: the offscreen platform and a home
    // of the build's own.
    if (!QDir().mkpath(work))
        return 1;
    const QByteArray home = QDir(work).absolutePath().toLocal8Bit();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qunsetenv("SESSION_MANAGER");
    g_qtHandler = qInstallMessageHandler(quietPlatformNotes);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessara");
    QApplication::setOrganizationName("Zelvarin");

    QString error;
    QList<manual::Chapter> chapters = manual::ReadChapters(sources, &error);
    // The version the manual describes, where a source names it.
    for (manual::Chapter& c : chapters)
        c.markdown.replace(QStringLiteral("@VERSION@"), shell::ProgramVersion());
    if (chapters.isEmpty()) {
        std::fprintf(stderr, "make_help_manual: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    if (!manual::MakeWindowShots(shots, QDir(work).filePath(QStringLiteral("program")),
                                 QFileInfo(pdf).absolutePath(), &error)) {
        std::fprintf(stderr, "make_help_manual: %s\n", qPrintable(error));
        return 1;
    }
    const qint64 shotsMs = clock.restart();
    manual::Rendered rendered;
    if (!manual::RenderManual(chapters, shots, pdf, &rendered, &error)) {
        std::fprintf(stderr, "make_help_manual: %s\n", qPrintable(error));
        QFile::remove(pdf);
        return 1;
    }
    std::printf("Tessara_Help.pdf: %d chapters, %d pictures, %d pages (pictures %.1f s, pages %.1f s)\n",
                static_cast<int>(rendered.headings.size()), static_cast<int>(rendered.pictures.size()), rendered.pages,
                shotsMs / 1000.0, clock.elapsed() / 1000.0);
    return 0;
}
