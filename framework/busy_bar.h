#pragma once
// The bar of a window that only shows progress (the progress window, the
// saving window). With counts it is an ordinary progress bar; with no
// counts (setRange(0, 0), a sync that gives no step) it is a busy bar, a
// block that moves to and fro.
//
// The style's own busy bar is animated by the animation driver, which wakes
// the GUI thread at the screen's rate and redraws the bar at every frame
// the style asks for, while a wait only needs the eye to see the program at
// work. This bar moves its block itself, kFramesPerSecond times a second at
// most, from one coarse timer that runs only while the bar is busy and
// shown: the window costs one wake-up and the copy of one small picture
// per frame (each place of the block is drawn once and kept), and nothing
// at all once it is hidden or has its counts back.

#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

#include <vector>

namespace framework {

class BusyBar : public QProgressBar {
public:
    static constexpr int kFramesPerSecond = 10;
    static constexpr int kFrameMs = 1000 / kFramesPerSecond;
    // Frames for the block to cross the bar once.
    static constexpr int kFramesAcross = 16;

    explicit BusyBar(QWidget* parent = nullptr);

    // Busy: no counts, the block moves; else the counts 0 .. 1000 (or the
    // range the bar had before it turned busy) come back.
    void SetBusy(bool busy);
    bool Busy() const { return minimum() == 0 && maximum() == 0; }
    // The block's place, 0 .. 2 * kFramesAcross - 1 (there and back).
    int Frame() const { return frame_; }
    // The timer that moves the block (tests read its interval and whether
    // it runs, and call Advance for its ticks).
    const QTimer& FrameTimer() const { return timer_; }
    QTimer& FrameTimer() { return timer_; }
    // One frame: the block moves one place and the bar is redrawn; a bar no
    // longer busy or shown stops its timer instead.
    void Advance();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Runs the timer exactly while the bar is busy and shown.
    void follow();
    // The busy bar with its block at `place` (0 .. kFramesAcross - 1).
    QPixmap drawnAt(int place) const;

    QTimer timer_;
    int frame_ = 0;
    int countsMaximum_ = 1000;
    // The busy bar drawn at each place, for the size and palette it was
    // drawn for.
    std::vector<QPixmap> places_;
    QSize placesFor_;
    qint64 placesPalette_ = 0;
};

}  // namespace framework
