/*
 * Draws full-screen pictures of grey circles on black and runs the dialog that sizes and saves
 * them. The dialog's number boxes write their values straight to the preferences, and drawing and
 * saving read those preferences instead of the boxes. Pressing Save builds a default name, asks
 * for a path, splits it into base and extension, then draws and writes one picture for each of
 * three levels. The drawing and naming functions know nothing of the dialog and take what they
 * need as arguments. Saving does not close the dialog, so another size or grid can follow.
 */
#include "tools/iso3664/iso_targets.h"

#include "colour/global_variables.h"
#include "colour/input_ranges.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/form.h"
#include "framework/fonts.h"
#include "framework/picture_io.h"
#include "framework/user_prompt.h"
#include "io/text_utils/entry_cleaning.h"
#include "platform/desktop.h"
#include "shell/number_entry.h"
#include "shell/pictures.h"
#include "shell/program_version.h"
#include "shell/picture_save.h"
#include "tools/iso3664/iso_menus.h"

#include <QFontMetrics>
#include <QPainter>

namespace GV = GlobalVariables;

namespace iso {

QImage DrawTarget(int W, int H, int D, bool grid5, int level) {
    // Both sides are widened before the multiplication, because 65536 x 65536 is 2^32 and does not
    // fit an int. Passing this test also bounds W and H by 2^28 each, so the products j * W and i
    // * H below, with a factor of at most 4, stay within an int.
    if (W <= 0 || H <= 0 || qint64(W) * qint64(H) > kMostTargetPixels)
        throw framework::ProgramError(QStringLiteral("A picture of ") + QString::number(W) + QStringLiteral(" x ") +
                                          QString::number(H) + QStringLiteral(" pixels is too large."),
                                      1);
    QImage picture(W, H, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing, so it is tested before a
    // painter is opened on it.
    if (picture.isNull())
        throw framework::ProgramError(QStringLiteral("There is not enough memory for the picture."), 2);
    QPainter g(&picture);
    // A new QImage holds undefined pixels; the fill gives the black ground that the rest is drawn
    // on.
    g.fillRect(0, 0, W, H, QColor(0, 0, 0));
    const QColor white(255, 255, 255);
    g.setPen(QPen(white, 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one column and one row more than the rectangle's size, hence W -
    // 1 and H - 1 to keep the right and bottom edges inside the picture.
    g.drawRect(0, 0, W - 1, H - 1);
    // The centre cross belongs to the 5 x 5 grid alone. It is drawn before the circles, so the
    // middle row and column of circles cover parts of it.
    if (grid5) {
        g.drawLine(QPointF(0, H / 2.0), QPointF(W - 1, H / 2.0));
        g.drawLine(QPointF(W / 2.0, 0), QPointF(W / 2.0, H - 1));
    }
    // The two text columns are centred midway between columns of circles. At W = 1920 the 5 x 5
    // circles are centred on 192, 576, 960, 1344 and 1728 and the text on 768 and 1152; the 3 x 3
    // circles are on 480, 960 and 1440 and the text on 720 and 1200.
    const int R = grid5 ? static_cast<int>(2.0 * W / 5) : static_cast<int>(3.0 * W / 8);
    const int S = grid5 ? static_cast<int>(3.0 * W / 5) : static_cast<int>(5.0 * W / 8);
    const QFont font = framework::ProgramFont(QStringLiteral("System"));
    g.setFont(font);
    // Measured with the same font the painter uses; otherwise the centring in the helper below
    // would be off.
    const QFontMetrics metrics(font);
    auto line = [&](int centre, int baseline, const QString& text) {
        g.drawText(static_cast<int>(centre - metrics.horizontalAdvance(text) / 2.0), baseline, text);
    };
    line(R, 20, grid5 ? QStringLiteral("Zelvarin - ISO 12646:2014 targets") : QStringLiteral("Zelvarin - ISO 12646:2008 targets"));
    line(R, 35, shell::WebHost());
    // Any level other than 127 and 63 is captioned as white, so a new grey needs its own case here
    // as well as a row in SaveButton_Action.
    line(S, 20, level == 127  ? QStringLiteral("Targets color: Grey (RGB=127, 127, 127)")
                : level == 63 ? QStringLiteral("Targets color: Dark-Grey (RGB=63, 63, 63)")
                              : QStringLiteral("Targets color: White (RGB=255, 255, 255)"));
    line(S, 35, QStringLiteral("Image size: ") + QString::number(W) + QStringLiteral(" x ") + QString::number(H));
    // Without a pen a circle is filled to its diameter D and gets no white rim from the outline
    // pen set above.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(level, level, level));
    if (!grid5) {
        // Centres lie on the quarters of each side. With 1920 x 1080 and D = 180 the first is at
        // (480, 270), so its bounding box starts at (390, 180).
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                g.drawEllipse(static_cast<int>(double(j * W) / 4 - D / 2.0), static_cast<int>(double(i * H) / 4 - D / 2.0),
                              D, D);
    } else {
        // The picture is cut into 5 x 5 equal cells with a circle in the middle of each, hence the
        // offset of half a cell, W / 10 and H / 10. With 1920 x 1080 and D = 180 the first box
        // starts at (102, 18), and rows 216 apart leave 36 pixels between circles.
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                g.drawEllipse(static_cast<int>(W / 10.0 + double(j * W) / 5 - D / 2.0),
                              static_cast<int>(H / 10.0 + double(i * H) / 5 - D / 2.0), D, D);
    }
    return picture;
}

QString DefaultTargetName(int w, int h, bool grid5) {
    return QStringLiteral("ISO12646-Target_") + QString::number(w) + QLatin1Char('x') + QString::number(h) +
           (grid5 ? QStringLiteral("_5x5") : QStringLiteral("_3x3"));
}

// The extension is settled before the base, since its length says how much to take off. With TIFF
// chosen, "Room.PNG" gives PNG, base "Room" and ".png", while "Room.v2" stays whole and gets
// ".tif".
TargetFiles TargetFilesOf(const QString& chosen, framework::PictureFormat chosenType) {
    TargetFiles files;
    const std::optional<framework::PictureFormat> typed = shell::pictures::SaveTypeOfName(chosen);
    files.format = typed.value_or(chosenType);
    files.extension = shell::pictures::SaveTypeExtension(files.format);
    files.base = typed ? chosen.left(chosen.size() - files.extension.size()) : chosen;
    return files;
}

}  // namespace iso

namespace tools {

using namespace framework;

namespace {

const QString kEOL = QStringLiteral("\n");

// The three dimensions, in whole pixels.
constexpr shell::NumberDomain kDimensionDomain = shell::DomainOf(inputs::kTargetPixels, true);

// Returns a reference, so the same lookup serves reading in MonitorDim_Open and writing in
// MonitorDim_TextChange. Indices follow the MonitorDim boxes: 0 width, 1 height, anything else the
// diameter.
int& preferenceOf(int index) {
    return index == 0 ? GV::PrefISO_MonitorWidth : index == 1 ? GV::PrefISO_MonitorHeight : GV::PrefISO_TargetDiam;
}

}  // namespace

ISO_Targets::ISO_Targets() : Dialog(QStringLiteral("ISO_Targets")) {}

void ISO_Targets::Layout() {
    SetTitle(QStringLiteral("ISO 12646 targets"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(500, 205);
    SetTitleBarButtons(false, false, false);
}

namespace {

// The dialog's form in creation order; the keyboard follows it.
std::vector<form::ControlSpec> targetsForm() {
    using namespace form;
    using enum framework::form::Kind;
    const char* const W = "";
    constexpr uint32_t S = Small;
    const char* const data = "DataSelGroup";
    std::vector<ControlSpec> rows{
        R(GroupBox, "FileTypeGroup", kNone, W, 270, 104, 220, 47, -1, "Image file type", S),
        R(RadioButton, "FileTypeButton", 0, "FileTypeGroup", 295, 123, 80, 20, -1, ::iso::kTargetFileTypes[0].shown, S | Selected),
        R(RadioButton, "FileTypeButton", 1, "FileTypeGroup", 390, 123, 80, 20, -1, ::iso::kTargetFileTypes[1].shown, S),
        R(PushButton, "SaveButton", kNone, W, 295, 168, 69, 22, -1, "Save", Default),
        R(PushButton, "CancelButton", kNone, W, 401, 168, 69, 22, -1, "Cancel", Cancel),
        R(GroupBox, "BandwithGroup", kNone, W, 270, 47, 220, 47, -1, "Monitor grid", S),
        R(RadioButton, "GridSelButton", 0, "BandwithGroup", 295, 66, 80, 20, -1, "3 x 3", S | Selected),
        R(RadioButton, "GridSelButton", 1, "BandwithGroup", 390, 66, 80, 20, -1, "5 x 5", S),
        R(GroupBox, "DataSelGroup", kNone, W, 10, 47, 245, 143, -1, "Target parameters", S),
    };
    static const char* const captions[] = {"Monitor width:", "Monitor height:", "Target diameter:"};
    // Captions, boxes and units share the row step of 29, giving tops at 66, 95 and 124. The units
    // go on as TargetLabel 3 to 5, so their loop subtracts 3 to land on the same rows.
    for (int i = 0; i < 3; ++i)
        rows.push_back(R(Label, "TargetLabel", i, data, 21, 66 + 29 * i, 100, 20, -1, captions[i], AlignRight | S));
    rows.push_back(R(PushButton, "AssignButton", kNone, W, 35, 154, 195, 22, -1, "Assign values for this display", S));
    for (int i = 0; i < 3; ++i)
        rows.push_back(Colour(Back(R(TextField, "MonitorDim", i, data, 126, 66 + 29 * i, 70, 20, -1, "", AlignCenter | S),
                                   0xFFFFFF),
                              0x000000));
    for (int i = 3; i < 6; ++i)
        rows.push_back(R(Label, "TargetLabel", i, data, 201, 66 + 29 * (i - 3), 45, 20, -1, "pixels", AlignLeft | S));
    rows.push_back(Colour(R(Label, "DisplayMessage", kNone, W, 10, 8, 480, 36, -1,
                            "Use this dialog to generate 3 files to be used as targets\r\n"
                            "for the ISO 12646 uniformity measurements.",
                            Multiline | AlignCenter | S),
                          0x008000));
    return rows;
}

// A target that cannot be written ends the save; a failed step of one
// target's write says what failed ("ERROR: The < ... > file could not be
// written."), and the next target is saved.
shell::SaveMessage targetSaveMessage() {
    const QString notSaved = kEOL + QStringLiteral("One or more images may NOT be saved!");
    // The warning text is captured by value because the message is returned and its functions run
    // after this local is gone.
    shell::SaveMessage message(
        [notSaved](int code, const QString& shown) {
            if (code == 34)
                return QStringLiteral("The < ") + shown +
                       QStringLiteral(" > file may be opened in another program, or access may be restricted.") +
                       notSaved;
            return QStringLiteral("ERROR: The < ") + shown + QStringLiteral(" > file could not be saved.");
        },
        [](int code, const QString&) { return code == 34 ? QString() : QStringLiteral("ERROR: "); },
        QStringLiteral("file"), QString());
    message.notWritableEnd = notSaved;
    return message;
}

}  // namespace

void ISO_Targets::CreateControls() {
    static const form::FormStyle style;
    form::BuildForm(*this, {targetsForm()}, style, {.handlers = handlers()});
}

form::Handlers ISO_Targets::handlers() {
    using form::On;
    // Controls sharing a name share one entry; each copies its own index into its actions when
    // bound. GridSelButton has no entry because its state is read only when a picture is drawn or
    // named.
    return {
        On<RadioButton>("FileTypeButton",
                        [this](RadioButton& r) {
                            const int i = r.Index();
                            r.Action = [this, i] { FileTypeButton_Action(i); };
                        }),
        On<PushButton>("SaveButton", [this](PushButton& b) { b.Action = [this] { SaveButton_Action(); }; }),
        On<PushButton>("CancelButton", [this](PushButton& b) { b.Action = [this] { CancelButton_Action(); }; }),
        On<PushButton>("AssignButton", [this](PushButton& b) { b.Action = [this] { AssignButton_Action(); }; }),
        On<TextField>("MonitorDim",
                      [this](TextField& t) {
                          const int i = t.Index();
                          t.GotFocus = [this, i] { MonitorDim_GotFocus(i); };
                          t.LostFocus = [this, i] { MonitorDim_LostFocus(i); };
                          t.TextChange = [this, i] { MonitorDim_TextChange(i); };
                          t.Open = [this, i] { MonitorDim_Open(i); };
                      }),
    };
}

// ---- opening and the number fields ------------------------------------------------

void ISO_Targets::MonitorDim_Open(int index) {
    MonitorDim(index).SetNumberEntry(true);
    shell::SetNumberDomain(MonitorDim(index), kDimensionDomain);
    // These two lines run once for each of the three boxes, with the same result. A grid
    // preference other than 0 selects 5 x 5, and a file type that is not the second stored name
    // falls back to the first button.
    GridSelButton(GV::PrefISO_GridSelect == 0 ? 0 : 1).SetValue(true);
    FileTypeButton(GV::PrefISO_TargetFileType == QLatin1String(::iso::kTargetFileTypes[1].stored) ? 1 : 0).SetValue(true);
    const int value = preferenceOf(index);
    // A preference of 0 counts as not set. Pressing Assign fills all three boxes, so one missing
    // value replaces the other two as well.
    if (value != 0)
        MonitorDim(index).SetText(QString::number(value));
    else
        AssignButton().Push();
}

void ISO_Targets::AssignButton_Action() {
    const auto& screens = platform::ScreenApi::get();
    auto use = [this](const QRect& s) {
        MonitorDim(0).SetText(QString::number(s.width()));
        MonitorDim(1).SetText(QString::number(s.height()));
        // A sixth of the screen height, in whole pixels: 1080 gives 180 and 800 gives 133.
        MonitorDim(2).SetText(QString::number(s.height() / 6));
    };
    const int count = screens.ScreenCount();
    if (count <= 1) {
        use(screens.Screen(0).geometry);
        return;
    }
    const int left = Left();
    for (int i = 0; i < count; ++i) {
        const QRect s = screens.Screen(i).geometry;
        // The right edge is excluded so that neighbours do not both match: with screens starting
        // at 0 and 1920, a dialog at 1920 belongs to the second. If no screen spans the dialog's
        // left edge, the boxes keep their values.
        if (s.left() <= left && left < s.left() + s.width())
            use(s);
    }
}

void ISO_Targets::MonitorDim_TextChange(int index) {
    TextField& f = MonitorDim(index);
    // While it is typed, the box keeps what is typed ("0120", an emptied
    // box) and the preference follows the number in use; left, set from
    // code or typed past the largest, it is cleaned in full. Left empty or
    // at 0 it shows 1, selected, so that the next key replaces it.
    const shell::TakenNumber n =
        shell::TakeNumber(f, kDimensionDomain, io::WholeNumberForm(), GV::DecSepCheck().at(0));
    if (n.cut < 0)
        f.SetSelection(0, static_cast<int>(f.Text().size()));
    // Text set by Assign takes this path too, which is how the screen's size reaches the
    // preferences that drawTarget reads.
    preferenceOf(index) = static_cast<int>(n.value);
}

void ISO_Targets::MonitorDim_GotFocus(int index) {
    TextField& f = MonitorDim(index);
    // Selects "1920" whole, so the next key replaces it; the minimum keeps the range inside
    // shorter texts such as "180".
    f.SetSelection(0, std::min(4, static_cast<int>(f.Text().size())));
}

void ISO_Targets::MonitorDim_LostFocus(int index) {
    TextField& f = MonitorDim(index);
    f.setCursorPosition(std::min(5, static_cast<int>(f.Text().size())));
}

// MonitorDim_Open compares this text with the stored name of the second type, so the caption and
// that name must agree for the choice to be restored.
void ISO_Targets::FileTypeButton_Action(int index) { GV::PrefISO_TargetFileType = FileTypeButton(index).Caption(); }

// ---- saving ------------------------------------------------------------------------

QImage ISO_Targets::drawTarget(int level) const {
    // Takes the grid from the same button as SaveButton_Action does, so the picture matches the
    // grid in its name.
    return iso::DrawTarget(GV::PrefISO_MonitorWidth, GV::PrefISO_MonitorHeight, GV::PrefISO_TargetDiam,
                           !GridSelButton(0).Value(), level);
}

void ISO_Targets::SaveButton_Action() {
    const PictureFormat chosenType = FileTypeButton(0).Value() ? PictureFormat::PNG : PictureFormat::TIFF;
    const bool grid5 = !GridSelButton(0).Value();
    const int W = GV::PrefISO_MonitorWidth, H = GV::PrefISO_MonitorHeight;
    const QString name = iso::DefaultTargetName(W, H, grid5);
    FileRequest request;
    request.kind = FileRequest::Save;
    request.suggestedName = name;
    // Every picture type, the one chosen in the dialog first.
    request.types = shell::pictures::SaveTypes(chosenType);
    const QString chosen = ChooseFile(request);
    // A cancelled file dialog gives an empty path; nothing is written and NoDialogPath keeps its
    // former value.
    if (chosen.isEmpty())
        return;
    const iso::TargetFiles files = iso::TargetFilesOf(chosen, chosenType);
    NoDialogPath = files.base;
    struct Row {
        int level;
        const char* suffix;
    };
    // The levels must match the captions chosen in DrawTarget. Base "Room" with PNG gives
    // "Room_White.png", "Room_Grey.png" and "Room_Dark-Grey.png".
    static constexpr Row rows[] = {{255, "_White"}, {127, "_Grey"}, {63, "_Dark-Grey"}};
    try {
        for (const Row& row : rows) {
            // Drawn inside the loop so that each picture is released before the next is made; one
            // alone may take a gigabyte.
            const QImage picture = drawTarget(row.level);
            const QString path = NoDialogPath + QLatin1String(row.suffix) + files.extension;
            PictureSaveOptions options;
            options.jpegQuality = 100;
            if (files.format == PictureFormat::TIFF) {
                options.dpi = 96;
                options.tiffRowsPerStrip = 1;
                options.tiffSamples = 3;
                options.tiffSoftware = QStringLiteral("Zelvarin Tessara Version ") + shell::ProgramVersion();
                // Uses the default name, not the typed one, so size and grid stay recorded in a
                // renamed TIFF.
                options.tiffDescription = name + QLatin1String(row.suffix);
            }
            // A file that cannot be written ends the save; one whose write
            // failed is told, and the next target is saved.
            const shell::ReportSaved saved =
                shell::SavePictureFile(picture, path, files.format, options, targetSaveMessage());
            // Targets written before this one stay on disk, and the later ones are not tried.
            if (saved == shell::ReportSaved::NotWritable)
                return;
        }
    } catch (const std::exception& e) {
        // A ProgramError from DrawTarget passes on its number, 1 for the size and 2 for memory;
        // other exceptions show 0. The try block surrounds the loop, so a throw also ends the
        // remaining targets.
        const auto* program = dynamic_cast<const ProgramError*>(&e);
        MsgBox(ExceptionMessage(QStringLiteral("(Exception error) An Exception error occured when saving a file."),
                                QString::fromUtf8(e.what()), program ? program->Number() : 0));
    }
}

}  // namespace tools
