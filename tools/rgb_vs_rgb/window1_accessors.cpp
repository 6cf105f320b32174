// The window's control accessors and the binding of each control's events
// to its handlers.

#include "tools/rgb_vs_rgb/window1.h"

#include "framework/exception_guard.h"

#include <QPainter>

#include <functional>
#include <map>

namespace tools {

framework::Canvas& Window1::w2() const { return Ctl<framework::Canvas>(QStringLiteral("w2")); }

framework::BevelButton& Window1::ModeButton() const { return Ctl<framework::BevelButton>(QStringLiteral("ModeButton")); }

framework::BevelButton& Window1::ModeButtonLR(int index) const {
    return Ctl<framework::BevelButton>(QStringLiteral("ModeButtonLR"), index);
}

framework::BevelButton& Window1::SpaceTab1() const { return Ctl<framework::BevelButton>(QStringLiteral("SpaceTab1")); }

framework::BevelButton& Window1::SpaceTab2() const { return Ctl<framework::BevelButton>(QStringLiteral("SpaceTab2")); }

framework::PagePanel& Window1::SpacePanel1() const { return Ctl<framework::PagePanel>(QStringLiteral("SpacePanel1")); }

framework::ScrollBar& Window1::YscrollSp1() const { return Ctl<framework::ScrollBar>(QStringLiteral("YscrollSp1")); }

framework::ScrollBar& Window1::RGBscrollSp1(int index) const {
    return Ctl<framework::ScrollBar>(QStringLiteral("RGBscrollSp1"), index);
}

framework::TextField& Window1::RGBboxSp1(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("RGBboxSp1"), index);
}

framework::TextField& Window1::XYZsp1box(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("XYZsp1box"), index);
}

framework::TextField& Window1::LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("LabBox"), index);
}

framework::PopupMenu& Window1::Sp1XYZlist() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1XYZlist")); }

framework::PopupMenu& Window1::Sp1LabList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1LabList")); }

framework::CheckBox& Window1::Sp1D50() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp1D50")); }

framework::CheckBox& Window1::Sp1LabIn() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp1LabIn")); }

framework::RectangleShape& Window1::Sp1ListBack() const { return Ctl<framework::RectangleShape>(QStringLiteral("Sp1ListBack")); }

framework::PopupMenu& Window1::Sp1SpaceList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1SpaceList")); }

framework::Label& Window1::Sp1IllumBox() const { return Ctl<framework::Label>(QStringLiteral("Sp1IllumBox")); }

framework::Label& Window1::RGBlabelsSp1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabelsSp1"), index);
}

framework::Label& Window1::SpClipDisplay(int index) const {
    return Ctl<framework::Label>(QStringLiteral("SpClipDisplay"), index);
}

framework::Label& Window1::RGBtitleSp1() const { return Ctl<framework::Label>(QStringLiteral("RGBtitleSp1")); }

framework::BevelButton& Window1::GoButtonSp1() const { return Ctl<framework::BevelButton>(QStringLiteral("GoButtonSp1")); }

framework::Line& Window1::Sp1GoLine(int index) const {
    return Ctl<framework::Line>(QStringLiteral("Sp1GoLine"), index);
}

framework::PopupMenu& Window1::D1deckList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1deckList"), index);
}

framework::TextField& Window1::D1XYZbox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1XYZbox"), index);
}

framework::TextField& Window1::D1LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1LabBox"), index);
}

framework::PopupMenu& Window1::D1XYZlist(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1XYZlist"), index);
}

framework::PopupMenu& Window1::D1LabList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1LabList"), index);
}

framework::CheckBox& Window1::D1D50(int index) const {
    return Ctl<framework::CheckBox>(QStringLiteral("D1D50"), index);
}

framework::PopupMenu& Window1::D1illumList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1illumList"), index);
}

framework::Label& Window1::D1illumLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1illumLabel"), index);
}

framework::TextField& Window1::D1chipName(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1chipName"), index);
}

framework::Label& Window1::D1chipLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1chipLabel"), index);
}

framework::Canvas& Window1::D1deckStrip(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1deckStrip"), index);
}

framework::UpDownArrows& Window1::D1deckArrows(int index) const {
    return Ctl<framework::UpDownArrows>(QStringLiteral("D1deckArrows"), index);
}

framework::RadioButton& Window1::D1deckView(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("D1deckView"), index);
}

framework::Label& Window1::D1PadText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1PadText"), index);
}

framework::Label& Window1::i1_LumCCT(int index) const {
    return Ctl<framework::Label>(QStringLiteral("i1_LumCCT"), index);
}

framework::GroupBox& Window1::RGBsampleGroup(int index) const {
    return Ctl<framework::GroupBox>(QStringLiteral("RGBsampleGroup"), index);
}

framework::PopupMenu& Window1::RGB_modeSel(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("RGB_modeSel"), index);
}

framework::Label& Window1::RGBlabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabel"), index);
}

framework::RadioButton& Window1::MeasCondButtonSp1(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("MeasCondButtonSp1"), index);
}

framework::PushButton& Window1::Calibrate(int index) const {
    return Ctl<framework::PushButton>(QStringLiteral("Calibrate"), index);
}

framework::PushButton& Window1::RGB_get(int index) const {
    return Ctl<framework::PushButton>(QStringLiteral("RGB_get"), index);
}

framework::Label& Window1::RGB_i1getText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGB_i1getText"), index);
}

framework::Oval& Window1::nextRGB_flag(int index) const {
    return Ctl<framework::Oval>(QStringLiteral("nextRGB_flag"), index);
}

framework::Canvas& Window1::D1PadCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1PadCan"), index);
}

framework::Canvas& Window1::D1PatchCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1PatchCan"), index);
}

framework::RectangleShape& Window1::MouseGroup() const { return Ctl<framework::RectangleShape>(QStringLiteral("MouseGroup")); }

framework::RadioButton& Window1::Sp1RadioButton() const { return Ctl<framework::RadioButton>(QStringLiteral("Sp1RadioButton")); }

framework::RadioButton& Window1::Sp2RadioButton() const { return Ctl<framework::RadioButton>(QStringLiteral("Sp2RadioButton")); }

framework::Label& Window1::MouseINtext() const { return Ctl<framework::Label>(QStringLiteral("MouseINtext")); }

framework::RectangleShape& Window1::DeltaGroup() const { return Ctl<framework::RectangleShape>(QStringLiteral("DeltaGroup")); }

framework::BevelButton& Window1::DeltaElistBox2() const { return Ctl<framework::BevelButton>(QStringLiteral("DeltaElistBox2")); }

framework::TextField& Window1::DeltaBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("DeltaBox"), index);
}

framework::Label& Window1::DeltaText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("DeltaText"), index);
}

framework::PagePanel& Window1::SpacePanel2() const { return Ctl<framework::PagePanel>(QStringLiteral("SpacePanel2")); }

framework::ScrollBar& Window1::YscrollSp2() const { return Ctl<framework::ScrollBar>(QStringLiteral("YscrollSp2")); }

framework::ScrollBar& Window1::RGBscrollSp2(int index) const {
    return Ctl<framework::ScrollBar>(QStringLiteral("RGBscrollSp2"), index);
}

framework::TextField& Window1::RGBboxSp2(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("RGBboxSp2"), index);
}

framework::TextField& Window1::XYZsp2box(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("XYZsp2box"), index);
}

framework::PopupMenu& Window1::Sp2XYZlist() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2XYZlist")); }

framework::PopupMenu& Window1::Sp2LabList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2LabList")); }

framework::CheckBox& Window1::Sp2D50() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp2D50")); }

framework::CheckBox& Window1::Sp2LabIn() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp2LabIn")); }

framework::RectangleShape& Window1::Sp2ListBack() const { return Ctl<framework::RectangleShape>(QStringLiteral("Sp2ListBack")); }

framework::PopupMenu& Window1::Sp2SpaceList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2SpaceList")); }

framework::Label& Window1::Sp2IllumBox() const { return Ctl<framework::Label>(QStringLiteral("Sp2IllumBox")); }

framework::Label& Window1::RGBlabelsSp2(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabelsSp2"), index);
}

framework::Label& Window1::RGBtitleSp2() const { return Ctl<framework::Label>(QStringLiteral("RGBtitleSp2")); }

framework::BevelButton& Window1::GoButtonSp2() const { return Ctl<framework::BevelButton>(QStringLiteral("GoButtonSp2")); }

framework::Line& Window1::Sp2GoLine(int index) const {
    return Ctl<framework::Line>(QStringLiteral("Sp2GoLine"), index);
}

framework::PopupMenu& Window1::D2deckList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2deckList"), index);
}

framework::TextField& Window1::D2XYZbox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2XYZbox"), index);
}

framework::TextField& Window1::D2LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2LabBox"), index);
}

framework::PopupMenu& Window1::D2XYZlist(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2XYZlist"), index);
}

framework::PopupMenu& Window1::D2LabList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2LabList"), index);
}

framework::CheckBox& Window1::D2D50(int index) const {
    return Ctl<framework::CheckBox>(QStringLiteral("D2D50"), index);
}

framework::PopupMenu& Window1::D2illumList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2illumList"), index);
}

framework::Label& Window1::D2illumLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2illumLabel"), index);
}

framework::TextField& Window1::D2chipName(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2chipName"), index);
}

framework::Label& Window1::D2chipLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2chipLabel"), index);
}

framework::Canvas& Window1::D2deckStrip(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2deckStrip"), index);
}

framework::UpDownArrows& Window1::D2deckArrows(int index) const {
    return Ctl<framework::UpDownArrows>(QStringLiteral("D2deckArrows"), index);
}

framework::RadioButton& Window1::D2deckView(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("D2deckView"), index);
}

framework::Label& Window1::D2PadText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2PadText"), index);
}

framework::RadioButton& Window1::MeasCondButtonSp2(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("MeasCondButtonSp2"), index);
}

framework::Canvas& Window1::D2PadCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2PadCan"), index);
}

framework::Canvas& Window1::D2PatchCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2PatchCan"), index);
}

framework::Canvas& Window1::LoremCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("LoremCan"), index);
}

shell::Task& Window1::MeasureThread() const {
    if (!measureThread_)
        throw framework::NilObjectError(QStringLiteral("There is no control MeasureThread."));
    return *measureThread_;
}

framework::Canvas& Window1::w3() const { return Ctl<framework::Canvas>(QStringLiteral("w3")); }

framework::Canvas& Window1::Canvas1() const { return Ctl<framework::Canvas>(QStringLiteral("Canvas1")); }

framework::Canvas& Window1::Canvas2() const { return Ctl<framework::Canvas>(QStringLiteral("Canvas2")); }

framework::Timer& Window1::RefreshTimer() const { return GetTimer(QStringLiteral("RefreshTimer")); }

namespace {

using Binder = std::function<void(Window1&, framework::ControlBase&)>;

// The handlers of each control (a control set's handlers get the member's index).
const std::map<QString, Binder>& binders() {
    static const std::map<QString, Binder> table{
    {QStringLiteral("w2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        c.MouseDown = [&w](int x, int y) { return w.w2_MouseDown(x, y); };
        c.Open = [&w]() { w.w2_Open(); };
        c.Paint = [&w](QPainter& g, const QRect& area) { w.w2_Paint(g, area); };
        c.ConstructContextualMenu = [&w](framework::MenuItem& base, int x, int y) { return w.w2_ConstructContextualMenu(base, x, y); };
        c.MouseMove = [&w](int x, int y) { w.w2_MouseMove(x, y); };
        c.MouseExit = [&w]() { w.w2_MouseExit(); };
        c.MouseUp = [&w](int x, int y) { w.w2_MouseUp(x, y); };
    }},
    {QStringLiteral("ModeButton"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Open = [&w]() { w.ModeButton_Open(); };
        c.Action = [&w]() { w.ModeButton_Action(); };
    }},
    {QStringLiteral("ModeButtonLR"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.ModeButtonLR_Open(i); };
        c.Action = [&w, i]() { w.ModeButtonLR_Action(i); };
    }},
    {QStringLiteral("SpaceTab1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Action = [&w]() { w.SpaceTab1_Action(); };
        c.Open = [&w]() { w.SpaceTab1_Open(); };
    }},
    {QStringLiteral("SpaceTab2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Action = [&w]() { w.SpaceTab2_Action(); };
        c.Open = [&w]() { w.SpaceTab2_Open(); };
    }},
    {QStringLiteral("SpacePanel1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PagePanel&>(b);
        c.Open = [&w]() { w.SpacePanel1_Open(); };
        c.Change = [&w]() { w.SpacePanel1_Change(); };
    }},
    {QStringLiteral("YscrollSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::ScrollBar&>(b);
        c.Open = [&w]() { w.YscrollSp1_Open(); };
        c.ValueChanged = [&w]() { w.YscrollSp1_ValueChanged(); };
        c.MouseWheel = [&w](int x, int y, int dx, int dy) { return w.YscrollSp1_MouseWheel(x, y, dx, dy); };
    }},
    {QStringLiteral("RGBscrollSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::ScrollBar&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.RGBscrollSp1_Open(i); };
        c.ValueChanged = [&w, i]() { w.RGBscrollSp1_ValueChanged(i); };
        c.MouseWheel = [&w, i](int x, int y, int dx, int dy) { return w.RGBscrollSp1_MouseWheel(i, x, y, dx, dy); };
    }},
    {QStringLiteral("RGBboxSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.LostFocus = [&w, i]() { w.RGBboxSp1_LostFocus(i); };
        c.Open = [&w, i]() { w.RGBboxSp1_Open(i); };
        c.GotFocus = [&w, i]() { w.RGBboxSp1_GotFocus(i); };
        c.TextChange = [&w, i]() { w.RGBboxSp1_TextChange(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.RGBboxSp1_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.RGBboxSp1_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("XYZsp1box"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.LostFocus = [&w, i]() { w.XYZsp1box_LostFocus(i); };
        c.Open = [&w, i]() { w.XYZsp1box_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.XYZsp1box_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.XYZsp1box_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("LabBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.LostFocus = [&w, i]() { w.LabBox_LostFocus(i); };
        c.GotFocus = [&w, i]() { w.LabBox_GotFocus(i); };
        c.Open = [&w, i]() { w.LabBox_Open(i); };
        c.TextChange = [&w, i]() { w.LabBox_TextChange(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.LabBox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.LabBox_ContextualMenuAction(i, item); };
        c.KeyDown = [&w, i](const QString& key) { return w.LabBox_KeyDown(i, key); };
    }},
    {QStringLiteral("Sp1XYZlist"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Open = [&w]() { w.Sp1XYZlist_Open(); };
        c.Change = [&w]() { w.Sp1XYZlist_Change(); };
    }},
    {QStringLiteral("Sp1LabList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Change = [&w]() { w.Sp1LabList_Change(); };
        c.Open = [&w]() { w.Sp1LabList_Open(); };
    }},
    {QStringLiteral("Sp1D50"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        c.Open = [&w]() { w.Sp1D50_Open(); };
        c.Action = [&w]() { w.Sp1D50_Action(); };
    }},
    {QStringLiteral("Sp1LabIn"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        c.Open = [&w]() { w.Sp1LabIn_Open(); };
        c.Action = [&w]() { w.Sp1LabIn_Action(); };
    }},
    {QStringLiteral("Sp1ListBack"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RectangleShape&>(b);
        c.Open = [&w]() { w.Sp1ListBack_Open(); };
    }},
    {QStringLiteral("Sp1SpaceList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Open = [&w]() { w.Sp1SpaceList_Open(); };
        c.Change = [&w]() { w.Sp1SpaceList_Change(); };
    }},
    {QStringLiteral("Sp1IllumBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        c.Open = [&w]() { w.Sp1IllumBox_Open(); };
    }},
    {QStringLiteral("RGBlabelsSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.RGBlabelsSp1_Open(i); };
    }},
    {QStringLiteral("SpClipDisplay"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.SpClipDisplay_Open(i); };
    }},
    {QStringLiteral("RGBtitleSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        c.Open = [&w]() { w.RGBtitleSp1_Open(); };
    }},
    {QStringLiteral("GoButtonSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Open = [&w]() { w.GoButtonSp1_Open(); };
        c.Action = [&w]() { w.GoButtonSp1_Action(); };
    }},
    {QStringLiteral("Sp1GoLine"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Line&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.Sp1GoLine_Open(i); };
    }},
    {QStringLiteral("D1deckList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Change = [&w, i]() { w.D1deckList_Change(i); };
        c.Open = [&w, i]() { w.D1deckList_Open(i); };
    }},
    {QStringLiteral("D1XYZbox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1XYZbox_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.D1XYZbox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.D1XYZbox_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("D1LabBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1LabBox_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.D1LabBox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.D1LabBox_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("D1XYZlist"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Change = [&w, i]() { w.D1XYZlist_Change(i); };
        c.Open = [&w, i]() { w.D1XYZlist_Open(i); };
    }},
    {QStringLiteral("D1LabList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Change = [&w, i]() { w.D1LabList_Change(i); };
        c.Open = [&w, i]() { w.D1LabList_Open(i); };
    }},
    {QStringLiteral("D1D50"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1D50_Open(i); };
        c.Action = [&w, i]() { w.D1D50_Action(i); };
    }},
    {QStringLiteral("D1illumList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Change = [&w, i]() { w.D1illumList_Change(i); };
        c.Open = [&w, i]() { w.D1illumList_Open(i); };
    }},
    {QStringLiteral("D1illumLabel"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1illumLabel_Open(i); };
    }},
    {QStringLiteral("D1chipName"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1chipName_Open(i); };
    }},
    {QStringLiteral("D1chipLabel"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1chipLabel_Open(i); };
    }},
    {QStringLiteral("D1deckStrip"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D1deckStrip_Paint(i, g, area); };
        c.Open = [&w, i]() { w.D1deckStrip_Open(i); };
        c.MouseDown = [&w, i](int x, int y) { return w.D1deckStrip_MouseDown(i, x, y); };
    }},
    {QStringLiteral("D1deckArrows"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::UpDownArrows&>(b);
        const int i = b.Index();
        c.Up = [&w, i]() { w.D1deckArrows_Up(i); };
        c.Down = [&w, i]() { w.D1deckArrows_Down(i); };
        c.Open = [&w, i]() { w.D1deckArrows_Open(i); };
    }},
    {QStringLiteral("D1deckView"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.D1deckView_Action(i); };
        c.Open = [&w, i]() { w.D1deckView_Open(i); };
    }},
    {QStringLiteral("D1PadText"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1PadText_Open(i); };
    }},
    {QStringLiteral("i1_LumCCT"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.i1_LumCCT_Open(i); };
    }},
    {QStringLiteral("RGB_modeSel"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.RGB_modeSel_Open(i); };
        c.Change = [&w, i]() { w.RGB_modeSel_Change(i); };
    }},
    {QStringLiteral("MeasCondButtonSp1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.MeasCondButtonSp1_Action(i); };
    }},
    {QStringLiteral("Calibrate"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PushButton&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.Calibrate_Action(i); };
    }},
    {QStringLiteral("RGB_get"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PushButton&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.RGB_get_Action(i); };
    }},
    {QStringLiteral("nextRGB_flag"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Oval&>(b);
        const int i = b.Index();
        c.MouseDown = [&w, i](int x, int y) { return w.nextRGB_flag_MouseDown(i, x, y); };
        c.MouseUp = [&w, i](int x, int y) { w.nextRGB_flag_MouseUp(i, x, y); };
        c.MouseExit = [&w, i]() { w.nextRGB_flag_MouseExit(i); };
        c.MouseEnter = [&w, i]() { w.nextRGB_flag_MouseEnter(i); };
    }},
    {QStringLiteral("D1PadCan"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1PadCan_Open(i); };
        c.MouseDown = [&w, i](int x, int y) { return w.D1PadCan_MouseDown(i, x, y); };
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D1PadCan_Paint(i, g, area); };
    }},
    {QStringLiteral("D1PatchCan"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D1PatchCan_Open(i); };
        c.MouseDown = [&w, i](int x, int y) { return w.D1PatchCan_MouseDown(i, x, y); };
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D1PatchCan_Paint(i, g, area); };
    }},
    {QStringLiteral("MouseGroup"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RectangleShape&>(b);
        c.Open = [&w]() { w.MouseGroup_Open(); };
    }},
    {QStringLiteral("Sp1RadioButton"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        c.Open = [&w]() { w.Sp1RadioButton_Open(); };
    }},
    {QStringLiteral("Sp2RadioButton"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        c.Open = [&w]() { w.Sp2RadioButton_Open(); };
    }},
    {QStringLiteral("MouseINtext"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        c.Open = [&w]() { w.MouseINtext_Open(); };
    }},
    {QStringLiteral("DeltaGroup"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RectangleShape&>(b);
        c.Open = [&w]() { w.DeltaGroup_Open(); };
    }},
    {QStringLiteral("DeltaElistBox2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Action = [&w]() { w.DeltaElistBox2_Action(); };
        c.Open = [&w]() { w.DeltaElistBox2_Open(); };
    }},
    {QStringLiteral("DeltaBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.DeltaBox_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.DeltaBox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.DeltaBox_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("DeltaText"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.DeltaText_Open(i); };
    }},
    {QStringLiteral("SpacePanel2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PagePanel&>(b);
        c.Open = [&w]() { w.SpacePanel2_Open(); };
        c.Change = [&w]() { w.SpacePanel2_Change(); };
    }},
    {QStringLiteral("YscrollSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::ScrollBar&>(b);
        c.Open = [&w]() { w.YscrollSp2_Open(); };
        c.ValueChanged = [&w]() { w.YscrollSp2_ValueChanged(); };
        c.MouseWheel = [&w](int x, int y, int dx, int dy) { return w.YscrollSp2_MouseWheel(x, y, dx, dy); };
    }},
    {QStringLiteral("RGBscrollSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::ScrollBar&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.RGBscrollSp2_Open(i); };
        c.ValueChanged = [&w, i]() { w.RGBscrollSp2_ValueChanged(i); };
        c.MouseWheel = [&w, i](int x, int y, int dx, int dy) { return w.RGBscrollSp2_MouseWheel(i, x, y, dx, dy); };
    }},
    {QStringLiteral("RGBboxSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.LostFocus = [&w, i]() { w.RGBboxSp2_LostFocus(i); };
        c.GotFocus = [&w, i]() { w.RGBboxSp2_GotFocus(i); };
        c.Open = [&w, i]() { w.RGBboxSp2_Open(i); };
        c.TextChange = [&w, i]() { w.RGBboxSp2_TextChange(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.RGBboxSp2_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.RGBboxSp2_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("XYZsp2box"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.LostFocus = [&w, i]() { w.XYZsp2box_LostFocus(i); };
        c.Open = [&w, i]() { w.XYZsp2box_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.XYZsp2box_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.XYZsp2box_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("Sp2XYZlist"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Open = [&w]() { w.Sp2XYZlist_Open(); };
        c.Change = [&w]() { w.Sp2XYZlist_Change(); };
    }},
    {QStringLiteral("Sp2LabList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Change = [&w]() { w.Sp2LabList_Change(); };
        c.Open = [&w]() { w.Sp2LabList_Open(); };
    }},
    {QStringLiteral("Sp2D50"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        c.Open = [&w]() { w.Sp2D50_Open(); };
        c.Action = [&w]() { w.Sp2D50_Action(); };
    }},
    {QStringLiteral("Sp2LabIn"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        c.Open = [&w]() { w.Sp2LabIn_Open(); };
        c.Action = [&w]() { w.Sp2LabIn_Action(); };
    }},
    {QStringLiteral("Sp2ListBack"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RectangleShape&>(b);
        c.Open = [&w]() { w.Sp2ListBack_Open(); };
    }},
    {QStringLiteral("Sp2SpaceList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        c.Change = [&w]() { w.Sp2SpaceList_Change(); };
        c.Open = [&w]() { w.Sp2SpaceList_Open(); };
    }},
    {QStringLiteral("Sp2IllumBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        c.Open = [&w]() { w.Sp2IllumBox_Open(); };
    }},
    {QStringLiteral("RGBlabelsSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.RGBlabelsSp2_Open(i); };
    }},
    {QStringLiteral("RGBtitleSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        c.Open = [&w]() { w.RGBtitleSp2_Open(); };
    }},
    {QStringLiteral("GoButtonSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::BevelButton&>(b);
        c.Open = [&w]() { w.GoButtonSp2_Open(); };
        c.Action = [&w]() { w.GoButtonSp2_Action(); };
    }},
    {QStringLiteral("Sp2GoLine"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Line&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.Sp2GoLine_Open(i); };
    }},
    {QStringLiteral("D2deckList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2deckList_Open(i); };
        c.Change = [&w, i]() { w.D2deckList_Change(i); };
    }},
    {QStringLiteral("D2XYZbox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2XYZbox_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.D2XYZbox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.D2XYZbox_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("D2LabBox"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2LabBox_Open(i); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.D2LabBox_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.D2LabBox_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("D2XYZlist"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2XYZlist_Open(i); };
        c.Change = [&w, i]() { w.D2XYZlist_Change(i); };
    }},
    {QStringLiteral("D2LabList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2LabList_Open(i); };
        c.Change = [&w, i]() { w.D2LabList_Change(i); };
    }},
    {QStringLiteral("D2D50"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::CheckBox&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.D2D50_Action(i); };
        c.Open = [&w, i]() { w.D2D50_Open(i); };
    }},
    {QStringLiteral("D2illumList"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::PopupMenu&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2illumList_Open(i); };
        c.Change = [&w, i]() { w.D2illumList_Change(i); };
    }},
    {QStringLiteral("D2illumLabel"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2illumLabel_Open(i); };
    }},
    {QStringLiteral("D2chipName"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::TextField&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2chipName_Open(i); };
    }},
    {QStringLiteral("D2chipLabel"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2chipLabel_Open(i); };
    }},
    {QStringLiteral("D2deckStrip"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D2deckStrip_Paint(i, g, area); };
        c.Open = [&w, i]() { w.D2deckStrip_Open(i); };
        c.MouseDown = [&w, i](int x, int y) { return w.D2deckStrip_MouseDown(i, x, y); };
    }},
    {QStringLiteral("D2deckArrows"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::UpDownArrows&>(b);
        const int i = b.Index();
        c.Up = [&w, i]() { w.D2deckArrows_Up(i); };
        c.Open = [&w, i]() { w.D2deckArrows_Open(i); };
        c.Down = [&w, i]() { w.D2deckArrows_Down(i); };
    }},
    {QStringLiteral("D2deckView"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2deckView_Open(i); };
        c.Action = [&w, i]() { w.D2deckView_Action(i); };
    }},
    {QStringLiteral("D2PadText"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Label&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2PadText_Open(i); };
    }},
    {QStringLiteral("MeasCondButtonSp2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::RadioButton&>(b);
        const int i = b.Index();
        c.Action = [&w, i]() { w.MeasCondButtonSp2_Action(i); };
    }},
    {QStringLiteral("D2PadCan"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.MouseDown = [&w, i](int x, int y) { return w.D2PadCan_MouseDown(i, x, y); };
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D2PadCan_Paint(i, g, area); };
        c.Open = [&w, i]() { w.D2PadCan_Open(i); };
    }},
    {QStringLiteral("D2PatchCan"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Open = [&w, i]() { w.D2PatchCan_Open(i); };
        c.MouseDown = [&w, i](int x, int y) { return w.D2PatchCan_MouseDown(i, x, y); };
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.D2PatchCan_Paint(i, g, area); };
    }},
    {QStringLiteral("LoremCan"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        const int i = b.Index();
        c.Paint = [&w, i](QPainter& g, const QRect& area) { w.LoremCan_Paint(i, g, area); };
        c.ConstructContextualMenu = [&w, i](framework::MenuItem& base, int x, int y) { return w.LoremCan_ConstructContextualMenu(i, base, x, y); };
        c.ContextualMenuAction = [&w, i](const framework::MenuItem& item) { return w.LoremCan_ContextualMenuAction(i, item); };
    }},
    {QStringLiteral("w3"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        c.Paint = [&w](QPainter& g, const QRect& area) { w.w3_Paint(g, area); };
        c.Open = [&w]() { w.w3_Open(); };
    }},
    {QStringLiteral("Canvas1"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        c.Paint = [&w](QPainter& g, const QRect& area) { w.Canvas1_Paint(g, area); };
        c.Open = [&w]() { w.Canvas1_Open(); };
        c.MouseUp = [&w](int x, int y) { w.Canvas1_MouseUp(x, y); };
        c.MouseDown = [&w](int x, int y) { return w.Canvas1_MouseDown(x, y); };
        c.ConstructContextualMenu = [&w](framework::MenuItem& base, int x, int y) { return w.Canvas1_ConstructContextualMenu(base, x, y); };
    }},
    {QStringLiteral("Canvas2"), [](Window1& w, framework::ControlBase& b) {
        auto& c = dynamic_cast<framework::Canvas&>(b);
        c.Paint = [&w](QPainter& g, const QRect& area) { w.Canvas2_Paint(g, area); };
        c.Open = [&w]() { w.Canvas1_Open(); };
    }},
    };
    return table;
}

}  // namespace

framework::form::Handlers Window1::handlers() {
    framework::form::Handlers handlers;
    for (const auto& entry : binders()) {
        const auto& bind = entry.second;
        handlers.push_back({entry.first, [this, &bind](framework::ControlBase& c) { bind(*this, c); }});
    }
    return handlers;
}

}  // namespace tools
