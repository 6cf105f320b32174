#pragma once
// A focus mark over a control whose own look shows no focus: the style's
// focus frame drawn around the control while it (or a part of it) has the
// focus. The styles leave a default push button as it is (its frame is
// already the highlighted one) and draw nothing on a list or a slider.

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace framework {

// Draws the style's focus frame of `control` around `area` with `painter`.
void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& area);

// Draws the mark over `control` from now on, above its own parts. The mark
// is a child widget of that object name, returned (a control whose mark
// shows a state of its own asks it to repaint). `draw`, where given, paints
// the mark in place of the frame (the painter, the mark's area: the
// control's) while the control holds the focus.
QWidget* ShowFocusMark(QWidget& control, std::function<void(QPainter&, const QRect&)> draw = {});
inline constexpr char kFocusMarkName[] = "framework_focus_mark";

}  // namespace framework
