/*
 * Fills a form with the white point, primaries and gammas of the working space picked in a pop-up.
 * When the pop-up opens, FillSpaceList selects a row, which raises Change; spaceSel_Change then
 * reads the global tables and writes the value fields, and the gamma members' TextChange handler
 * centres their text. The five gammaInfo members are one control array of two types, four text
 * fields and a text area, so code that handles them by index has to branch at 4. spaceID and
 * illuminantID are global and outlive the window.
 */
#include "dialogs/space_data.h"

#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

#include <QTextCursor>

SpaceData::SpaceData() : framework::Dialog(QStringLiteral("SpaceData")) {}

framework::PushButton& SpaceData::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::PopupMenu& SpaceData::spaceSel() const { return Ctl<framework::PopupMenu>(QStringLiteral("spaceSel")); }
framework::Label& SpaceData::StaticText1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
}
framework::TextField& SpaceData::illuminID(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("illuminID"), index);
}
framework::GroupBox& SpaceData::PrimariesGroup() const {
    return Ctl<framework::GroupBox>(QStringLiteral("PrimariesGroup"));
}
framework::TextField& SpaceData::primary(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("primary"), index);
}
framework::GroupBox& SpaceData::gammaGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("gammaGroup")); }
framework::TextField& SpaceData::gammaInfo(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("gammaInfo"), index);
}
// Asks for the same name as gammaInfo but as a StyledTextArea: member 4 is built as a text area,
// so it must not be fetched through gammaInfo(4).
framework::StyledTextArea& SpaceData::simpleGamma() const {
    return Ctl<framework::StyledTextArea>(QStringLiteral("gammaInfo"), 4);
}
QString SpaceData::gammaInfoText(int index) const {
    return index == 4 ? simpleGamma().Text() : gammaInfo(index).Text();
}

void SpaceData::Layout() {
    viewers::ApplyViewerSettings(*this, QStringLiteral("Space data"), 450, 250, 250);
}

void SpaceData::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // All the static texts share the name StaticText1 and differ only by index, so a new label
    // needs an index not yet used; 0 to 10 are taken.
    const auto label = [](int index, const char* parent, int left, int top, int width, int height, const char* text,
                          uint32_t align) {
        return Colour(R(Label, "StaticText1", index, parent, left, top, width, height, -1, text, align | Small), 0x000000);
    };
    // Focus order: OK, the pop-up, the illuminant, the primaries, the gammas.
    std::vector<ControlSpec> rows{
        viewers::OKButton(190, 220, 0),
        R(PopupMenu, "spaceSel", kNone, "", 100, 12, 250, 20, 1, "", Small),
        label(0, "", 29, 47, 66, 20, "Illuminant:", AlignRight),
        viewers::ValueField("illuminID", 0, "", 100, 47, 55, 2),
        viewers::ValueField("illuminID", 1, "", 160, 47, 250, 3),
        R(GroupBox, "PrimariesGroup", kNone, "", 15, 75, 149, 145, 4, "Primaries", Small),
    };
    // Column by column: members 0-2 the x of R, G, B, members 3-5 their y.
    for (int k = 0; k < 6; ++k)
        rows.push_back(viewers::ValueField("primary", k, "PrimariesGroup", k < 3 ? 44 : 102, 118 + 33 * (k % 3), 52, k));
    // Positions count from the window's corner even inside a group: "offset:" at left 293 is 7 in
    // from gammaGroup's edge at 286. Each row is copied out of the braced list because the list's
    // elements are const and could not be moved from.
    for (ControlSpec row : {label(6, "PrimariesGroup", 118, 96, 18, 18, "y", AlignCenter),
                            label(5, "PrimariesGroup", 61, 96, 18, 18, "x", AlignCenter),
                            label(3, "PrimariesGroup", 20, 151, 20, 20, "G", AlignCenter),
                            label(4, "PrimariesGroup", 20, 184, 20, 20, "B", AlignCenter),
                            label(2, "PrimariesGroup", 20, 118, 20, 20, "R", AlignCenter),
                            R(GroupBox, "gammaGroup", kNone, "", 286, 75, 149, 145, 5, "Detailed gamma", Small),
                            label(7, "gammaGroup", 293, 100, 50, 20, "offset:", AlignDefault),
                            label(8, "gammaGroup", 293, 130, 50, 20, "gamma:", AlignDefault),
                            label(9, "gammaGroup", 293, 160, 54, 20, "transition:", AlignDefault),
                            label(10, "gammaGroup", 293, 190, 50, 20, "slope:", AlignDefault)})
        rows.push_back(std::move(row));
    // Field k lines up with label 7 + k: k = 2 has top 160, beside "transition:". Its focus place
    // k counts within the group, so it starts at 0 again.
    for (int k = 0; k < 4; ++k)
        rows.push_back(viewers::ValueField("gammaInfo", k, "gammaGroup", 352, 100 + 30 * k, 75, k));
    rows.push_back(Designed(R(TextArea, "gammaInfo", 4, "", 179, 144, 92, 50, 6, "", ReadOnly | AlignCenter | Small),
                            [](framework::ControlBase& c) {
                                // The reference cast throws std::bad_cast if the control is not a
                                // text area, so the row's kind TextArea and this type must change
                                // together.
                                auto& simple = dynamic_cast<framework::StyledTextArea&>(c);
                                simple.SetBorder(true);
                                simple.SetScrollBars(false, false);
                                simple.SetBackColor(viewers::kSilver);
                                simple.SetTextColor(Qt::black);
                                simple.setTabChangesFocus(true);
                            }));
    rows.push_back(label(1, "", 179, 122, 92, 20, "simple gamma", AlignCenter));

    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::PopupMenu>("spaceSel",
                                 [this](framework::PopupMenu& p) {
                                     p.Change = [this] { spaceSel_Change(); };
                                     p.Open = [this] { spaceSel_Open(); };
                                 }),
        On<framework::TextField>("illuminID",
                                 [this](framework::TextField& f) {
                                     const int i = f.Index();
                                     f.LostFocus = [this, i] { illuminID_LostFocus(i); };
                                 }),
        On<framework::TextField>("primary",
                                 [this](framework::TextField& f) {
                                     const int k = f.Index();
                                     f.LostFocus = [this, k] { primary_LostFocus(k); };
                                 }),
        // The four detailed gammas are fields, the simple gamma (member 4) a text area.
        {QStringLiteral("gammaInfo"),
         [this](framework::ControlBase& c) {
             const int k = c.Index();
             c.LostFocus = [this, k] { gammaInfo_LostFocus(k); };
             // The pointer cast gives null for the text area, which sends member 4 to the else
             // branch; TextChange is set through the concrete type.
             if (auto* f = dynamic_cast<framework::TextField*>(&c))
                 f->TextChange = [this, k] { gammaInfo_TextChange(k); };
             else
                 dynamic_cast<framework::StyledTextArea&>(c).TextChange = [this, k] { gammaInfo_TextChange(k); };
         }},
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void SpaceData::Event_Open() {
    // Over the window it was opened from.
    PlaceOverFrontWindow();
    for (int i = 0; i < 2; ++i) illuminID(i).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 6; ++k) primary(k).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 4; ++k) gammaInfo(k).SetBackColor(viewers::kFieldBack);
    simpleGamma().SetBackColor(viewers::kFieldBack);
}

void SpaceData::OK_Action() { Close(); }

void SpaceData::spaceSel_Open() { viewers::FillSpaceList(spaceSel()); }

void SpaceData::spaceSel_Change() {
    using namespace GlobalVariables;
    const int s = spaceSel().ListIndex();
    if (s < 0) return;
    spaceID = s;
    // spaceID has to be set first, since the illuminant is looked up by it, and the two texts
    // below are looked up by illuminantID.
    illuminantID = spaceIlluminant(spaceID);
    illuminID(0).SetText(illuminantIDStr(illuminantID, 0));
    illuminID(1).SetText(illuminantIDStr(illuminantID, 1));
    // Here i is the primary and j the coordinate: i = 1, j = 1 writes field 4, the y of G, built
    // at left 102, top 151.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            primary(i + 3 * j).SetText(viewers::Shown(static_cast<double>(primaries(spaceID, i, j)), u"#.0000"));
    // The qualifier matters where the C math header also declares a global gamma function: with
    // the using directive the bare name would be ambiguous.
    for (int k = 0; k < 4; ++k) gammaInfo(k).SetText(viewers::Shown(GlobalVariables::gamma(spaceID, k), u"-#.000000"));
    const double g = GlobalVariables::gamma(spaceID, 4);
    // Three paragraphs: the value, "or", and its reciprocal after "1 / ", so 0.5 gives 2 in the
    // last one. For a value of 0 the division yields infinity, which Shown writes as "Inf".
    simpleGamma().SetText(viewers::Shown(g, u"#.0000000") + QStringLiteral("\nor\n1 / ") +
                          viewers::Shown(1.0 / g, u"#.000000"));
}

void SpaceData::illuminID_LostFocus(int index) { illuminID(index).deselect(); }
void SpaceData::primary_LostFocus(int index) { primary(index).deselect(); }

void SpaceData::gammaInfo_LostFocus(int index) {
    if (index == 4) {
        // textCursor() returns a copy, so clearing its selection changes nothing on screen until
        // setTextCursor hands it back.
        QTextCursor cursor = simpleGamma().textCursor();
        cursor.clearSelection();
        simpleGamma().setTextCursor(cursor);
        return;
    }
    gammaInfo(index).deselect();
}

void SpaceData::gammaInfo_TextChange(int index) {
    // Every line of a member stands centred (the multi-line member's text
    // takes the area's alignment paragraph by paragraph as it is set).
    if (index == 4) {
        // A text document holds at least one block even when empty, so the loop runs at least
        // once.
        const int paragraphs = simpleGamma().document()->blockCount();
        for (int p = 0; p < paragraphs; ++p) simpleGamma().SetParagraphAlignment(p, framework::TextAlign::Center);
        return;
    }
    gammaInfo(index).SetAlignment(framework::TextAlign::Center);
}
