#include "framework/file_drop.h"

#include "framework/control.h"
#include "framework/exception_guard.h"
#include "framework/save_queue.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace framework {

namespace {

QStringList localFiles(const QMimeData* mime) {
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        // A file of another machine ("file://server/share/x") is none of
        // this one's, whatever path of this one its name would read as; a
        // host named as this machine is the local file system.
        const QString host = url.host();
        const bool here = host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                          host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
        if (!here)
            continue;
        // An address with no absolute path ("file:name") names no file of
        // the drag's; a NUL (%00) would cut the name the system opens.
        QString path = host.isEmpty() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
        // Slashes doubled at the start ("file:////x") name the root's file
        // as one does, and as one it is handed on.
        while (path.startsWith(QLatin1String("//")))
            path.remove(0, 1);
        // (An absolute path of the file system: Qt would count ":/..." too,
        // as a path of its resources.)
        if (path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)))
            paths << path;
    }
    return paths;
}

class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* target, std::function<void(const QStringList&)> handler)
        : QObject(target), handler_(std::move(handler)) {}

    void setHandler(std::function<void(const QStringList&)> handler) { handler_ = std::move(handler); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (localFiles(e->mimeData()).isEmpty()) {
                e->ignore();
            } else {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList paths = localFiles(e->mimeData());
            if (paths.isEmpty()) {
                e->ignore();
                return true;
            }
            e->setDropAction(Qt::CopyAction);
            e->accept();
            // Dropped files that a save still writes are read once whole; a
            // wait the user stops takes none of them.
            for (const QString& p : paths)
                if (!SaveQueue::WaitForFile(p))
                    return true;
            if (handler_)
                Guarded([&] { handler_(paths); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<void(const QStringList&)> handler_;
};

}  // namespace

QWidget* DropWidget(ControlBase& control) {
    QWidget* w = control.Widget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}

void AcceptFileDrops(ControlBase& control, std::function<void(const QStringList& paths)> handler) {
    QWidget* w = DropWidget(control);
    w->setAcceptDrops(true);
    for (QObject* child : w->children())
        if (auto* existing = dynamic_cast<FileDropFilter*>(child)) {
            existing->setHandler(std::move(handler));
            return;
        }
    w->installEventFilter(new FileDropFilter(w, std::move(handler)));
}

bool DropFiles(ControlBase& control, const QStringList& paths) {
    QWidget* w = DropWidget(control);
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at(w->width() / 2, w->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

}  // namespace framework
