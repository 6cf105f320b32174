#include "framework/file_dialogs.h"
#include "framework/fonts.h"
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include "framework/menu_item.h"
#include "framework/paths.h"
#include "framework/print_dialog.h"
#include "framework/qt_prompt.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QMargins>
#include <QMenu>

#include <cstdlib>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QFontMetrics>
#include <QPrinter>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace framework;

TEST(Seams, ScopedBindingIsRestoredAfterTheScope) {
    UserPrompt* production = &UserPrompt::get();
    {
        ScopedScriptedPrompt script;
        EXPECT_EQ(&UserPrompt::get(), &script);
        {
            ScopedScriptedPrompt inner;
            EXPECT_EQ(&UserPrompt::get(), &inner);
        }
        EXPECT_EQ(&UserPrompt::get(), &script);
    }
    EXPECT_EQ(&UserPrompt::get(), production);
}

TEST(Seams, ScriptedPromptRecordsAndAnswersInOrder) {
    ScopedScriptedPrompt script;
    script.answer(PromptButton::Cancel).answer(PromptButton::Alternate);
    MsgBox("one");
    CautionDialog d;
    d.message = "Do you really want to close the program?";
    d.actionCaption = "Exit";
    d.cancelCaption = StandardCancelCaption();
    EXPECT_EQ(ShowCaution(d), PromptButton::Cancel);
    EXPECT_EQ(ShowCaution(d), PromptButton::Alternate);
    EXPECT_EQ(ShowCaution(d), PromptButton::Action);  // queue empty: the action button
    Beep();
    EXPECT_EQ(script.texts(), QStringList({"one", d.message, d.message, d.message}));
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_EQ(script.shown[1].dialog.actionCaption, "Exit");
}

TEST(Seams, PathsPointAtTheTestFolder) {
    QTemporaryDir tmp;
    ScopedPaths paths(tmp.path());
    EXPECT_EQ(Paths::get().PreferencesFolder(), tmp.path() + "/Preferences");
    EXPECT_EQ(Paths::get().DocumentsFolder(), tmp.path() + "/Documents");
    EXPECT_TRUE(QDir(Paths::get().ProgramFolder()).exists());
}

TEST(Seams, RecordingOpenerRecordsRequests) {
    ScopedRecordingOpener opener;
    EXPECT_TRUE(SystemOpener::get().OpenFile("/x/Tessara_Help.pdf"));
    opener.result = false;
    EXPECT_FALSE(SystemOpener::get().OpenMail("info@example.org"));
    EXPECT_EQ(opener.requests, QStringList({"file:/x/Tessara_Help.pdf", "mail:info@example.org"}));
}

TEST(Seams, ScriptedFileDialogsAnswerCancelWhenEmpty) {
    ScopedScriptedFileDialogs dialogs;
    dialogs.answers.push_back("/tmp/a.txt");
    FileRequest r;
    r.kind = FileRequest::Save;
    r.suggestedName = "CRI_Report.txt";
    r.types = {{"text", {"txt"}}};
    EXPECT_EQ(FileDialogs::get().Choose(r), "/tmp/a.txt");
    EXPECT_EQ(FileDialogs::get().Choose(r), "");
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "CRI_Report.txt");
    EXPECT_EQ(NameFilter({{"text", {"txt"}}, {"All Files", {}}}), "text (*.txt);;All Files (*)");
}

// The folder rule of every dialog: an empty folder is Documents at once, a
// folder that is gone opens Documents and is kept, a chosen file (a chosen
// folder) becomes the folder, a cancel changes nothing more.
TEST(Seams, EveryDialogStartsInItsKeptFolderOrDocumentsAndKeepsTheChosenOne) {
    QTemporaryDir root;
    ScopedPaths paths(root.path());
    const QString documents = QDir::toNativeSeparators(paths.paths().DocumentsFolder());
    const QString other = QDir::toNativeSeparators(root.filePath("other"));
    ASSERT_TRUE(QDir(root.path()).mkdir("other"));
    platform::Installed<ScriptedFileDialogs, FileDialogs> dialogs;
    const struct {
        FileRequest::Kind kind;
        QString folderBefore, answer;
        QString startsIn, folderAfter;
    } cases[] = {
        {FileRequest::Save, "", "", documents, documents},
        {FileRequest::Save, "", other + "/a.txt", documents, other},
        {FileRequest::Open, other, "", other, other},
        {FileRequest::Open, other, root.filePath("Documents/b.txt"), other, documents},
        {FileRequest::Save, root.filePath("gone"), "", documents, QDir::toNativeSeparators(root.filePath("gone"))},
        {FileRequest::Folder, documents, other, documents, other},
    };
    for (const auto& c : cases) {
        QString folder = c.folderBefore;
        FileRequest r;
        r.kind = c.kind;
        r.initialFolder = "/somewhere/else";  // the rule decides
        if (!c.answer.isEmpty())
            dialogs.answers.push_back(c.answer);
        EXPECT_EQ(ChooseFile(r, folder), c.answer);
        EXPECT_EQ(dialogs.requests.back().initialFolder, c.startsIn) << c.folderBefore.toStdString();
        EXPECT_EQ(folder, c.folderAfter) << c.folderBefore.toStdString();
    }
    // The dialogs without a folder of their own share the run's folder.
    DialogFolder().clear();
    dialogs.answers.push_back(other + "/c.png");
    ChooseFile(FileRequest{});
    ChooseFile(FileRequest{});
    EXPECT_EQ(dialogs.requests[dialogs.requests.size() - 2].initialFolder, documents);
    EXPECT_EQ(dialogs.requests.back().initialFolder, other);
    DialogFolder().clear();
}

TEST(Seams, SaveDialogOpensInTheGivenFolderAndKeepsTheTypesExtension) {
    QTemporaryDir docs;
    FileRequest r;
    r.kind = FileRequest::Save;
    r.initialFolder = docs.path();
    r.suggestedName = "Zelvarin-Tessara_Data";
    r.types = {{"text", {"txt"}}, {"All Files", {}}};
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureSaveDialog(d, r);
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(docs.path()).canonicalPath());
    EXPECT_EQ(d.nameFilters(), QStringList({"text (*.txt)", "All Files (*)"}));
    const auto chosen = [&](const QString& typed) {
        d.selectFile(typed);
        return QFileInfo(d.selectedFiles().value(0)).fileName();
    };
    EXPECT_EQ(chosen("Zelvarin-Tessara_Data"), "Zelvarin-Tessara_Data.txt");  // the suggestion as well
    EXPECT_EQ(chosen("My data"), "My data.txt");
    EXPECT_EQ(chosen("kept.txt"), "kept.txt");  // not doubled
    // A type without an extension adds none.
    d.selectNameFilter("All Files (*)");
    emit d.filterSelected("All Files (*)");
    EXPECT_EQ(chosen("plain"), "plain");
}

// Qt's file dialog saves its state through the user's Qt settings as it is
// destroyed, with a lock file and a sync on the GUI thread: a slow disk would
// hold the program as each dialog closed. After the start-up step (the tests'
// main takes it as the program's does) those settings are written nowhere.
TEST(Seams, AClosedFileDialogWritesNoSettingsFile) {
    QTemporaryDir docs;
    {
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setDirectory(docs.path());
        d.show();
        d.reject();
    }
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    const QFileInfo file(qt.fileName());
    EXPECT_FALSE(file.exists()) << file.filePath().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file.absolutePath())) << "no folder is made for them either";
    qt.setValue(QStringLiteral("FileDialog/probe"), 1);
    qt.sync();
    EXPECT_EQ(qt.status(), QSettings::AccessError) << "a sync that writes nothing";
    EXPECT_FALSE(QFileInfo::exists(file.filePath()));
    EXPECT_FALSE(QFileInfo::exists(file.filePath() + ".lock"));
}

// A dialog of several types saves a name typed with one of its types'
// extensions as typed (the caller's format follows it); any other name gets
// the chosen type's extension.
TEST(Seams, SaveDialogOfSeveralTypesGivesTheNameTheChosenTypesExtension) {
    QTemporaryDir docs;
    FileRequest r;
    r.kind = FileRequest::Save;
    r.initialFolder = docs.path();
    r.types = {{"image/png", {"png"}}, {"image/bmp", {"bmp"}}, {"image/jpg", {"jpg"}}, {"image/tiff", {"tif"}}};
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureSaveDialog(d, r);
    auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    const auto saved = [&](const char* filter, const char* typed) {
        d.selectNameFilter(QString::fromLatin1(filter));
        emit d.filterSelected(QString::fromLatin1(filter));
        edit->setText(QString::fromLatin1(typed));
        return QFileInfo(AcceptedSaveName(d)).fileName();
    };
    EXPECT_EQ(saved("image/png (*.png)", "Image.txt"), "Image.txt.png");
    EXPECT_EQ(saved("image/png (*.png)", "Image.PNG"), "Image.PNG");
    EXPECT_EQ(saved("image/bmp (*.bmp)", "Image"), "Image.bmp");
    EXPECT_EQ(saved("image/jpg (*.jpg)", "Image.png"), "Image.png");
    EXPECT_EQ(saved("image/png (*.png)", "report.tif"), "report.tif");
    EXPECT_EQ(saved("image/png (*.png)", "report.TIF"), "report.TIF");
    EXPECT_EQ(saved("image/png (*.png)", "report.tiff"), "report.tiff.png");
    // One type: the name as typed, as before.
    QFileDialog one;
    one.setOption(QFileDialog::DontUseNativeDialog);
    r.types = {{"text", {"txt"}}};
    ConfigureSaveDialog(one, r);
    one.findChild<QLineEdit*>("fileNameEdit")->setText("data.csv");
    EXPECT_EQ(QFileInfo(AcceptedSaveName(one)).fileName(), "data.csv");
}

// A typed name is one name: Qt reads double quotes as a list of names, which
// would save under another name, even in another folder.
TEST(Seams, SaveDialogRefusesANameWithADoubleQuote) {
    QTemporaryDir docs;
    ASSERT_TRUE(QDir(docs.path()).mkdir("other"));
    FileRequest r;
    r.kind = FileRequest::Save;
    r.initialFolder = docs.path();
    r.types = {{"text", {"txt"}}};
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureSaveDialog(d, r);
    auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    ScopedScriptedPrompt prompt;
    for (const char* typed : {"a\" \"other/c.txt", "\"c.txt\"", "c\".txt"}) {
        edit->setText(QString::fromUtf8(typed));
        EXPECT_EQ(AcceptedSaveName(d), QString()) << typed;
    }
    EXPECT_EQ(prompt.texts(), QStringList(3, DoubleQuoteInNameText()));
    EXPECT_EQ(DoubleQuoteInNameText(), "A file name cannot hold a double quote (\").\nPlease type another name.");
    edit->setText("c.txt");
    EXPECT_EQ(QDir(docs.path()).relativeFilePath(AcceptedSaveName(d)), "c.txt");
    EXPECT_EQ(prompt.texts().size(), 3);
}

TEST(Seams, DesktopFakes) {
    platform::FakeScreens screens;
    screens.screens.push_back({QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000), 2.0});
    platform::ScopedSeam<platform::ScreenApi> s(screens);
    EXPECT_EQ(platform::ScreenApi::get().ScreenCount(), 2);
    EXPECT_EQ(platform::ScreenApi::get().Screen(1).available.height(), 1000);
    EXPECT_EQ(platform::ScreenApi::get().Screen(7).geometry.left(), 0);  // outside: screen 0

    platform::FakeClipboard clip;
    platform::ScopedSeam<platform::Clipboard> c(clip);
    platform::Clipboard::get().SetText("a\tb");
    EXPECT_EQ(clip.text, "a\tb");
}

TEST(Seams, QtScreensReportTheOffscreenScreen) {
    ASSERT_GE(platform::ScreenApi::get().ScreenCount(), 1);
    EXPECT_GT(platform::ScreenApi::get().Screen(0).geometry.width(), 0);
}

TEST(WindowListTest, FrontToBackOrderAndQueries) {
    WindowList& list = WindowList::instance();
    list.Clear();
    QWidget a, b, c;
    a.setWindowTitle("A");
    b.setWindowTitle("B");
    c.setWindowTitle("C");
    a.show();
    b.show();
    list.Added(&a, "TopWindow");
    list.Added(&b, "CRI");
    list.Added(&c, "Munsell");  // c is hidden
    EXPECT_EQ(list.WindowCount(), 3);
    EXPECT_EQ(list.Window(0), &c);
    EXPECT_EQ(list.WindowTitle(1), "B");
    EXPECT_TRUE(list.IsA(2, "TopWindow"));
    EXPECT_EQ(list.Window(3), nullptr);
    EXPECT_EQ(list.WindowClass(-1), "");

    list.BroughtToFront(&a);
    EXPECT_EQ(list.Window(0), &a);
    // Hiding a shown window puts it behind the shown ones, in front of the hidden.
    list.SentBehind(&c);
    EXPECT_EQ(list.Window(2), &c);
    b.hide();
    list.SentBehind(&b);
    EXPECT_EQ(list.Window(0), &a);
    EXPECT_EQ(list.Window(1), &b);
    EXPECT_EQ(list.FindByTitle("B"), nullptr);  // hidden
    EXPECT_EQ(list.FrontMost("CRI"), &b);
    list.Removed(&b);
    EXPECT_EQ(list.WindowCount(), 2);
    {
        QWidget d;
        list.Added(&d, "Graph");
        EXPECT_EQ(list.WindowCount(), 3);
    }
    EXPECT_EQ(list.WindowCount(), 2);  // a destroyed window leaves the list by itself
    list.Clear();
}

TEST(QtPromptTest, BoxesShowPlainTextAndTheCautionButtons) {
    auto box = QtPrompt::BuildMessageBox("<b>Deck</b>\r\nline 2");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "<b>Deck</b>\nline 2");

    CautionDialog d;
    d.title = "Tessara";
    d.message = "Do you really want to close the program?";
    d.explanation = "Tool data will <i>not</i> be saved automatically!";
    d.actionCaption = "Exit";
    d.cancelCaption = StandardCancelCaption();
    auto caution = QtPrompt::BuildCaution(d);
    EXPECT_EQ(caution->windowTitle(), "Tessara");
    auto* info = caution->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textFormat(), Qt::PlainText);
    EXPECT_EQ(caution->buttons().size(), 2);
    EXPECT_EQ(caution->escapeButton()->text(), "Cancel");
    EXPECT_EQ(caution->defaultButton()->text(), "Exit");
    EXPECT_EQ(QtPrompt::Answer(*caution), PromptButton::Action);  // nothing pressed yet
    caution->escapeButton()->click();
    EXPECT_EQ(QtPrompt::Answer(*caution), PromptButton::Cancel);
}

// Escape and the close box never confirm: a box that offers a choice answers
// Cancel (also without a cancel button, as the 1X / 2X scale question), a lone
// OK answers OK; Return presses the action button.
TEST(QtPromptTest, EscapeAndTheCloseBoxNeverConfirmAChoice) {
    enum Way { Escape, CloseBox, Return };
    const struct {
        const char* alternate;
        const char* cancel;
        Way way;
        PromptButton expected;
        int shownButtons;
    } cases[] = {
        {"", "", Escape, PromptButton::Action, 1},          {"", "", CloseBox, PromptButton::Action, 1},
        {"1X scale", "", Escape, PromptButton::Cancel, 2},  {"1X scale", "", CloseBox, PromptButton::Cancel, 2},
        {"1X scale", "", Return, PromptButton::Action, 2},  {"", "Cancel", Escape, PromptButton::Cancel, 2},
        {"", "Cancel", CloseBox, PromptButton::Cancel, 2},  {"No", "Cancel", CloseBox, PromptButton::Cancel, 3},
    };
    for (const auto& c : cases) {
        CautionDialog d;
        d.message = "Select the image scale (larger scale = larger image).";
        d.actionCaption = "2X scale";
        d.alternateCaption = c.alternate;
        d.cancelCaption = c.cancel;
        auto box = QtPrompt::BuildCaution(d);
        box->show();
        int shown = 0;
        for (QAbstractButton* b : box->buttons())
            shown += b->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.shownButtons) << c.alternate << "/" << c.cancel;
        if (c.way == CloseBox) {
            box->close();
        } else {
            const int code = c.way == Escape ? Qt::Key_Escape : Qt::Key_Return;
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, test_support::PlatformText(code));
            QApplication::sendEvent(box.get(), &press);
        }
        EXPECT_EQ(QtPrompt::Answer(*box), c.expected) << c.alternate << "/" << c.cancel << " way " << c.way;
        EXPECT_EQ(ClosedAnswer(d), c.shownButtons == 1 ? PromptButton::Action : PromptButton::Cancel);
    }
}

// Return presses the box's default button, wherever the focus is in the box:
// the action button unless a question that destroys data names its harmless
// answer (Cancel, or the alternate "No") as the default.
TEST(QtPromptTest, ReturnPressesTheDefaultButtonTheQuestionNames) {
    const struct {
        const char* alternate;
        const char* cancel;
        PromptButton byDefault;
    } cases[] = {
        {"", "Cancel", PromptButton::Action},  {"", "Cancel", PromptButton::Cancel},
        {"No", "", PromptButton::Alternate},   {"Overwrite ALL!", "Cancel", PromptButton::Cancel},
    };
    for (const auto& c : cases) {
        CautionDialog d;
        d.message = "Do you want to clear all the fields of this form?";
        d.actionCaption = "Clear all";
        d.alternateCaption = c.alternate;
        d.cancelCaption = c.cancel;
        d.defaultButton = c.byDefault;
        auto box = QtPrompt::BuildCaution(d);
        box->show();
        QApplication::setActiveWindow(box.get());
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box.get();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(focus, &press);
        EXPECT_EQ(QtPrompt::Answer(*box), c.byDefault) << c.alternate << "/" << c.cancel;
        box->hide();
    }
}

// Without a cancel button Escape answers neither button, or the alternate
// one where the question asks so (a "Yes" that stops something).
TEST(QtPromptTest, EscapeAnswersTheAlternateButtonWhereTheQuestionAsks) {
    CautionDialog d;
    d.message = "Are you sure you want to STOP the 'Take all' sequence?";
    d.actionCaption = "Yes";
    d.alternateCaption = "No";
    EXPECT_EQ(QtPrompt::BuildCaution(d)->escapeButton()->text(), "Cancel");
    d.escapeIsAlternate = true;
    EXPECT_EQ(QtPrompt::BuildCaution(d)->escapeButton()->text(), "No");
    d.cancelCaption = StandardCancelCaption();
    EXPECT_EQ(QtPrompt::BuildCaution(d)->escapeButton()->text(), "Cancel");
    d.cancelCaption.clear();

    // The key itself, on the box as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                                 test_support::PlatformText(Qt::Key_Escape));
                QApplication::sendEvent(box, &escape);
                if (box->isVisible())
                    box->done(0);  // never left open, whatever happened
            }
    });
    QtPrompt prompt;
    EXPECT_EQ(prompt.ShowCaution(d), PromptButton::Alternate);
}

// Return on a focused button of a question presses that button, not the
// default one.
TEST(QtPromptTest, ReturnPressesTheFocusedButtonOfAQuestion) {
    CautionDialog d;
    d.message = "Replace the file?";
    d.actionCaption = "Replace";
    d.alternateCaption = "Keep";
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                box->activateWindow();
                QApplication::setActiveWindow(box);
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == "Cancel") {
                        b->setFocus(Qt::TabFocusReason);
                        // The key goes to the button that has the focus.
                        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                        QApplication::sendEvent(b, &ret);
                    }
                if (box->isVisible())
                    box->done(0);
            }
    });
    QtPrompt prompt;
    EXPECT_EQ(prompt.ShowCaution(d), PromptButton::Cancel);
}

// Escape from the page set-up dialog's focused control and its Cancel
// button both end it unconfirmed.
TEST(PageSetupTest, EscapeAndCancelBothLeaveItUnconfirmed) {
    const auto answer = [](bool escape) {
        QTimer::singleShot(0, [escape] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (escape) {
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                              test_support::PlatformText(Qt::Key_Escape));
                QApplication::sendEvent(at, &key);
            } else {
                dialog->reject();  // as its Cancel button does
            }
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        framework::PrinterSetup setup;
        return setup.PageSetupDialog();
    };
    EXPECT_FALSE(answer(true));
    EXPECT_FALSE(answer(false));
}

// The print dialog opens wide enough for its printer's name and its file,
// and a job without a file of its own is offered one in the Documents
// folder, as the save dialogs are; a job's own file stays.
TEST(PrintDialogTest, OpensSizedToItsTextsWithTheFileInDocuments) {
    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    const QString documents = framework::Paths::get().DocumentsFolder();
    const auto run = [](QPrinter& printer) {
        QString offered;
        QTimer::singleShot(0, [&offered] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            if (file) {
                offered = file->text();
                EXPECT_GE(file->width(), QFontMetrics(file->font()).horizontalAdvance(file->text()));
            }
            if (list) {
                EXPECT_GE(list->width(), list->sizeHint().width()) << list->currentText().toStdString();
            }
            dialog->reject();
        });
        EXPECT_FALSE(framework::PrintDialog::defaultBinding().Run(printer));
        return offered;
    };
    QPrinter printer(QPrinter::HighResolution);
    const QString offered = run(printer);
    ASSERT_FALSE(offered.isEmpty()) << "the dialog has a file box";
    EXPECT_EQ(QFileInfo(offered).absolutePath(), QFileInfo(documents).absoluteFilePath());

    QPrinter own(QPrinter::HighResolution);
    own.setOutputFileName(dir.filePath(QStringLiteral("own.pdf")));
    EXPECT_EQ(run(own), dir.filePath(QStringLiteral("own.pdf")));
}

// A box is centred on the window that asks (also when none is active, as
// without a window manager), kept inside the work area with its title bar,
// and speaks in the program's font.
TEST(QtPromptTest, BoxesAreCentredOnTheAskingWindowInTheProgramsFont) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768), 1.0}};
    screens.frame = QMargins(1, 23, 1, 1);
    QWidget owner;
    owner.setGeometry(200, 150, 700, 400);
    owner.show();
    WindowList::instance().Added(&owner, "CRI");
    WindowList::instance().BroughtToFront(&owner);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(QtPrompt::AskingWindow(), &owner);

    auto box = QtPrompt::BuildMessageBox("The data was NOT saved!");
    EXPECT_EQ(box->parentWidget(), &owner);
    EXPECT_EQ(box->font(), ProgramFont("System"));
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().family(), ProgramFont("System").family());
    QtPrompt::Place(*box, &owner);
    const QRect placed = box->geometry();
    // Placed with the size it shows with (not a default size).
    box->show();
    EXPECT_EQ(box->size(), placed.size());
    EXPECT_EQ(box->geometry().topLeft(), placed.topLeft());
    box->hide();
    EXPECT_LT(box->width(), 640);
    EXPECT_LE(std::abs(placed.center().x() - owner.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - owner.frameGeometry().center().y()), 1);
    EXPECT_GT(box->width(), 0);

    // Near the bottom right corner: the box stays on the screen, title bar too.
    owner.setGeometry(1200, 700, 300, 100);
    QtPrompt::Place(*box, &owner);
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(box->geometry().marginsAdded(QMargins(1, 23, 1, 1))));
    // No window: the middle of the main screen.
    QtPrompt::Place(*box, nullptr);
    EXPECT_LE(std::abs(box->geometry().center().y() - 384), 1);
    WindowList::instance().Clear();
}

TEST(QtPromptTest, AMessageWhoseWindowGoesAwayMeanwhileIsSafe) {
    // A box shown over a window that a timer deletes while the box is up.
    auto* owner = new QWidget;
    owner->show();
    QApplication::setActiveWindow(owner);
    ASSERT_EQ(QApplication::activeWindow(), owner);
    QPointer<QWidget> alive(owner);
    QMetaObject::invokeMethod(owner, [owner] { delete owner; }, Qt::QueuedConnection);
    QtPrompt prompt;
    prompt.MsgBox("Deck saved.");
    EXPECT_TRUE(alive.isNull());

    owner = new QWidget;
    owner->show();
    QApplication::setActiveWindow(owner);
    QMetaObject::invokeMethod(owner, [owner] { delete owner; }, Qt::QueuedConnection);
    CautionDialog d;
    d.message = "Do you really want to close the program?";
    d.actionCaption = "Exit";
    d.cancelCaption = StandardCancelCaption();
    EXPECT_EQ(prompt.ShowCaution(d), PromptButton::Cancel);  // as if dismissed
}

TEST(ContextMenuTest, AMenuWhoseControlGoesAwayMeanwhileIsSafe) {
    auto* owner = new QWidget;
    owner->show();
    QPointer<QWidget> watchedOwner = owner;
    MenuItem root;
    root.Append("Copy");
    // The owner goes while its menu is up (a timer closes the window).
    QPointer<QMenu> menu;
    bool menuWasUp = false;
    QMetaObject::invokeMethod(
        owner,
        [owner, &menu, &menuWasUp] {
            menu = owner->findChild<QMenu*>();
            menuWasUp = menu && menu->isVisible();
            delete owner;
        },
        Qt::QueuedConnection);
    EXPECT_EQ(ContextMenuPresenter::defaultBinding().Present(root, owner, QPoint(10, 10)), nullptr);
    EXPECT_TRUE(menuWasUp) << "the owner went before its menu was shown";
    EXPECT_TRUE(watchedOwner.isNull());
    EXPECT_TRUE(menu.isNull()) << "the menu outlived its control";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMenu*>(w), nullptr) << "a menu is left open";
}
