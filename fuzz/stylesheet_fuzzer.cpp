// Fuzz target of the style sheet named with "-stylesheet": the input is
// written as the file, checked as the start checks it, and, where the start
// would let Qt read it, applied to the application and to a window of the
// program's common controls (labels, buttons, text fields, lists, menus),
// which Qt styles and paints with it. The window is made for each input and
// deleted after it, with the sheet taken off again, so that no input leaves
// state the next one grows.

#include "fuzz/fuzz_support.h"

#include "app/style_sheet_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    const auto makeWindow = [] {
        auto w = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(w.get());
        layout->addWidget(new QLabel(QStringLiteral("L*a*b*")));
        layout->addWidget(new QPushButton(QStringLiteral("Calibrate")));
        layout->addWidget(new QLineEdit(QStringLiteral("12.5")));
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Status A"), QStringLiteral("Status T")});
        layout->addWidget(combo);
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("TCS01"), QStringLiteral("TCS02")});
        layout->addWidget(list);
        auto* group = new QGroupBox(QStringLiteral("Measurement condition"));
        auto* inGroup = new QVBoxLayout(group);
        inGroup->addWidget(new QRadioButton(QStringLiteral("M0")));
        inGroup->addWidget(new QCheckBox(QStringLiteral("Show all")));
        layout->addWidget(group);
        w->resize(300, 400);
        return w;
    };

    const std::string path = fuzz::WriteInput(p.home->path() + "/fuzz.qss", data, size).toStdString();
    std::string flag = "-stylesheet=" + path;
    char name[] = "Tessara";
    char* argv[] = {name, flag.data(), nullptr};
    if (!app::StyleSheetProblem(2, argv).empty())
        return 0;
    const QString sheet = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qApp->setStyleSheet(sheet);
    std::unique_ptr<QWidget> window = makeWindow();
    window->ensurePolished();
    (void)window->grab();
    window.reset();
    qApp->setStyleSheet(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
