// The plain notes area: its change handler raised once per real change, from
// code and from the user, the caret, and Tab moving the focus on.

#include "framework/notes_area.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(NotesArea, RaisesItsChangeOncePerRealChange) {
    QWidget parent;
    framework::NotesArea area(&parent);
    int changes = 0;
    area.TextChange = [&] { ++changes; };
    area.SetText("one\ntwo");
    EXPECT_EQ(changes, 1);
    area.SetText("one\ntwo");
    EXPECT_EQ(changes, 1) << "the same text raises nothing";
    area.SetSelStart(3);
    area.insertPlainText("!");  // as the user's typing or paste
    EXPECT_EQ(area.Text(), "one!\ntwo");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(area.SelStart(), 4);
    // A handler that sets the text again runs nested once more.
    area.TextChange = [&] {
        ++changes;
        if (area.Text().contains('x'))
            area.SetText(area.Text().remove('x'));
    };
    area.insertPlainText("x");
    EXPECT_EQ(area.Text(), "one!\ntwo");
    EXPECT_EQ(changes, 4);
    area.SetSelStart(99);
    EXPECT_EQ(area.SelStart(), 8) << "the caret stays inside the text";
    EXPECT_TRUE(area.tabChangesFocus());
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

}  // namespace
