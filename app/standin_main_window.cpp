/*
 * Builds a 640 x 120 main window whose central widget is one centred label, owned by the window.
 */
#include "app/standin_main_window.h"

#include <QLabel>

namespace app {

StandInMainWindow::StandInMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zelvarin Tessara"));
    auto* label = new QLabel(QStringLiteral("Zelvarin Tessara"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(640, 120);
}

}  // namespace app
