// Fuzz target of what another program's drag carries to a control that
// takes file drops: the MIME data of the drag, whose list of addresses is
// read into the local paths the control's handler gets. The input's first
// byte picks the control (bit 0: the CRI window's measurement list, whose
// viewport takes the drop, or its load button), how the addresses come
// (bit 1: the "text/uri-list" bytes as a drag carries them, or one address
// a line as a program that sets its URLs one by one gives them) and whether
// the drag moves over the control before the drop (bit 2); the rest is the
// list. The handler only records what it gets.
//
// What the drop must keep: the drag is taken exactly when the drop hands
// the handler paths, and then once; every path is an absolute path with no
// NUL character (a NUL would cut the name the system opens); and the
// program's own drop of those paths hands the handler the same paths again.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "framework/file_drop.h"
#include "framework/instance.h"
#include "tools/cri/cri_window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    (void)fuzz::process();
    (void)fuzz::windowSeams();
    const uint8_t control = data[0];
    const QByteArray list(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    tools::CRI& cri = framework::Instance<tools::CRI>();
    framework::ControlBase& target = (control & 1) ? static_cast<framework::ControlBase&>(cri.MeasList())
                                                   : static_cast<framework::ControlBase&>(cri.CRI_loadData());
    int calls = 0;
    QStringList got;
    framework::AcceptFileDrops(target, [&](const QStringList& paths) {
        ++calls;
        got = paths;
    });

    QMimeData mime;
    if (control & 2) {
        QList<QUrl> urls;
        for (const QByteArray& line : list.split('\n'))
            urls << QUrl(QString::fromUtf8(line));
        mime.setUrls(urls);
    } else {
        mime.setData(QStringLiteral("text/uri-list"), list);
    }
    QWidget* w = framework::DropWidget(target);
    const QPoint at(w->width() / 2, w->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    bool taken = enter.isAccepted();
    if (control & 4) {
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        if (move.isAccepted() != taken)
            __builtin_trap();
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);

    if (drop.isAccepted() != taken || calls != (taken ? 1 : 0) || (taken && got.isEmpty()))
        __builtin_trap();
    for (const QString& path : got)
        if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
            __builtin_trap();
    if (taken) {
        const QStringList first = got;
        calls = 0;
        got.clear();
        if (!framework::DropFiles(target, first) || calls != 1 || got != first)
            __builtin_trap();
    }
    // The recorder refers to this input's locals: a handler that keeps
    // nothing takes its place.
    framework::AcceptFileDrops(target, [](const QStringList&) {});
    return 0;
}
