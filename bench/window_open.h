#pragma once
// A window opened as the user waits for it, and the floor of that opening.
//
// OpenWindowRounds times a window of class W opened from nothing (built,
// shown, its posted events handled and painted, grabbed), then closed for
// good again outside the timing. PlainWindowRounds times the floor of such
// an opening: every row of the window's form as the plain Qt widget of its
// kind at its place with its caption (canvases, shapes, lists and panels as
// filled widgets), the window shown, its posted events handled and grabbed,
// then deleted outside the timing.

#include "colour/global_variables.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <vector>

#include <benchmark/benchmark.h>

namespace benchsupport {

// Handles what an opening posted (layout and update requests, timers due,
// the window system's events) as the event loop does between two user
// actions. Without it they pile up from round to round, and each closing
// then spends its time taking the old ones out of the queue.
inline void DrainEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Closes a tool window for good (as at quitting: a tool window closed while
// the program runs only hides).
inline void DestroyWindow(framework::WindowCore& w) {
    GlobalVariables::RealQuit = true;
    w.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GlobalVariables::RealQuit = false;
    DrainEvents();
}

template <class W>
void OpenWindowRounds(benchmark::State& state) {
    if (W* open = framework::ExistingInstance<W>())
        DestroyWindow(*open);
    DrainEvents();
    for (auto _ : state) {
        W& w = framework::Instance<W>();
        w.ShowFront();
        DrainEvents();
        benchmark::DoNotOptimize(w.Self()->grab());
        state.PauseTiming();
        DestroyWindow(w);
        state.ResumeTiming();
    }
}

inline void PlainWindowRounds(benchmark::State& state,
                              const std::vector<std::vector<framework::form::ControlSpec>>& steps, int width,
                              int height) {
    using framework::form::Kind;
    for (auto _ : state) {
        auto* top = new QWidget;
        top->resize(width, height);
        for (const auto& step : steps)
            for (const framework::form::ControlSpec& c : step) {
                const QString text = QString(c.text);
                QWidget* w = nullptr;
                switch (c.kind) {
                case Kind::PushButton: w = new QPushButton(text, top); break;
                case Kind::PopupMenu: w = new QComboBox(top); break;
                case Kind::GroupBox: w = new QGroupBox(text, top); break;
                case Kind::RadioButton: w = new QRadioButton(text, top); break;
                case Kind::CheckBox: w = new QCheckBox(text, top); break;
                case Kind::TextField: w = new QLineEdit(text, top); break;
                case Kind::Label: w = new QLabel(text, top); break;
                case Kind::Timer: break;
                default:
                    w = new QWidget(top);
                    w->setAutoFillBackground(true);
                    break;
                }
                if (!w)
                    continue;
                w->setGeometry(c.left, c.top, c.width, c.height);
                if (c.flags & framework::form::Hidden)
                    w->hide();
            }
        top->show();
        DrainEvents();
        benchmark::DoNotOptimize(top->grab());
        state.PauseTiming();
        delete top;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DrainEvents();
        state.ResumeTiming();
    }
}

}  // namespace benchsupport
