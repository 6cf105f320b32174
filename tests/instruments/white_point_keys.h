#pragma once
// Plays a white-point calibration at the keyboard through the event queue:
// Return on Qt's message boxes and on the display choice, the instrument's
// key on the white patch (F12, which the simulator's key filter turns into
// the i1 key), each a key press and its release posted to the focused
// widget, once for every window shown modally. A patch still open after the
// patience is closed and recorded, so that a run never waits for good.

#include "instruments/simulator_binding.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace instruments::testing {

class WhitePointKeys {
public:
    explicit WhitePointKeys(platform::instrument_libs::SimulatedInstruments& sim)
        : filter_(MakeSimulatedKeyFilter(sim, nullptr)) {
        qApp->installEventFilter(filter_.get());
    }
    ~WhitePointKeys() { qApp->removeEventFilter(filter_.get()); }

    // Runs `road` from inside an event loop, as a button's handler runs it,
    // and answers every window it shows. `seen` lists the first line of each
    // box ("result" for the white point's), "display choice" and "patch".
    void Run(const std::function<void()>& road, int patienceMs = 3000) {
        seen.clear();
        patch.clear();
        patchStayed = false;
        QTimer driver;
        driver.setInterval(0);
        QObject::connect(&driver, &QTimer::timeout, [this] { answer(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            patchStayed = true;
            if (patch)
                patch->close();
        });
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
            driver.start();
            guard.start(patienceMs);
            road();
            loop.quit();
        });
        loop.exec();
    }

    QStringList seen;
    QPointer<QWidget> patch;
    bool patchStayed = false;
    // The boxes, by the start of their first line, in which the user presses
    // the instrument's key before Return (as one who takes the key for OK).
    QStringList keyInBoxes;
    // The display choice's key poll ticks once before its Return, as it does
    // while the user reads the choice.
    bool choiceTicks = false;

private:
    static void post(QWidget* window, Qt::Key key, const QString& text) {
        QWidget* at = window->focusWidget() ? window->focusWidget() : window;
        const QString sent = test_support::TextOf(key, Qt::NoModifier, text);
        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, sent));
        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, sent));
    }
    void answer() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || m->property("keySent").toBool())
            return;
        m->setProperty("keySent", true);
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            const QString first = box->text().section(QLatin1Char('\n'), 0, 0);
            seen << (first.startsWith(QLatin1String("White Point Luminance")) ? QStringLiteral("result") : first);
            for (const QString& start : keyInBoxes)
                if (first.startsWith(start))
                    post(box, Qt::Key_F12, QString());
            post(box, Qt::Key_Return, QStringLiteral("\r"));
        } else if (dynamic_cast<WhiteCalPatch*>(m)) {
            seen << QStringLiteral("patch");
            patch = m;
            post(m, Qt::Key_F12, QString());
        } else if (auto* choice = dynamic_cast<WhitePointLocation*>(m)) {
            if (choiceTicks && !m->property("ticked").toBool()) {
                // The tick runs from the event loop, so that the boxes it
                // may show are answered too; Return follows on the next pass.
                m->setProperty("ticked", true);
                m->setProperty("keySent", false);
                QTimer::singleShot(0, m, [choice] { choice->TimerCalPatch().Fire(); });
                return;
            }
            seen << QStringLiteral("display choice");
            post(m, Qt::Key_Return, QStringLiteral("\r"));
        }
    }

    std::unique_ptr<QObject> filter_;
};

}  // namespace instruments::testing
