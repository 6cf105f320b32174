// Every print command ends on its page set-up's Cancel: RGB vs RGB's Print
// Graphic (Ctrl+P) and the ISO 3664+ window's "Print report..." for prints
// and transparencies and for both monitor grids, through the production page
// set-up dialog. Its Cancel button, Escape, and Escape after a refusal of
// margins that leave no room each end the print: no print dialog is asked,
// nothing is printed, and the stored settings stay as they were.

#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "colour/cct.h"
#include "framework/print_dialog.h"
#include "shell_fixture.h"
#include "tests/support/clicks.h"
#include "tests/support/key_text.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

using app::MenuBar1;
using app::menu::MenuHandlers;

namespace {

// Answers the production page set-up dialog as it opens, one round per
// opening, in turn. The dialog runs modally inside the print command: the
// answer is posted to the event queue before the command and looks for the
// dialog each time the queue comes to it, until the command has returned.
class PageSetupRounds : public QObject {
public:
    std::deque<std::function<void(QDialog&)>> rounds;
    int opened = 0;

    void Arm() {
        armed_ = true;
        post();
    }
    void Disarm() { armed_ = false; }

private:
    void post() {
        QTimer::singleShot(0, this, [this] {
            if (!armed_)
                return;
            auto* d = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                post();
                return;
            }
            ++opened;
            post();
            if (rounds.empty()) {
                ADD_FAILURE() << "the page set-up opened once more";
                d->done(QDialog::Rejected);
                return;
            }
            const auto round = std::move(rounds.front());
            rounds.pop_front();
            d->activateWindow();
            QApplication::setActiveWindow(d);
            round(*d);
        });
    }
    bool armed_ = false;
};

QDoubleSpinBox* spin(QDialog& d, const char* name) {
    auto* box = d.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// A margin typed into its box as the user does: a click, Ctrl+A, the digits, Tab.
void typeMargin(QDialog& d, const char* name, const QString& value) {
    test_support::Click(*spin(d, name));
    test_support::ChordToFocus(d, Qt::Key_A, Qt::ControlModifier);
    test_support::TypeToFocus(d, value);
    test_support::KeyToFocus(d, Qt::Key_Tab);
}

void press(QDialog& d, QDialogButtonBox::StandardButton which) {
    auto* buttons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(which), nullptr);
    test_support::Click(*buttons->button(which));
}

// The ways out of the page set-up, each as the rounds of the dialog.
enum class Way { Cancel, Escape, EscapeAfterRefusal };

class PrintCancelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        App::ResetPendingWindows();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        GV::ST_GUI_ISO = QStringLiteral("312060120601206009");
        top().Show();
        settle();
    }
    void TearDown() override {
        MenuBar1::Instance().SetEnablingHandler(nullptr);
        MenuHandlers::instance().Clear();
        ShellTest::TearDown();
    }

    // The dialog's rounds for `way`.
    void script(Way way) {
        switch (way) {
        case Way::Cancel:
            dialog.rounds.push_back([](QDialog& d) { press(d, QDialogButtonBox::Cancel); });
            break;
        case Way::Escape:
            dialog.rounds.push_back([](QDialog& d) { test_support::KeyToFocus(d, Qt::Key_Escape); });
            break;
        case Way::EscapeAfterRefusal:
            // Millimetres on A4, whatever the locale's defaults; left and
            // right take more than the page's width. The refusal brings the
            // dialog back with those values, and Escape leaves it.
            dialog.rounds.push_back([](QDialog& d) {
                auto* unit = d.findChild<QComboBox*>(QStringLiteral("unitCombo"));
                auto* size = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                ASSERT_TRUE(unit && size);
                unit->setCurrentIndex(unit->findText(QStringLiteral("(mm)"), Qt::MatchContains));
                size->setCurrentIndex(size->findText(QStringLiteral("A4")));
                typeMargin(d, "leftMargin", QStringLiteral("150"));
                typeMargin(d, "rightMargin", QStringLiteral("150"));
                press(d, QDialogButtonBox::Ok);
            });
            dialog.rounds.push_back([](QDialog& d) {
                EXPECT_EQ(spin(d, "leftMargin")->value(), 150);
                EXPECT_EQ(spin(d, "rightMargin")->value(), 150);
                test_support::KeyToFocus(d, Qt::Key_Escape);
            });
            break;
        }
    }

    // Runs a print command with the page set-up answered as `way` says.
    void run(Way way, const std::function<void()>& command) {
        script(way);
        dialog.Arm();
        command();
        settle();
        dialog.Disarm();
        if (QWidget* still = QApplication::activeModalWidget())
            ADD_FAILURE() << "a dialog is still open: " << still->metaObject()->className();
    }

    tools::ISO3664& iso() {
        auto& w = dynamic_cast<tools::ISO3664&>(tool("ISO3664"));
        w.ShowFront();
        settle();
        return w;
    }
    // The report's header form, answered with its OK.
    void answerForm() {
        modal_.steps.push_back([](framework::WindowCore& f) { dynamic_cast<tools::ISO_ReportForm&>(f).OKbutton().Push(); });
    }

    PageSetupRounds dialog;
    framework::ScopedScriptedPrintDialog print;
};

TEST_F(PrintCancelTest, EveryPrintEndsOnPageSetupsCancelAndEscape) {
    const QString letter = QStringLiteral("page=%1;orientation=0;margins=10,10,10,10").arg(int(QPageSize::Letter));
    const struct Command {
        const char* name;
        // Makes ready what the command prints and the settings the page set-up
        // opens with; the RGB vs RGB print shows it only while there are none.
        QString settings;
        std::function<void()> prepare;
        std::function<void()> start;
    } commands[] = {
        {"RGB vs RGB, Ctrl+P", QString(),
         [] {
             MenuBar1::Instance().Choose(*MenuBar1::Instance().Find(QStringLiteral("ToolsRGB")));
             settle();
         },
         [] {
             QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &top();
             QKeyEvent e(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier,
                         test_support::PlatformText(Qt::Key_P, Qt::ControlModifier));
             QApplication::sendEvent(at, &e);
         }},
        {"ISO 3664+ P1", letter,
         [this] {
             tools::ISO3664& w = iso();
             w.ISO_testSel().SetListIndex(0);
             w.ISO_testStatus(0, 0) = 1;
             w.ISO_Bright(0, 0) = 2000;
         },
         [this] {
             answerForm();
             iso().SaveImage().Push();
         }},
        {"ISO 3664+ T1", letter,
         [this] {
             tools::ISO3664& w = iso();
             w.ISO_testSel().SetListIndex(2);
             w.ISO_testStatus(2, 4) = 1;
             w.ISO_Bright(2, 4) = 1270;
         },
         [this] {
             answerForm();
             iso().SaveImage().Push();
         }},
        {"ISO 3664+ monitors, 3 x 3", letter,
         [this] {
             tools::ISO3664& w = iso();
             w.ISO_testSel().SetListIndex(3);
             GV::PrefISO_GridSelect = 0;
             w.status3x3_Bright(0, 0) = 1;
             w.ISO3x3_Bright(0, 0) = 150;
         },
         [this] {
             answerForm();
             iso().SaveImage().Push();
         }},
        {"ISO 3664+ monitors, 5 x 5", letter,
         [this] {
             tools::ISO3664& w = iso();
             w.ISO_testSel().SetListIndex(3);
             GV::PrefISO_GridSelect = 1;
             w.status5x5_Bright(0, 0) = 1;
             w.ISO5x5_Bright(0, 0) = 150;
         },
         [this] {
             answerForm();
             iso().SaveImage().Push();
         }},
    };
    const struct {
        Way way;
        const char* name;
        int openings;
    } ways[] = {{Way::Cancel, "Cancel", 1}, {Way::Escape, "Escape", 1}, {Way::EscapeAfterRefusal, "refusal, Escape", 2}};
    for (const Command& c : commands) {
        c.prepare();
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            GV::PrinterSettings = c.settings;
            prompt_.shown.clear();
            dialog.opened = 0;
            print.runs = 0;
            print.answers = {true};
            const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
            print.pdfFiles = {pdf};
            print.page = QImage();
            run(w.way, c.start);
            EXPECT_EQ(dialog.opened, w.openings);
            EXPECT_TRUE(dialog.rounds.empty());
            dialog.rounds.clear();
            EXPECT_EQ(print.runs, 0) << "no print dialog after a cancelled page set-up";
            EXPECT_TRUE(print.page.isNull()) << "nothing printed";
            EXPECT_FALSE(QFileInfo::exists(pdf));
            EXPECT_EQ(GV::PrinterSettings, c.settings);
            if (w.way == Way::EscapeAfterRefusal) {
                ASSERT_EQ(prompt_.texts().size(), 1);
                EXPECT_TRUE(prompt_.texts()[0].startsWith("The margins leave no room to print on: left and right take "
                                                          "300\u00a0mm of the page's 210\u00a0mm width."))
                    << prompt_.texts()[0];
            } else {
                EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
            }
        }
    }
    // A page set-up confirmed goes on to the print dialog, which prints.
    GV::PrinterSettings.clear();
    print.runs = 0;
    print.answers = {true};
    print.pdfFiles.clear();
    dialog.rounds.push_back([](QDialog& d) { press(d, QDialogButtonBox::Ok); });
    dialog.opened = 0;
    dialog.Arm();
    commands[0].start();
    settle();
    dialog.Disarm();
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(print.runs, 1);
    EXPECT_FALSE(print.page.isNull());
    EXPECT_FALSE(GV::PrinterSettings.isEmpty());
}

}  // namespace
