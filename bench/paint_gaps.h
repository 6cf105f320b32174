#pragma once
// The longest time a window goes unpainted while a road runs.
//
// A PaintProbe is a small widget the benchmark puts into the shown window:
// it asks to be painted again at every paint, so it is drawn at every
// chance the event loop gets, as a window that the user uncovers or drags
// over wants to be. PaintGaps notes the times of its paints between Start
// (the command) and Stop (the road's end, its deferred deletions handled)
// and keeps the longest time between two of them, the start and the stop
// counting as paints: the longest wait the user sees for a window drawn.

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace benchsupport {

class PaintGaps {
public:
    PaintGaps() { clock_.start(); }
    void Start() {
        running_ = true;
        longest_ = 0;
        paints_ = 0;
        last_ = clock_.elapsed();
    }
    void Painted() {
        if (!running_)
            return;
        note();
        ++paints_;
    }
    void Stop() {
        if (!running_)
            return;
        note();
        running_ = false;
    }
    // In ms, of the last run from Start to Stop.
    qint64 Longest() const { return longest_; }
    int Paints() const { return paints_; }

private:
    void note() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    int paints_ = 0;
    bool running_ = false;
};

class PaintProbe final : public QWidget {
public:
    PaintProbe(QWidget* window, PaintGaps& gaps) : QWidget(window), gaps_(gaps) {
        setGeometry(0, 0, 4, 4);
        setAttribute(Qt::WA_OpaquePaintEvent);
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), (++frames_ & 1) ? Qt::darkGray : Qt::lightGray);
        gaps_.Painted();
        // Drawn again at the event loop's next chance.
        update();
    }

private:
    PaintGaps& gaps_;
    int frames_ = 0;
};

}  // namespace benchsupport
