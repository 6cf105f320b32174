// The custom RGB space dialog's templates and menus: the template tables and
// lists, the template choice, Revert, the space name and the four menus that
// fill the white-point, primaries and tone-curve fields.

#include "colour/text_format.h"
#include "tools/custom_space/space_define.h"
#include "tools/custom_space/space_masks.h"
#include "framework/named_colours.h"

#include <cmath>

namespace tools {

using namespace framework;
using namespace custom_space;

namespace {

using namespace framework::colours;

}  // namespace

// The custom space is the last row of GV::spaceIDStr, so its number is the table's upper bound:
// with rows 0 to 9 it is 9, and the rows below it are presets.
int SpaceDefine::customSpaceRow() const { return GV::spaceIDStr.ubound(0); }

void SpaceDefine::spaceToCustom() {
    // Nothing is done when the custom row is already selected. Otherwise the selection runs
    // spaceSel_Change, which opens the name field and leaves the other three menus as they are.
    if (spaceSel().ListIndex() != customSpaceRow())
        spaceSel().SetListIndex(customSpaceRow());
}

void SpaceDefine::setNameField(TextField& f, const QString& text, bool editable) {
    f.SetText(text);
    f.SetBackColor(editable ? kWhite : kFieldGrey);
    f.SetReadOnly(!editable);
}

// ---- template tables and lists ------------------------------------------------

void SpaceDefine::loadSpaceDef() { LoadSpaceDef(tables, primaryID, gammaID); }

void SpaceDefine::loadLists() {
    illuminSel().AddRows(IlluminantRows(tables));
    primariesSel().AddRows(PrimariesRows(tables));
    gammaSel().AddRows(GammaRows(tables));
    TemplateSel().AddRows(TemplateRows(tables));
    gammaDisplay().AddRows(GammaDisplayRows());
}

// The tables must be loaded before the lists, because every list but the tone-curve display one is
// built from them. The rows for the white-point, primaries and tone-curve menus are added here
// too, before anything selects in them.
void SpaceDefine::TemplateSel_Open() {
    loadSpaceDef();
    loadLists();
    // "Saved Custom space". Its repaints find the dialog still hidden and
    // paint nothing: the canvases set their geometry only after this.
    TemplateSel().SetListIndex(tables.spaceStr.ubound(0));
}

void SpaceDefine::TemplateSel_Change() {
    CIE().Refresh();
    gammaWin().Refresh();
}

// ---- Revert ----------------------------------------------------------------------

void SpaceDefine::Revert_Action() {
    const QString code = GV::Custom_SpaceCode;
    const int s = CodeSpaceRow(code);
    const bool custom = s == customSpaceRow();
    if (custom) {
        // The selection comes first because spaceSel_Change writes "CustomRGB" into the name
        // field; the text set after it puts the stored name in its place.
        spaceSel().SetListIndex(customSpaceRow());
        spaceName().SetBackColor(kWhite);
        spaceName().SetText(GV::spaceIDStr(customSpaceRow()));
        spaceName().SetReadOnly(false);
    } else {
        // For a preset this selection does the main work: spaceSel_Change sets the other three
        // menus, and their handlers fill the fields. That is why the block below deals with a
        // custom code alone.
        spaceSel().SetListIndex(s);
        spaceName().SetText(QString());
        spaceName().SetBackColor(kFieldGrey);
        spaceName().SetReadOnly(true);
    }
    if (custom) {
        // White point.
        GV::illuminantID = CodeRow(code, 1, customIlluminantRow());
        if (GV::illuminantID == customIlluminantRow()) {
            // Selecting the custom row makes illuminSel_Change write its default description, so
            // the values and descriptions from the tables are written afterwards.
            illuminSel().SetListIndex(GV::illuminantID);
            for (int j = 0; j <= 2; ++j)
                illuminInfo(j).SetText(text::Format(GV::illuminant(GV::illuminantID, j), kWhiteMask));
            setNameField(illuminDesc(0), tables.illuminIDStr(7, 0), true);
            setNameField(illuminDesc(1), tables.illuminIDStr(7, 1), false);
        } else {
            illuminSel().SetListIndex(GV::illuminantID);
        }
        // Primaries.
        primaryID = CodeRow(code, 2, customPrimariesRow());
        // primariesSel_Change returns early on the custom row and writes no fields, so all nine
        // are written here. Field 3 * j + k holds value k of primary j: j = 2, k = 1 is field 7.
        if (primaryID == customPrimariesRow())
            for (int j = 0; j <= 2; ++j)
                for (int k = 0; k <= 2; ++k)
                    primaryInfo(3 * j + k).SetText(text::Format(tables.primary(primaryID, j, k), kPrimaryMask));
        primariesSel().SetListIndex(primaryID);
        // Tone curve.
        gammaID = CodeRow(code, 3, customGammaRow());
        if (gammaID == customGammaRow())
            writeGammaFields(gammaID);
        gammaSel().SetListIndex(gammaID);
    }
    // These are the second and third two-character groups of the code. The white-point and
    // primaries handlers both return before their Refresh on a custom row, so when both groups are
    // 99 the diagram has to be repainted here.
    if (QStringView(code).mid(2, 2) == u"99" && QStringView(code).mid(4, 2) == u"99")
        CIE().Refresh();
    gammaInfo(3).SetBackColor(kWhite);
    gammaWin().Refresh();
}

// Shows a row without going through gammaSel_Change, which writes nothing for the custom row.
// Columns 0 to 3 go to the detailed fields; column 4 is the simple exponent, shown directly and
// through InverseGamma.
void SpaceDefine::writeGammaFields(int row) {
    for (int i = 0; i <= 3; ++i)
        gammaInfo(i).SetText(text::Format(tables.gammaParam(row, i), kGammaMask));
    const double e = tables.gammaParam(row, 4);
    gammaSimple().SetText(text::Format(e, kSimpleMask));
    gammaSimpleInv().SetText(text::Format(InverseGamma(e), kInverseMask));
}

// ---- space name and space menu -----------------------------------------------------

void SpaceDefine::spaceSel_Open() {
    // The loop stops short of the table's last row, whose place is taken by "Custom...". Menu rows
    // and table rows therefore keep the same numbers, which lets spaceSel_Change index the tables
    // with the menu row.
    for (int i = 0; i < tables.spaceStr.ubound(0); ++i)
        spaceSel().AddRow(tables.spaceStr(i));
    spaceSel().AddRow(QStringLiteral("Custom..."));
    const int s = CodeSpaceRow(GV::Custom_SpaceCode);
    if (s == tables.spaceStr.ubound(0)) {
        spaceSel().SetListIndex(s);
        spaceName().SetText(tables.spaceStr(s));
        spaceName().SetBackColor(kWhite);
        spaceName().SetReadOnly(false);
    } else {
        spaceSel().SetListIndex(s);
        spaceName().SetText(QString());
        spaceName().SetBackColor(kFieldGrey);
        spaceName().SetReadOnly(true);
    }
}

void SpaceDefine::spaceSel_Change() {
    const int r = spaceSel().ListIndex();
    if (r < 0)
        return;
    // The custom row changes the name field alone. White point, primaries and tone curve stay as
    // they were, so a custom space starts from the values on show.
    if (r == customSpaceRow()) {
        spaceName().SetBackColor(kWhite);
        spaceName().SetText(QStringLiteral("CustomRGB"));
        spaceName().SetReadOnly(false);
        return;
    }
    spaceName().SetBackColor(kFieldGrey);
    spaceName().SetText(QString());
    spaceName().SetReadOnly(true);
    // Each of these selections runs a handler that compares its new row with the one the tables
    // give for the selected space. The space row is already r, so the rows agree and the space
    // menu is not switched to custom.
    illuminSel().SetListIndex(tables.space_illum(r));
    primariesSel().SetListIndex(tables.spacePrimary(r));
    gammaSel().SetListIndex(tables.spaceGamma(r));
}

void SpaceDefine::spaceName_GotFocus() {
    if (spaceName().ReadOnly())
        return;
    SetMessage(QStringLiteral("Use only ASCII letters (A-Z, a-z), numbers (0-9), the ( . ) _ - characters, and spaces "
                              "to specify the Space name."));
}

void SpaceDefine::spaceName_LostFocus() {
    if (spaceName().ReadOnly())
        return;
    // Cleaning waits until the field is left, so the text is not altered while it is being typed.
    // The message set by spaceName_GotFocus is then cleared.
    spaceName().SetText(CleanSpaceName(spaceName().Text()));
    SetMessage(QString());
}

// ---- white-point menu --------------------------------------------------------------

void SpaceDefine::illuminSel_Open() {
    const QString& code = GV::Custom_SpaceCode;
    // A preset needs nothing here, since spaceSel_Change selects the white point that belongs to
    // it. The primaries and tone-curve Open handlers begin with the same test.
    if (CodeSpaceRow(code) != customSpaceRow())
        return;
    GV::illuminantID = CodeRow(code, 1, customIlluminantRow());
    if (GV::illuminantID != customIlluminantRow()) {
        illuminSel().SetListIndex(GV::illuminantID);
        return;
    }
    const int r = customIlluminantRow();
    GV::illuminantID = r;
    // The row is selected before the fields are written, because illuminSel_Change would otherwise
    // replace the stored name with "Custom".
    illuminSel().SetListIndex(r);
    for (int i = 0; i <= 2; ++i)
        illuminInfo(i).SetText(text::Format(GV::illuminant(r, i), kWhiteMask));
    setNameField(illuminDesc(0), tables.illuminIDStr(r, 0), true);
    setNameField(illuminDesc(1), tables.illuminIDStr(r, 1), false);
}

void SpaceDefine::illuminSel_Change() {
    const int r = illuminSel().ListIndex();
    if (r < 0)
        return;  // no row: nothing to read
    GV::illuminantID = r;
    // The coordinate fields keep their numbers on the custom row, so editing starts from the last
    // white point shown. There is no repaint on this path.
    if (r == customIlluminantRow()) {
        illuminDesc(0).SetBackColor(kWhite);
        illuminDesc(0).SetText(QStringLiteral("Custom"));
        illuminDesc(0).SetReadOnly(false);
        illuminDesc(1).SetText(QStringLiteral("Custom Illuminant defined by the user"));
        return;
    }
    for (int i = 0; i <= 1; ++i) {
        const QString s = text::Format(GV::illuminant(r, i), kWhiteMask);
        // oldValue takes the number read back from the formatted text, not the table's own, so it
        // matches the digits the field shows. It is set before SetText.
        oldValue = text::CDbl(s);
        illuminInfo(i).SetText(s);
    }
    setNameField(illuminDesc(0), QString(), false);
    setNameField(illuminDesc(1), tables.illuminIDStr(r, 1), false);
    CIE().Refresh();
    const int space = spaceSel().ListIndex();
    // A white point that differs from the preset's own turns the space into a custom one. The
    // first two tests must come first: they keep -1 and the custom row from being used as an
    // index.
    if (space >= 0 && space != customSpaceRow() && tables.space_illum(space) != r)
        spaceSel().SetListIndex(customSpaceRow());
}

// ---- primaries menu ------------------------------------------------------------------

void SpaceDefine::primariesSel_Open() {
    const QString& code = GV::Custom_SpaceCode;
    if (CodeSpaceRow(code) != customSpaceRow())
        return;
    primaryID = CodeRow(code, 2, customPrimariesRow());
    if (primaryID != customPrimariesRow()) {
        primariesSel().SetListIndex(primaryID);
        return;
    }
    for (int p = 0; p <= 2; ++p)
        for (int c = 0; c <= 2; ++c)
            primaryInfo(3 * p + c).SetText(text::Format(tables.primary(primaryID, p, c), kPrimaryMask));
    primariesSel().SetListIndex(primaryID);
}

void SpaceDefine::primariesSel_Change() {
    const int row = primariesSel().ListIndex();
    if (row < 0)
        return;
    primaryID = row;
    if (primaryID == customPrimariesRow())
        return;
    // The two loops write the first two values of each primary, fields 0, 1, 3, 4, 6 and 7; fields
    // 2, 5 and 8 are left alone.
    for (int p = 0; p <= 2; ++p)
        for (int c = 0; c <= 1; ++c) {
            const QString s = text::Format(tables.primary(primaryID, p, c), kPrimaryMask);
            oldValue = text::CDbl(s);
            primaryInfo(3 * p + c).SetText(s);
        }
    CIE().Refresh();
    const int space = spaceSel().ListIndex();
    if (space >= 0 && space != customSpaceRow() && tables.spacePrimary(space) != primaryID)
        spaceSel().SetListIndex(customSpaceRow());
}

// ---- tone-curve menu -------------------------------------------------------------------

void SpaceDefine::gammaSel_Open() {
    const QString& code = GV::Custom_SpaceCode;
    if (CodeSpaceRow(code) != customSpaceRow())
        return;
    gammaID = CodeRow(code, 3, customGammaRow());
    if (gammaID == customGammaRow())
        writeGammaFields(gammaID);
    gammaSel().SetListIndex(gammaID);
}

void SpaceDefine::gammaSel_Change() {
    const int row = gammaSel().ListIndex();
    if (row < 0)
        return;
    gammaID = row;
    // This return comes before TextChangeCancel is raised, so the flag cannot be left set on the
    // custom path.
    if (gammaID == customGammaRow())
        return;
    // The flag stays up while the six fields are filled one after another and the plot is
    // refreshed. Every path from here must reach the line that lowers it.
    TextChangeCancel = true;
    for (int i = 0; i <= 2; ++i) {
        const QString t = text::Format(tables.gammaParam(gammaID, i), kGammaPositiveMask);
        oldValue = text::CDbl(t);
        gammaInfo(i).SetText(t);
    }
    gammaInfo(3).SetTextColor(Qt::black);
    gammaInfo(3).SetBackColor(kWhite);
    {
        const QString t = text::Format(tables.gammaParam(gammaID, 3), kGammaMask);
        oldValue = text::CDbl(t);
        gammaInfo(3).SetText(t);
    }
    const double e = tables.gammaParam(gammaID, 4);
    const QString t = text::Format(InverseGamma(e), kInverseMask);
    oldValue = text::CDbl(t);
    gammaSimpleInv().SetText(t);
    gammaSimple().SetText(text::Format(e, kSimpleMask));
    gammaWin().Refresh();
    TextChangeCancel = false;
    const int space = spaceSel().ListIndex();
    // As in the other two menus, a row that is not the preset's own moves the space menu to
    // custom. By now TextChangeCancel is down again.
    if (space >= 0 && space != customSpaceRow() && tables.spaceGamma(space) != gammaID)
        spaceSel().SetListIndex(customSpaceRow());
}

}  // namespace tools
