#include "platform/desktop.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace platform {

namespace {

class QtScreens : public ScreenApi {
public:
    int ScreenCount() const override { return static_cast<int>(screens().size()); }
    ScreenInfo Screen(int index) const override {
        const QList<QScreen*> all = screens();
        if (all.isEmpty())
            return {};
        QScreen* s = index >= 0 && index < all.size() ? all[index] : all.front();
        return {s->geometry(), s->availableGeometry(), s->devicePixelRatio()};
    }
    QMargins WindowFrame(const QWindow* window) const override {
        if (window && window->isVisible() && !window->frameMargins().isNull())
            return window->frameMargins();
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w->type() != Qt::Popup && w->type() != Qt::ToolTip && !w->frameMargins().isNull())
                return w->frameMargins();
        return {};
    }

private:
    // The primary screen first, then the others in Qt's order.
    static QList<QScreen*> screens() {
        QList<QScreen*> all = QGuiApplication::screens();
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary && all.removeOne(primary))
            all.prepend(primary);
        return all;
    }
};

class ThreadSleeper : public Sleeper {
public:
    void SleepMs(int ms) override {
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
};

class QtClipboard : public Clipboard {
public:
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
    void SetText(const QString& t) override { QGuiApplication::clipboard()->setText(t); }
};

class QtCursor : public CursorApi {
public:
    void SetCursor(CursorShape s) override {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        shape_ = s;
        if (s == CursorShape::Standard)
            return;
        QGuiApplication::setOverrideCursor(QCursor(qtShape(s)));
    }
    CursorShape Current() const override { return shape_; }

private:
    static Qt::CursorShape qtShape(CursorShape s) {
        switch (s) {
        case CursorShape::Wait: return Qt::WaitCursor;
        case CursorShape::Cross: return Qt::CrossCursor;
        case CursorShape::Hand: return Qt::PointingHandCursor;
        case CursorShape::IBeam: return Qt::IBeamCursor;
        case CursorShape::Arrow:
        case CursorShape::Standard: break;
        }
        return Qt::ArrowCursor;
    }
    CursorShape shape_ = CursorShape::Standard;
};

class QtKeyboard : public KeyboardApi {
public:
    ModifierKeys Modifiers() const override {
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
                m.testFlag(Qt::MetaModifier)};
    }
};

}  // namespace

ScreenApi& ScreenApi::defaultBinding() {
    static QtScreens s;
    return s;
}
Sleeper& Sleeper::defaultBinding() {
    static ThreadSleeper s;
    return s;
}
Clipboard& Clipboard::defaultBinding() {
    static QtClipboard c;
    return c;
}
CursorApi& CursorApi::defaultBinding() {
    static QtCursor c;
    return c;
}
KeyboardApi& KeyboardApi::defaultBinding() {
    static QtKeyboard k;
    return k;
}

}  // namespace platform
