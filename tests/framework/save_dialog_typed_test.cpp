// The save dialog takes the path the user types, whatever its list and its
// folder model make of the keys on the way: a full path typed fast into the
// name field of a window that is not yet active, into a folder of look-alike
// names the dialog's model has not read yet. The open and folder dialogs
// take it likewise.

#include "framework/file_dialogs.h"
#include "framework/qt_prompt.h"
#include "framework/user_prompt.h"
#include "tests/support/key_text.h"
#include "tests/support/program_questions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace framework;

namespace {

void writeFile(const QString& path, const QByteArray& bytes = "old") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Where the desktop's key goes: the open completion list, else the focus
// widget, else (the window not active yet) the window's own focus widget,
// which its window hands the key.
QWidget* keyTarget(QWidget& window) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return window.focusWidget() ? window.focusWidget() : &window;
}

void key(QWidget& window, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
    text = test_support::TextOf(code, modifiers, text);
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(keyTarget(window), &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(keyTarget(window), &release);
}

int keyOf(QChar c) {
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    if (c.isDigit())
        return Qt::Key_0 + (c.unicode() - u'0');
    switch (c.unicode()) {
    case u'/': return Qt::Key_Slash;
    case u'.': return Qt::Key_Period;
    case u'-': return Qt::Key_Minus;
    case u'_': return Qt::Key_Underscore;
    case u'~': return Qt::Key_AsciiTilde;
    case u' ': return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

// Ctrl+A and `text`, as the user types them. `settled`: the events of the
// model and the window run between the keys (the model reads the folders as
// it can); else every key comes before any of them. Then Return, which goes
// on while the completion list takes it and no question has come.
void typeName(QFileDialog& dialog, const QString& text, bool settled = false) {
    key(dialog, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : text) {
        key(dialog, keyOf(ch), ch == u'~' || ch == u'_' ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
        if (settled)
            QCoreApplication::processEvents();
    }
}

void pressReturn(QFileDialog& dialog, const ScriptedPrompt& prompt) {
    for (int i = 0; i < 2 && dialog.isVisible() && prompt.shown.empty(); ++i)
        key(dialog, Qt::Key_Return);
}

// The caption of the dialog's accept button ("&Save", "&Open" for a folder).
QString saveButton(const QFileDialog& dialog) {
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    const QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!accept && buttons)
        accept = buttons->button(QDialogButtonBox::Open);
    return accept ? accept->text() : QString();
}

// A temporary home of Documents and a folder X whose names look like r.png.
struct LookAlikes {
    QTemporaryDir root;
    QString documents = root.filePath(QStringLiteral("Documents"));
    QString x = root.filePath(QStringLiteral("X"));

    LookAlikes() {
        QDir().mkpath(documents);
        QDir().mkpath(x + QStringLiteral("/r"));
        for (const char* name : {"r.png", "r.png.bak", ".r.png.swp", "r.png~", "r.pngx", "rr.png", "r.png.png.old",
                                 "notes.txt", "notes.txt.png"})
            writeFile(x + u'/' + QLatin1String(name));
    }

    FileRequest request() const {
        FileRequest r;
        r.kind = FileRequest::Save;
        r.title = QStringLiteral("Save a report");
        r.initialFolder = documents;
        r.suggestedName = QStringLiteral("Report_2026-12-31_Full-report_300DPI");
        r.types = {{QStringLiteral("image/png"), {QStringLiteral("png")}},
                   {QStringLiteral("image/tif"), {QStringLiteral("tif")}},
                   {QStringLiteral("image/bmp"), {QStringLiteral("bmp")}},
                   {QStringLiteral("image/jpg"), {QStringLiteral("jpg")}}};
        r.keptExtensions = {QStringLiteral("jpeg"), QStringLiteral("tiff")};
        return r;
    }
};

}  // namespace

// The path typed at once (the window not active, the model not loaded) and
// with the events between the keys.
TEST(SaveDialogTyped, TheTypedPathIsTheFileAskedAboutAndChosen) {
    struct Case {
        const char* typed;     // relative to the temporary root
        const char* question;  // the replace question's file; "" for none
        const char* chosen;    // relative to the root
    };
    const Case cases[] = {
        {"X/r.png", "r.png already exists.", "X/r.png"},
        // A name of another type's extension gets the chosen type's; the
        // question is of that file, not of the name typed.
        {"X/notes.txt", "notes.txt.png already exists.", "X/notes.txt.png"},
        {"X/q", "", "X/q.png"},
        {"X/r.tif", "", "X/r.tif"},
        {"X/r/../r.png", "r.png already exists.", "X/r.png"},
    };
    for (const bool settled : {false, true})
        for (const Case& c : cases) {
            LookAlikes fixture;
            ScopedScriptedPrompt prompt;
            const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(fixture.request());
            dialog->show();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            if (!settled) {
                ASSERT_FALSE(edit->hasFocus()) << "the keys are to come before the window is active";
            }
            const QString typed = fixture.root.path() + u'/' + QLatin1String(c.typed);
            const std::string at = std::string(c.typed) + (settled ? " settled" : " at once");
            typeName(*dialog, typed, settled);
            EXPECT_EQ(edit->text().toStdString(), typed.toStdString()) << at;
            EXPECT_EQ(saveButton(*dialog), "&Save") << at;
            pressReturn(*dialog, prompt);
            const QString question = QLatin1String(c.question);
            EXPECT_EQ(prompt.texts().join(u'|').toStdString(), question.toStdString()) << at;
            EXPECT_FALSE(dialog->isVisible()) << at;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << at;
            EXPECT_EQ(ConfirmedSaveFile(*dialog).toStdString(),
                      (fixture.root.path() + u'/' + QLatin1String(c.chosen)).toStdString())
                << at;
            EXPECT_TRUE(QDir(fixture.documents).isEmpty()) << at;
            test_support::ExpectProgramQuestionDefaults(prompt.shown);
        }
}

// No to the replace question leaves the dialog open on the typed name; a
// folder typed opens it, and a relative name is then in that folder, not in
// the one the dialog opened in; "~" is the home folder.
TEST(SaveDialogTyped, NoKeepsTheNameAndARelativeNameIsInTheFolderShown) {
    LookAlikes fixture;
    ScopedScriptedPrompt prompt;
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(fixture.request());
    dialog->show();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    const auto type = [&](const QString& text) {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        prompt.shown.clear();
        typeName(*dialog, text);
        pressReturn(*dialog, prompt);
    };
    type(fixture.x);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(fixture.x).canonicalPath());
    EXPECT_EQ(edit->text(), QString());
    prompt.answer(PromptButton::Alternate);
    type(QStringLiteral("r.png"));
    ASSERT_EQ(prompt.texts(), QStringList{"r.png already exists."});
    const CautionDialog& asked = prompt.shown.front().dialog;
    EXPECT_EQ(asked.explanation, "Do you want to replace it?");
    EXPECT_EQ(asked.actionCaption, "&Yes");
    EXPECT_EQ(asked.alternateCaption, "&No");
    {
        // Alt+Y and Alt+N answer the question as the desktop shows it.
        const auto box = QtPrompt::BuildCaution(asked);
        const auto* yes = box->findChild<QPushButton*>(QStringLiteral("action"));
        const auto* no = box->findChild<QPushButton*>(QStringLiteral("alternate"));
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Y));
        EXPECT_EQ(no->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    }
    EXPECT_EQ(asked.defaultButton, PromptButton::Alternate);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit->text(), "r.png");
    EXPECT_EQ(ConfirmedSaveFile(*dialog), QString());
    type(QStringLiteral("fresh"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ConfirmedSaveFile(*dialog), fixture.x + QStringLiteral("/fresh.png"));
    EXPECT_EQ(TypedPath(*dialog, QStringLiteral("~/a.png")), QDir::homePath() + QStringLiteral("/a.png"));
    test_support::ExpectProgramQuestionDefaults(prompt.shown);
}

// Alt+Y answers the replace question the desktop shows, and a Space or
// Return the user types straight after it goes on to the windows: the file
// is chosen, no other answer is taken and no question is left open. The key
// comes once the events the answer posted have run, before any wait.
TEST(SaveDialogTyped, AltYThenAKeyAtOnceReplacesTheFile) {
    for (const int after : {Qt::Key_Space, Qt::Key_Return}) {
        LookAlikes fixture;
        const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(fixture.request());
        dialog->show();
        typeName(*dialog, fixture.x + QStringLiteral("/r.png"), true);
        QCoreApplication::processEvents();
        const std::string at = after == Qt::Key_Space ? "Space" : "Return";
        bool asked = false;
        bool followed = false;
        bool reachedDialog = false;
        QStringList boxesLeft;
        const auto answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = true;
            QApplication::setActiveWindow(box);
            key(*box, Qt::Key_Y, Qt::AltModifier);
            QTimer::singleShot(0, dialog.get(), [&, after] {
                followed = true;
                // The question still up takes the key; else the dialog
                // that asked it would, were it still open.
                if (QWidget* modal = QApplication::activeModalWidget())
                    key(*modal, after);
                else
                    reachedDialog = dialog->isVisible();
            });
        };
        for (int i = 0; i < 2 && dialog->isVisible() && !asked; ++i) {
            QTimer::singleShot(0, dialog.get(), answer);
            key(*dialog, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(asked) << at;
        for (int i = 0; i < 100 && !followed; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(followed) << at;
        EXPECT_FALSE(reachedDialog) << at << " came while the file dialog was still open";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                boxesLeft << qobject_cast<QMessageBox*>(w)->text();
        EXPECT_EQ(boxesLeft.join(u'|').toStdString(), "") << at;
        EXPECT_FALSE(dialog->isVisible()) << at;
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << at;
        EXPECT_EQ(ConfirmedSaveFile(*dialog).toStdString(), (fixture.x + QStringLiteral("/r.png")).toStdString())
            << at;
    }
}

// The open and folder dialogs read the same name field: a path typed at once
// picks the file or folder it names, not a look-alike of the dialog's own
// folder that the keys passed on the way (X/r.png on the way to X/r.png.bak,
// the folder X/r on the way to X/rr).
TEST(SaveDialogTyped, OpenAndFolderDialogsTakeThePathTyped) {
    const struct {
        FileRequest::Kind kind;
        const char* typed;  // relative to the temporary root
    } cases[] = {
        {FileRequest::Open, "X/r.png.bak"},
        {FileRequest::Folder, "X/rr"},
    };
    for (const bool settled : {false, true})
        for (const auto& c : cases) {
            LookAlikes fixture;
            QDir().mkpath(fixture.x + QStringLiteral("/rr"));
            // The look-alikes of the dialog's own folder the rewritten name
            // would pick.
            writeFile(fixture.documents + QStringLiteral("/r.png.bak"));
            QDir().mkpath(fixture.documents + QStringLiteral("/rr"));
            FileRequest request = fixture.request();
            request.kind = c.kind;
            ScopedScriptedPrompt prompt;
            const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request);
            dialog->show();
            const QString typed = fixture.root.path() + u'/' + QLatin1String(c.typed);
            const std::string at = std::string(c.typed) + (settled ? " settled" : " at once");
            typeName(*dialog, typed, settled);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text().toStdString(), typed.toStdString()) << at;
            pressReturn(*dialog, prompt);
            EXPECT_TRUE(prompt.shown.empty()) << at;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << at;
            const QStringList files = dialog->selectedFiles();
            ASSERT_EQ(files.size(), 1) << at;
            EXPECT_EQ(QDir::cleanPath(files.front()).toStdString(), typed.toStdString()) << at;
        }
}

// A dialog of one type whose caller writes the file under that type's
// extension (the CRI window's report, always ".txt") gives back the name it
// writes: the program's replace question is asked of that file, the
// toolkit's none. A dialog of one type without the rule keeps the name as
// typed.
TEST(SaveDialogTyped, AOneTypeDialogOfTheTypesExtensionAsksOfTheFileWritten) {
    struct Case {
        bool always;
        const char* typed;     // in X
        const char* question;  // "" for none
        const char* chosen;    // in X
    };
    const Case cases[] = {
        {true, "report.csv", "report.csv.txt already exists.", "report.csv.txt"},
        {true, "report", "report.txt already exists.", "report.txt"},
        {true, "report.TXT", "", "report.TXT"},
        {true, "new.csv", "", "new.csv.txt"},
        {false, "report.csv", "", "report.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.always ? " always" : " as typed"));
        LookAlikes fixture;
        for (const char* name : {"report.txt", "report.csv.txt"})
            writeFile(fixture.x + u'/' + QLatin1String(name));
        ScopedScriptedPrompt prompt;
        FileRequest r;
        r.kind = FileRequest::Save;
        r.title = QStringLiteral("Save a CRI Report");
        r.initialFolder = fixture.documents;
        r.types = {{QStringLiteral("text"), {QStringLiteral("txt")}}};
        r.typeExtensionAlways = c.always;
        const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(r);
        dialog->show();
        typeName(*dialog, fixture.x + u'/' + QLatin1String(c.typed), true);
        pressReturn(*dialog, prompt);
        EXPECT_EQ(prompt.texts().join(u'|').toStdString(), c.question);
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(ConfirmedSaveFile(*dialog), fixture.x + u'/' + QLatin1String(c.chosen));
    }
}

// The dialog's extension is added to a typed name without an extension,
// whatever the folders on its way hold ("~/my.data/report" is saved as
// report.txt in my.data). An extension is one to five letters and digits
// with a letter after the last dot: the dot of "n_0.3_1" begins none, and
// the name gets ".txt" too, while the field's own "p.it8" and "target.cgats"
// are saved as typed, as are a trailing and a leading dot.
TEST(SaveDialogTyped, TheExtensionRuleLooksAtTheFileNameAlone) {
    const FileType text{QStringLiteral("text"), {QStringLiteral("txt")}};
    const FileType icc{QStringLiteral("ICC profile/ICC"), {QStringLiteral("icc"), QStringLiteral("ICC")}};
    const struct {
        FileType type;
        const char* typed;   // under the home folder
        const char* chosen;  // under the home folder
    } cases[] = {
        {text, "my.data/report", "my.data/report.txt"},
        {text, "my.data/report.txt", "my.data/report.txt"},
        {text, "a.b/c.d/e", "a.b/c.d/e.txt"},
        {text, "report.", "report."},
        {text, ".hidden", ".hidden"},
        {text, "n_0.3_1", "n_0.3_1.txt"},
        {text, "v1.2", "v1.2.txt"},
        {text, "Lamp 2.5 W", "Lamp 2.5 W.txt"},
        {text, "my.data/n_0.3", "my.data/n_0.3.txt"},
        {text, ".hidden.3_1", ".hidden.3_1.txt"},
        {text, "report.TXT", "report.TXT"},
        {text, "spectra.csv", "spectra.csv"},
        {text, "b.png", "b.png"},
        {text, "p.it8", "p.it8"},
        {text, "target.cgats", "target.cgats"},
        {text, "scan.ti3", "scan.ti3"},
        {text, "x.dat", "x.dat"},
        {icc, "Monitor.v2", "Monitor.v2"},
        {icc, "Monitor", "Monitor.icc"},
        {icc, "Monitor.ICC", "Monitor.ICC"},
    };
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir().mkpath(home + "/my.data"));
    ASSERT_TRUE(QDir().mkpath(home + "/a.b/c.d"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FileRequest request;
        request.kind = FileRequest::Save;
        request.title = QStringLiteral("Save a report");
        request.initialFolder = home;
        request.suggestedName = QStringLiteral("Viewing_Conditions_Report");
        request.types = {c.type};
        ScopedScriptedPrompt prompt;
        const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request);
        dialog->show();
        typeName(*dialog, QStringLiteral("~/") + QLatin1String(c.typed), true);
        pressReturn(*dialog, prompt);
        EXPECT_TRUE(prompt.shown.empty()) << prompt.texts().join(u'|').toStdString();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(ConfirmedSaveFile(*dialog).toStdString(), (home + u'/' + QLatin1String(c.chosen)).toStdString());
    }
}

// The rule of a typed name alone: the part after the last dot is an
// extension where it is one to five letters and digits, at least one a
// letter, or one the dialog names; otherwise the suffix is added.
TEST(SaveDialogTyped, AnExtensionIsOneToFiveLettersAndDigitsWithALetter) {
    const struct {
        const char* path;
        const char* saved;
    } cases[] = {
        {"/d/p.it8", "/d/p.it8"},
        {"/d/target.cgats", "/d/target.cgats"},
        {"/d/scan.ti3", "/d/scan.ti3"},
        {"/d/x.dat", "/d/x.dat"},
        {"/d/Monitor.v2", "/d/Monitor.v2"},
        {"/d/b.PNG", "/d/b.PNG"},
        {"/d/a.b", "/d/a.b"},
        {"/d/3D.2x", "/d/3D.2x"},
        {"/d/report.", "/d/report."},
        {"/d/.hidden", "/d/.hidden"},
        {"/d/report", "/d/report.txt"},
        {"/d/v1.2", "/d/v1.2.txt"},
        {"/d/x.123", "/d/x.123.txt"},
        {"/d/n_0.3_1", "/d/n_0.3_1.txt"},
        {"/d/Lamp 2.5 W", "/d/Lamp 2.5 W.txt"},
        {"/d/a.cgats2", "/d/a.cgats2.txt"},
        {"/d/a.b-c", "/d/a.b-c.txt"},
        {"/d/a.b c", "/d/a.b c.txt"},
        {"/my.data/report", "/my.data/report.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithSuffixWhereNone(QString::fromUtf8(c.path), QStringLiteral("txt")).toStdString(), c.saved)
            << c.path;
    // An extension of the dialog's own types counts, whatever its form.
    EXPECT_EQ(WithSuffixWhereNone(QStringLiteral("/d/a.cgats2"), QStringLiteral("txt"), {QStringLiteral("cgats2")}),
              QStringLiteral("/d/a.cgats2"));
    // No suffix: the name as typed.
    EXPECT_EQ(WithSuffixWhereNone(QStringLiteral("/d/v1.2"), QString()), QStringLiteral("/d/v1.2"));
}
