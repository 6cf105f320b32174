#pragma once
// Stand-in main window: shown until the real start-up sequence and main
// window exist, so that the program starts and can be looked at.

#include <QMainWindow>

namespace app {

class StandInMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StandInMainWindow(QWidget* parent = nullptr);
};

}  // namespace app
