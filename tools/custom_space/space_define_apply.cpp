// The custom RGB space dialog's OK, its text export and its ICC profile.

#include "colour/conversions.h"
#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/left_value.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/report_save.h"
#include "tools/custom_space/space_apply.h"
#include "tools/custom_space/space_define.h"
#include "tools/custom_space/space_domain.h"
#include "tools/custom_space/space_profile.h"
#include "tools/custom_space/space_report.h"

#include <QFileInfo>

namespace tools {

using namespace framework;
using namespace custom_space;

namespace {

// Every number in this file is read back from a field's text, so a calculation sees the digits the
// box shows and nothing finer.
double Value(const TextField& f) { return text::CDbl(f.Text()); }

void MsgBox(const QString& text) { framework::MsgBox(text); }

}  // namespace

// ---- OK ----------------------------------------------------------------------------

QString SpaceDefine::SpaceCodeGen() const {
    // Each menu's row goes in beside the upper bound of its table, which is the index of its
    // custom row. transferSpaceData later reads part 0 of the code for the space and part 1 for
    // the white, with 99 standing for custom.
    return SpaceCode(spaceSel().ListIndex(), GV::spaceIDStr.ubound(0), illuminSel().ListIndex(),
                     tables.illuminIDStr.ubound(0), primariesSel().ListIndex(), tables.primaryStr.ubound(0),
                     gammaSel().ListIndex(), tables.gammaStr.ubound(0));
}

// The nine primary fields hold x, y and z for each primary in turn, so 3 * r + c with c up to 1
// picks x and y and skips z: r = 1 reads fields 3 and 4.
int SpaceDefine::WhiteInTriangle() const {
    double p[3][2];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            p[r][c] = Value(primaryInfo(3 * r + c));
    // The three x values come first, then the three y values, then the white. All are doubles, so
    // a swapped pair would still compile.
    return PointInTriangle(p[0][0], p[1][0], p[2][0], p[0][1], p[1][1], p[2][1], Value(illuminInfo(0)),
                           Value(illuminInfo(1)));
}

// Only reads the fields and stops at the first fault; showing it is left to RefuseUnusableSpace.
// The box in the result points at a control of this dialog and is valid no longer than the dialog.
SpaceDefine::SpaceRefusal SpaceDefine::RefusalOfSpace() const {
    double xy[3][2];
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 2; ++c) {
            // A coordinate typed and not left yet (Return presses OK from it).
            TextField& f = primaryInfo(3 * p + c);
            // Returning here means that xy is complete, all six coordinates usable, once the loops
            // have ended.
            if (!PrimaryCoordinateUsable(Value(f)))
                return {kPrimaryRefusedMessage, &f};
            xy[p][c] = Value(f);
        }
    // Primaries on one line enclose no area, so there is no inside for the white to be in. The
    // fault lies in no single coordinate, and the first field gets the focus.
    if (PrimariesOnOneLine(xy))
        return {kPrimariesOnOneLineMessage, &primaryInfo(0)};
    // The white's y where it is the coordinate out of its range, else its x.
    const double whiteY = Value(illuminInfo(1));
    // The y range excludes 0 and includes 1: a y of 0 picks the y box, while a y of 0.33 or
    // exactly 1 picks the x box.
    TextField& whiteBox = whiteY <= 0 || whiteY > 1 ? illuminInfo(1) : illuminInfo(0);
    // A code other than 0, 2 and 3 passes here and goes on to the domain check below.
    switch (WhiteInTriangle()) {
    case 0:
        return {QStringLiteral("The Illuminant is located outside the space area!"), &whiteBox};
    case 2:
        return {QStringLiteral("The Illuminant is located on the space periphery!"), &whiteBox};
    case 3:
        return {QStringLiteral("There is an unknown problem with this space!"), &primaryInfo(0)};
    default:
        break;
    }
    // What the preferences file keeps: a white on the diagram's floor (y 0)
    // or primaries whose matrices cannot be made are no space.
    Primaries typed{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            typed[size_t(r)][size_t(c)] = xy[r][c];
    // fault.box is either one of the two white markers or directly the index of a primary field,
    // so both markers must be ruled out before it is used as an index.
    if (const SpaceFault fault = FaultOfSpace(typed, Value(illuminInfo(0)), whiteY))
        // The message names the value and the rule it breaks.
        return {fault.text, fault.box == SpaceFault::kWhiteY   ? &illuminInfo(1)
                            : fault.box == SpaceFault::kWhiteX ? &illuminInfo(0)
                                                               : &primaryInfo(fault.box)};
    // The default refusal has a null box, which its operator bool reads as "taken".
    return {};
}

// True means refused, so a caller has to stop on it. The message comes before the focus change, so
// that the box at fault has the focus when the user is back in the dialog.
bool SpaceDefine::RefuseUnusableSpace() {
    const SpaceRefusal refusal = RefusalOfSpace();
    if (!refusal)
        return false;
    MsgBox(refusal.message);
    FocusRefusedBox(*refusal.box);
    return true;
}

// The refusal is tested before anything is parked or stored, so an early return leaves the global
// tables as they were and the dialog open.
void SpaceDefine::OK_Action() {
    if (RefuseUnusableSpace())
        return;
    SideParking parking;
    parking.Park();
    // Must precede transferSpaceData, which takes the code from this global and not as an
    // argument.
    GV::Custom_SpaceCode = SpaceCodeGen();
    transferSpaceData();
    parking.Restore();
    // The space is in its slot from here on, whatever follows.
    if (Applied)
        Applied();
    SpaceNeighbours& n = SpaceNeighbours::get();
    n.MunsellCustomRefresh();
    // The file is written aside: the dialog closes at once, whatever the
    // disk, and a failed save says so once its write has ended.
    n.SavePreferences([](bool saved) {
        // The callback captures nothing of the dialog, because the dialog may be gone by the time
        // the write ends. Keep it free of "this".
        if (!saved)
            MsgBox(QStringLiteral("(EM-33) The Custom space data could not be saved."));
    });
    Close();
}

// Part 0 of the code decides where the name, primaries, matrices and curve come from: the fields
// for 99, otherwise a copy of a listed slot. Part 1 decides the white separately. Values go both
// to the custom row of the tables and to the Custom_ globals.
void SpaceDefine::transferSpaceData() {
    const int C = GV::spaceIDStr.ubound(0), W = GV::illuminantIDStr.ubound(0);
    const QString& code = GV::Custom_SpaceCode;
    const bool own = CodePart(code, 0) == 99;
    // The upper limit C - 1 keeps the custom slot from being its own source. For an own space 99
    // is clamped too, to 23 when C is 24, but src is then not used.
    const int src = std::clamp(CodePart(code, 0), 0, C - 1);
    // Name.
    GV::spaceIDStr(C) = own ? spaceName().Text() : GV::spaceIDStr(src);
    GV::Custom_SpaceName = GV::spaceIDStr(C);
    // White point.
    if (CodePart(code, 1) == 99) {
        for (int k = 0; k <= 1; ++k)
            GV::illuminantIDStr(W, k) = GV::Custom_IlluminantStr(k) = illuminDesc(k).Text();
        for (int k = 0; k <= 2; ++k)
            GV::illuminant(W, k) = GV::Custom_Illuminant(k) = Value(illuminInfo(k));
        GV::spaceIlluminant(C) = W;
    } else {
        // A menu without a selection gives -1, which becomes row 0.
        const int r = std::clamp(illuminSel().ListIndex(), 0, W);
        for (int k = 0; k <= 1; ++k)
            GV::illuminantIDStr(W, k) = GV::Custom_IlluminantStr(k) = GV::illuminantIDStr(r, k);
        for (int k = 0; k <= 2; ++k)
            GV::illuminant(W, k) = GV::Custom_Illuminant(k) = GV::illuminant(r, k);
        // The space refers to the listed row itself, although row W has just received a copy of
        // it; only a custom white makes it refer to W.
        GV::spaceIlluminant(C) = r;
    }
    // Primaries and matrices.
    if (!own) {
        // A listed space brings its finished matrices along, so nothing is recalculated and the
        // slot matches its source exactly.
        for (int p = 0; p <= 2; ++p)
            for (int k = 0; k <= 2; ++k) {
                GV::primaries(C, p, k) = GV::primaries(src, p, k);
                GV::Custom_primaries(p, k) = static_cast<double>(GV::primaries(src, p, k));
                GV::XYZtoRGB(C, p, k) = GV::XYZtoRGB(src, p, k);
                GV::RGBtoXYZ(C, p, k) = GV::RGBtoXYZ(src, p, k);
            }
        // Entries 0 to 3 are the detailed curve and entry 4 the simple gamma, in the same layout
        // as the field path below writes.
        for (int k = 0; k <= 4; ++k)
            GV::gamma(C, k) = GV::Custom_gamma(k) = GV::gamma(src, k);
        return;
    }
    // The array arguments are upper bounds, not sizes: 2 gives the indexes 0 to 2.
    GV::Array<double, 1> white(2);
    GV::Array<double, 2> prim(2, 2);
    for (int p = 0; p <= 2; ++p) {
        white(p) = Value(illuminInfo(p));
        for (int k = 0; k <= 2; ++k) {
            // The table takes a float, while the matrix calculation and Custom_primaries keep the
            // double.
            const double v = Value(primaryInfo(3 * p + k));
            GV::primaries(C, p, k) = static_cast<float>(v);
            prim(p, k) = GV::Custom_primaries(p, k) = v;
        }
    }
    // The results come back in the globals XYZ_to_RGB and RGB_to_XYZ, which ReportValues
    // overwrites as well, so they are copied into the slot at once.
    GV::makeXYZ2RGB(prim, white);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            GV::XYZtoRGB(C, i, j) = GV::XYZ_to_RGB(i, j);
            GV::RGBtoXYZ(C, i, j) = GV::RGB_to_XYZ(i, j);
        }
    // Tone curve; a negative slope suggestion is stored as no slope.
    for (int k = 0; k <= 3; ++k)
        GV::gamma(C, k) = GV::Custom_gamma(k) = Value(gammaInfo(k));
    // Has to follow the loop, which has already stored the negative number: a slope of -3.2 ends
    // as 0 in both places.
    if (Value(gammaInfo(3)) < 0)
        GV::gamma(C, 3) = GV::Custom_gamma(3) = 0;
    // This field shows the reciprocal of the inverse gamma, so an inverse of 2.2 is stored as
    // about 0.4545.
    GV::gamma(C, 4) = GV::Custom_gamma(4) = Value(gammaSimple());
}

// ---- text export ----------------------------------------------------------------------

ReportFields SpaceDefine::ReportValues() const {
    // The values are copied as text so that the report shows the digits of the boxes; only the
    // matrices are numbers.
    ReportFields f;
    const int space = spaceSel().ListIndex();
    const bool custom = space == tables.spaceStr.ubound(0);
    f.spaceName = custom || space < 0 ? spaceName().Text() : tables.spaceStr(space);
    f.now = io::ExportClock()();
    const int white = illuminSel().ListIndex();
    // The bound is exclusive because the custom white's name and description are those in the
    // fields. The primaries and the curve below have no name field, so their custom rows take the
    // table's text and the bound is inclusive.
    const bool listed = white >= 0 && white < tables.illuminIDStr.ubound(0);
    f.whiteName = listed ? tables.illuminIDStr(white, 0) : illuminDesc(0).Text();
    f.whiteDescription = listed ? tables.illuminIDStr(white, 1) : illuminDesc(1).Text();
    for (int k = 0; k < 3; ++k)
        f.white[k] = illuminInfo(k).Text();
    const int prim = primariesSel().ListIndex();
    f.primariesName = prim >= 0 && prim <= tables.primaryStr.ubound(0) ? tables.primaryStr(prim) : QString();
    for (int k = 0; k < 9; ++k)
        f.primaries[k] = primaryInfo(k).Text();
    const int g = gammaSel().ListIndex();
    f.gammaName = g >= 0 && g <= tables.gammaStr.ubound(0) ? tables.gammaStr(g) : QString();
    for (int k = 0; k < 4; ++k)
        f.gamma[k] = gammaInfo(k).Text();
    f.simpleGamma = gammaSimple().Text();
    f.inverseGamma = gammaSimpleInv().Text();
    // A custom space, or no selection, gets its matrices from the fields as they stand now, since
    // slot 24 changes only on OK.
    if (custom || space < 0) {
        GV::Array<double, 1> w(2);
        GV::Array<double, 2> p(2, 2);
        for (int i = 0; i <= 2; ++i) {
            w(i) = Value(illuminInfo(i));
            for (int j = 0; j <= 2; ++j)
                p(i, j) = Value(primaryInfo(3 * i + j));
        }
        GV::makeXYZ2RGB(p, w);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                f.xyzToRgb[i][j] = GV::XYZ_to_RGB(i, j);
                f.rgbToXyz[i][j] = GV::RGB_to_XYZ(i, j);
            }
    } else {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The menu row serves directly as the slot number, so the menu and the global
                // tables must keep the same order.
                f.xyzToRgb[i][j] = GV::XYZtoRGB(space, i, j);
                f.rgbToXyz[i][j] = GV::RGBtoXYZ(space, i, j);
            }
    }
    return f;
}

void SpaceDefine::Export_Action() {
    // The return inside leaves only the lambda. The checks and the report run within the guard
    // too, so its message also answers an exception raised before the file is written.
    Guarded(
        [this] {
            // A definition of a space that OK refuses is no space.
            if (RefuseUnusableSpace())
                return;
            const ReportFields f = ReportValues();
            const QString report = CustomSpaceReport(f);
            // The space name may be typed freely, hence the cleaning before it becomes part of a
            // file name.
            shell::SaveReportText(report,
                                  shell::ReportFile(SanitizeFileName(QStringLiteral("CustomRGB_") + f.spaceName)));
        },
        QStringLiteral("(Exception error) An Exception error occured when saving the file."));
}

// ---- ICC profile ------------------------------------------------------------------------

ProfileInputs SpaceDefine::ProfileValues() const {
    // Only x and y are passed for the white and the primaries, as z follows from them: z = 1 - x -
    // y.
    ProfileInputs in;
    in.white[0] = Value(illuminInfo(0));
    in.white[1] = Value(illuminInfo(1));
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 2; ++c)
            in.primaries[p][c] = Value(primaryInfo(3 * p + c));
    in.offset = Value(gammaInfo(0));
    in.gamma = Value(gammaInfo(1));
    in.transition = Value(gammaInfo(2));
    in.slope = Value(gammaInfo(3));
    in.inverseGamma = Value(gammaSimpleInv());
    // An empty name field falls back to the menu's text. The name also becomes the suggested file
    // name.
    in.name = spaceName().Text().isEmpty() ? spaceSel().Text() : spaceName().Text();
    in.year = io::ExportClock()().date().year();
    return in;
}

void SpaceDefine::SaveProfileButton_Action() {
    // The profile is built before a file is asked for, so a failed build never leads to the file
    // dialog.
    Guarded(
        [this] {
            // A space that OK refuses makes a profile that maps colours
            // nowhere (a white outside its primaries' triangle): refused
            // with OK's message before anything is built or asked.
            if (RefuseUnusableSpace())
                return;
            const ProfileInputs in = ProfileValues();
            const ProfileBytes profile = BuildProfile(in);
            // An error with this opening is shown alone, before the warnings. With another error
            // the warnings come first and the error after them, so rewording the message in
            // BuildProfile would change what the user sees.
            if (profile.bytes.isEmpty() && profile.error.startsWith(QLatin1String("The profile could not be created!"))) {
                MsgBox(profile.error);
                return;
            }
            for (const QString& w : profile.warnings)
                MsgBox(w);
            if (profile.bytes.isEmpty()) {
                MsgBox(profile.error);
                return;
            }
            // Button 0 stands for ICC; whenever it is off, the file type is ICM.
            const bool icc = ExtensionButton(0).Value();
            FileRequest request;
            request.kind = FileRequest::Save;
            request.suggestedName = SanitizeFileName(in.name);
            request.types = {icc ? FileType{QStringLiteral("ICC profile/ICC"), {QStringLiteral("icc"), QStringLiteral("ICC")}}
                                 : FileType{QStringLiteral("ICC profile/ICM"), {QStringLiteral("icm"), QStringLiteral("ICM")}}};
            const QString path = ChooseFile(request);
            // An empty path means no file was chosen, and the user is told that nothing was saved.
            if (path.isEmpty()) {
                MsgBox(QStringLiteral("The profile was NOT saved!"));
                return;
            }
            // A name of blanks and dots names no file: refused as not writable.
            shell::SaveFileBytes(path, profile.bytes,
                                 shell::SaveMessage(
                                     [](int code, const QString& name) {
                                         // Code 35 changes a single word of the message, "profile"
                                         // in place of "file".
                                         return QStringLiteral("The < ") + name +
                                                (code == 35 ? QStringLiteral(" > profile may be opened in another "
                                                                             "program, or access may be restricted.\n"
                                                                             "The profile was NOT saved!")
                                                            : QStringLiteral(" > file may be opened in another program, "
                                                                             "or access may be restricted.\nThe "
                                                                             "profile was NOT saved!"));
                                     },
                                     {}, QStringLiteral("profile"), QStringLiteral("\nThe profile was NOT saved!")));
        },
        QStringLiteral("(Exception error) An Exception error occured when saving the profile."));
}

}  // namespace tools
