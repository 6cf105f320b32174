#include "framework/file_drop.h"

#include "framework/control.h"
#include "framework/exception_guard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace framework {

namespace {

// The widget that receives the drag events: the viewport of a scrolling
// control, the control itself otherwise.
QWidget* dropWidget(ControlBase& control) {
    QWidget* w = control.Widget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}

QStringList localFiles(const QMimeData* mime) {
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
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

void AcceptFileDrops(ControlBase& control, std::function<void(const QStringList& paths)> handler) {
    QWidget* w = dropWidget(control);
    w->setAcceptDrops(true);
    for (QObject* child : w->children())
        if (auto* existing = dynamic_cast<FileDropFilter*>(child)) {
            existing->setHandler(std::move(handler));
            return;
        }
    w->installEventFilter(new FileDropFilter(w, std::move(handler)));
}

bool DropFiles(ControlBase& control, const QStringList& paths) {
    QWidget* w = dropWidget(control);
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
