#pragma once
// The Munsell window alone, on the start-up colour tables with sRGB in slot
// 22 and the Munsell test table, with scripted prompts, context menus and
// clipboard; a first start draws its R, G, B codes at random.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/menu_item.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tests/support/program_questions.h"
#include "tests/tools/rgb_vs_rgb/colour_tables.h"
#include "tests/tools/typed_keys.h"
#include "tools/munsell/munsell_window.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace munsell_test {

namespace GV = GlobalVariables;

class MunsellTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        rgbtest::loadColourTables();
        const char* names[] = {"A", "C", "D50", "D65", "E", "ACES", "DCI P3 Th.", "D50"};
        for (int k = 0; k < 8; ++k) GV::illuminantIDStr(k, 0) = QString::fromLatin1(names[k]);
        GV::illuminant(7, 0) = 0.345666841;
        GV::illuminant(7, 1) = 0.35848671;
        GV::illuminant(7, 2) = 0.295846448;
        for (int s = 0; s < 24; ++s) GV::spaceIDStr(s) = QStringLiteral("Space %1").arg(s);
        GV::spaceIDStr(22) = QStringLiteral("sRGB");
        GV::spaceIDStr(17) = QStringLiteral("Wide");
        GV::spaceIDStr(24) = QStringLiteral("Mine");
        framework::WindowList::instance().Clear();
    }
    void TearDown() override {
        framework::SaveQueue::FinishAll();  // while the test's prompt answers
        test_support::ExpectProgramQuestionDefaults(prompt_.shown);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    tools::Munsell& w() { return framework::Instance<tools::Munsell>(); }

    // Types a text into a box as the user does and leaves the box: the text
    // changes, the box's change handler runs while typing and once more when
    // the box is left.
    static void type(framework::TextField& box, const QString& text) {
        box.setFocus();
        box.selectAll();
        box.insert(text);
        leave(box);
    }
    // The focus leaves the box (Tab).
    static void leave(framework::TextField& box) { typed_keys::Leave(&box); }
    // The items of a context menu, by control set and index.
    QStringList menu(const QString& array, int index) {
        framework::MenuItem base;
        w().ConstructContextualMenu(array, index, base);
        QStringList items;
        for (const auto& c : base.children) items << c.text;
        return items;
    }
    void choose(const QString& array, int index, const QString& caption) {
        framework::MenuItem item;
        item.text = caption;
        w().ContextualMenuAction(array, index, item);
    }
    QStringList row(framework::TextField& (tools::Munsell::*box)(int) const) {
        return {(w().*box)(0).Text(), (w().*box)(1).Text(), (w().*box)(2).Text()};
    }

    text::ScopedDecimalSeparator dot_{QLatin1Char('.')};
    framework::ScopedScriptedPrompt prompt_;
    platform::FakeClipboard clipboard_;
    platform::ScopedSeam<platform::Clipboard> clip_{clipboard_};
    platform::FakeCursor cursor_;
    platform::ScopedSeam<platform::CursorApi> cursorSeam_{cursor_};
};

}  // namespace munsell_test
