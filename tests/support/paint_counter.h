#pragma once
// Counts the paint events a widget receives, and the drawings of a window.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace test_support {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Counts the drawings of a top-level window: each update request it takes
// draws the parts of it that changed since the last one (the platform's
// damage events, one a drawing).
class WindowDrawCounter : public QObject {
public:
    explicit WindowDrawCounter(QWidget* w) : window_(w->window()) { window_->installEventFilter(this); }
    ~WindowDrawCounter() override {
        if (window_)
            window_->removeEventFilter(this);
    }
    WindowDrawCounter(const WindowDrawCounter&) = delete;
    WindowDrawCounter& operator=(const WindowDrawCounter&) = delete;
    int draws = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest)
            ++draws;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace test_support
