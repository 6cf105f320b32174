/*
 * Shows one working space's 3 by 3 matrix in nine fields, in either direction. CreateControls
 * builds the form and binds the events; when the pop-up opens, FillSpaceList adds the rows and
 * selects one, and the Change this raises runs SpaceSel_Change, which does all the filling. A
 * click on a radio button only moves the pop-up's selection, so it reaches the same code. The row
 * picked is kept in the global spaceID, not in the window.
 */
#include "dialogs/rgb2xyz_data.h"

#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

RGB2XYZdata::RGB2XYZdata() : framework::Dialog(QStringLiteral("RGB2XYZdata")) {}

// The name asked for here must match the name given to the row in CreateControls; the controls of
// an array, which share one name, also need the index.
framework::PushButton& RGB2XYZdata::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::Label& RGB2XYZdata::StaticText1() const { return Ctl<framework::Label>(QStringLiteral("StaticText1")); }
framework::PopupMenu& RGB2XYZdata::SpaceSel() const {
    return Ctl<framework::PopupMenu>(QStringLiteral("SpaceSel"));
}
framework::RadioButton& RGB2XYZdata::RGBtoXYZbutton(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("RGBtoXYZbutton"), index);
}
framework::TextField& RGB2XYZdata::data(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("data"), index);
}
framework::Label& RGB2XYZdata::RGBXYZlabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBXYZlabel"), index);
}

void RGB2XYZdata::Layout() {
    viewers::ApplyViewerSettings(*this, QStringLiteral("RGB to XYZ matrices"), 400, 200, 200);
}

void RGB2XYZdata::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // Focus order: creation order.
    std::vector<ControlSpec> rows{
        viewers::OKButton(165, 170, 0),
        Colour(R(Label, "StaticText1", kNone, "", 30, 125, 50, 20, -1, "Space:", AlignRight | Small), 0x000000),
        R(PopupMenu, "SpaceSel", kNone, "", 85, 125, 250, 20, 1, "", Small),
        R(RadioButton, "RGBtoXYZbutton", 0, "", 60, 171, 86, 20, 2, "RGB to XYZ", Small | Selected),
        R(RadioButton, "RGBtoXYZbutton", 1, "", 260, 171, 86, 20, 3, "XYZ to RGB", Small),
    };
    // Cell k sits in column k % 3 and row k / 3: k = 5 is column 2, row 1, so left 249, top 50,
    // focus place 9.
    for (int k = 0; k < 9; ++k)
        rows.push_back(viewers::ValueField("data", k, "", 69 + 90 * (k % 3), 20 + 30 * (k / 3), 82, 4 + k));
    const char* texts[] = {"X", "Y   =", "Z", "R", "x   G", "B"};
    // Labels 0 to 2 stand left of the cells, 3 to 5 right of them, on the cells' own tops 20, 50
    // and 80.
    for (int i = 0; i < 6; ++i)
        rows.push_back(Colour(R(Label, "RGBXYZlabel", i, "", i < 3 ? 32 : 335, 20 + 30 * (i % 3), 33, 20, -1, texts[i],
                                (i < 3 ? AlignDefault : AlignRight) | Small | Bold),
                              0x000000));
    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::PopupMenu>("SpaceSel",
                                 [this](framework::PopupMenu& p) {
                                     p.Change = [this] { SpaceSel_Change(); };
                                     p.Open = [this] { SpaceSel_Open(); };
                                 }),
        On<framework::RadioButton>("RGBtoXYZbutton",
                                   [this](framework::RadioButton& b) {
                                       const int i = b.Index();
                                       b.Action = [this, i] { RGBtoXYZbutton_Action(i); };
                                   }),
        On<framework::TextField>("data",
                                 [this](framework::TextField& f) {
                                     const int k = f.Index();
                                     f.LostFocus = [this, k] { data_LostFocus(k); };
                                 }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void RGB2XYZdata::Event_Open() {
    // Over the window it was opened from.
    PlaceOverFrontWindow();
    for (int k = 0; k < 9; ++k) data(k).SetBackColor(viewers::kFieldBack);
}

void RGB2XYZdata::OK_Action() { Close(); }

void RGB2XYZdata::SpaceSel_Open() { viewers::FillSpaceList(SpaceSel()); }

void RGB2XYZdata::SpaceSel_Change() {
    using namespace GlobalVariables;
    const int s = SpaceSel().ListIndex();
    // With no row selected the index is negative; leaving here keeps it out of spaceID and of the
    // matrix lookup.
    if (s < 0) return;
    spaceID = s;
    // Button 0 alone decides the direction; it is created selected, so the window starts with RGB
    // to XYZ.
    const bool toXYZ = RGBtoXYZbutton(0).Value();
    const auto& matrix = toXYZ ? RGBtoXYZ : XYZtoRGB;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) data(3 * r + c).SetText(viewers::Shown(matrix(s, r, c), u"-#.0000000"));
    static const char* const toXYZLabels[] = {"X", "Y   =", "Z", "R", "x   G", "B"};
    static const char* const toRGBLabels[] = {"R", "G   =", "B", "X", "x   Y", "Z"};
    const char* const* labels = toXYZ ? toXYZLabels : toRGBLabels;
    for (int i = 0; i < 6; ++i) RGBXYZlabel(i).SetText(QString::fromLatin1(labels[i]));
}

void RGB2XYZdata::RGBtoXYZbutton_Action(int) {
    // Refill for the new direction by passing through a neighbouring row and
    // back, so the change handling runs for the row shown.
    GlobalVariables::spaceID = SpaceSel().ListIndex();
    const int c = SpaceSel().ListIndex();
    // The detour writes the neighbour into spaceID for a moment; the second call puts c back. From
    // row 0 the path is 0, 1, 0; from row 5 it is 5, 4, 5.
    SpaceSel().SetListIndex(c == 0 ? 1 : c - 1);
    SpaceSel().SetListIndex(c);
}

void RGB2XYZdata::data_LostFocus(int index) { data(index).deselect(); }
