// A small dialog, built only for this test, that uses the kit end to end:
// construction with open handlers in order, events raised by code, a scripted
// message box, a context menu, the timer and a screenshot of the result.

#include "harness.h"

#include "framework/instance.h"
#include "framework/picture_io.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace framework;

namespace {

// Handlers append to log, which the test compares with the expected sequence. Controls are found
// again by string name, so an accessor's name, index and template type must match the AddControl
// call that made the control.
class DemoDialog : public Dialog {
public:
    DemoDialog() : Dialog(QStringLiteral("DemoDialog")) {}

    QStringList log;
    int levelChanges = 0;

    PopupMenu& InstrumentList() { return Ctl<PopupMenu>("InstrumentList"); }
    Oval& Lamp(int i) { return Ctl<Oval>("Lamp", i); }
    ScrollBar& Level() { return Ctl<ScrollBar>("Level"); }
    TextField& LevelBox() { return Ctl<TextField>("LevelBox"); }
    PushButton& InfoButton() { return Ctl<PushButton>("InfoButton"); }

protected:
    void Layout() override {
        SetTitle("Demo");
        SetWindowKind(WindowKind::MovableModal);
        SetFixedContentSize(320, 150);
    }

    void CreateControls() override {
        auto* group = AddControl<GroupBox>("Group", nullptr, 10, 8, 300, 70);
        group->SetCaption("Instrument");
        auto* list = AddControl<PopupMenu>("InstrumentList", group, 20, 29, 150, 20);
        // Handlers are attached here, but Open runs later and in creation order. Creating the
        // lamps before this list would therefore change the log that the test compares exactly.
        list->Open = [this] { InstrumentList_Open(); };
        list->Change = [this] { InstrumentList_Change(); };
        auto* info = AddControl<PushButton>("InfoButton", group, 236, 29, 59, 20);
        info->SetCaption("Info");
        info->Action = [this] { InfoButton_Action(); };
        for (int i = 0; i < 3; ++i) {
            // The three lamps share one name and differ by index. Their left edges fall at 180,
            // 196 and 212, so the last ends at 222, short of the button at 236.
            auto* lamp = AddControl<Oval>("Lamp", i, group, 180 + 16 * i, 34, 10, 10);
            // i is captured by value because the loop variable is gone by the time Open runs.
            lamp->Open = [this, i] { log << QString("Lamp_Open(%1)").arg(i); };
        }
        auto* level = AddControl<ScrollBar>("Level", nullptr, 10, 90, 200, 16);
        // The Patch painter uses the value as a colour channel and subtracts it from 255, so the
        // maximum must not exceed 255.
        level->SetMaximum(255);
        level->ValueChanged = [this] { Level_ValueChanged(); };
        auto* box = AddControl<TextField>("LevelBox", nullptr, 220, 88, 50, 20);
        box->TextChange = [this] { ++levelChanges; };
        box->ConstructContextualMenu = [](MenuItem& base, int, int) {
            base.Append("Copy");
            return true;
        };
        // The item is recognised by its text, so this string must stay the same as the one
        // appended above.
        box->ContextualMenuAction = [this](const MenuItem& item) {
            if (item.text == "Copy")
                platform::Clipboard::get().SetText(LevelBox().Text());
            return true;
        };
        auto* patch = AddControl<Canvas>("Patch", nullptr, 10, 115, 300, 28);
        patch->Paint = [this](QPainter& g, const QRect&) {
            g.fillRect(0, 0, 300, 28, QColor(Level().Value(), 128, 255 - Level().Value()));
        };
        AddTimer("Refresh", 100, Timer::Mode::Single)->Action = [this] { log << "Refresh_Action"; };
    }

    void Event_Open() override { log << "Event_Open"; }

private:
    void InstrumentList_Open() {
        log << "InstrumentList_Open";
        InstrumentList().AddRows({"i1Display Pro", "i1Pro 3", "Try to connect again..."});
    }
    void InstrumentList_Change() {
        log << "InstrumentList_Change " + InstrumentList().Text();
        // This depends on the row order set in InstrumentList_Open, where index 1 is "i1Pro 3".
        // That row lights all three lamps; any other index lights lamp 0 alone.
        const bool spectro = InstrumentList().ListIndex() == 1;
        for (int i : SetIndices("Lamp"))
            Lamp(i).SetFillColor(spectro || i == 0 ? QColor(0x79, 0xFF, 0xFF) : QColor(0x7B, 0x7B, 0x7B));
    }
    void InfoButton_Action() {
        // With nothing selected ListIndex is -1, the state the list is in after it is filled.
        if (InstrumentList().ListIndex() < 0) {
            MsgBox("No instrument is connected.");
            return;
        }
        MsgBox("Instrument: " + InstrumentList().Text());
    }
    // Writing the text raises the box's TextChange, which is how a slider move reaches
    // levelChanges.
    void Level_ValueChanged() { LevelBox().SetText(QString::number(Level().Value())); }
};

}  // namespace

TEST(DemoDialogTest, TheKitEndToEnd) {
    ScopedScriptedPrompt prompt;
    ScopedScriptedModal modal;
    // Declared before clip so that it is destroyed after it: the seam never outlasts the clipboard
    // it refers to.
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clip(clipboard);
    ScopedScriptedContextMenus menus;

    DemoDialog* d = Create<DemoDialog>();
    // Open handlers in creation order, then the window's open step; filling
    // the list raised no change.
    EXPECT_EQ(d->log, QStringList({"InstrumentList_Open", "Lamp_Open(0)", "Lamp_Open(1)",
                                   "Lamp_Open(2)", "Event_Open"}));
    EXPECT_EQ(d->InstrumentList().ListIndex(), -1);
    EXPECT_EQ(d->Width(), 320);
    EXPECT_EQ(d->InfoButton().Left(), 236);

    // The dialog runs modally; the script drives it as a user would.
    modal.steps.push_back([](WindowCore& w) {
        // The cast is unchecked; it holds because the only window this test shows modally is a
        // DemoDialog.
        auto& dlg = static_cast<DemoDialog&>(w);
        // Clicked before a row is chosen, to take the early return; the click after
        // SetListIndex(1) takes the other branch.
        dlg.InfoButton().click();
        dlg.InstrumentList().SetListIndex(1);
        dlg.InfoButton().click();
        dlg.Level().SetValue(200);
        // Repeating the same value must not write the box again, so levelChanges stays at 1.
        dlg.Level().SetValue(200);
    });
    d->ShowModal();
    EXPECT_EQ(prompt.texts(), QStringList({"No instrument is connected.", "Instrument: i1Pro 3"}));
    EXPECT_TRUE(d->log.contains("InstrumentList_Change i1Pro 3"));
    // Lamp 2 is the telling one, since lamp 0 gets this colour for any selection.
    EXPECT_EQ(d->Lamp(2).FillColor(), QColor(0x79, 0xFF, 0xFF));
    EXPECT_EQ(d->LevelBox().Text(), "200");
    EXPECT_EQ(d->levelChanges, 1);  // the slider wrote the box once

    // The choice is queued before the right click, which builds the menu, picks "Copy" and runs
    // ContextualMenuAction.
    menus.choices.push_back("Copy");
    sendRightClick(&d->LevelBox(), QPoint(3, 3));
    EXPECT_EQ(clipboard.text, "200");

    d->GetTimer("Refresh").Fire();
    EXPECT_EQ(d->log.back(), "Refresh_Action");
    EXPECT_EQ(d->GetTimer("Refresh").RunMode(), Timer::Mode::Off);

    // A picture of what the user would see.
    d->ShowFront();
    // The level is still 200 here, so the patch paints as QColor(200, 128, 55).
    const QImage shot = d->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(320, 150));
    // The directory and its contents go when dir is destroyed, so the picture outlives the test
    // only if the environment variable names another place.
    QTemporaryDir dir;
    const QString path = qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS")
                             ? qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/demo_dialog.png"
                             : dir.filePath("demo_dialog.png");
    ASSERT_TRUE(SavePicture(shot, path, PictureFormat::PNG));
    EXPECT_FALSE(QImage(path).isNull());
    d->Close();
}
