/*
 * Builds the about box and answers its events. CreateControls lists the controls and ties their
 * events to the methods below by control name; the labels start empty and get their text in the
 * open events. The logo goes through an off-screen picture on each paint, and a press on a blue
 * label hands its address to the system opener.
 */
#include "app/about_box.h"

#include "shell/pictures.h"
#include "shell/program_version.h"
#include "framework/form.h"
#include "framework/system_opener.h"

#include <QImage>
#include <QPainter>

namespace app {

namespace {
constexpr int kVersionLabel = 0;
constexpr int kNoticeLabel = 1;
}  // namespace

About::About() : Dialog(QStringLiteral("About")) {}

void About::Layout() {
    SetTitle(QStringLiteral("About Tessara"));
    SetWindowKind(framework::WindowKind::MovableModal);
    SetFixedContentSize(350, 260);
    SetTitleBarButtons(false, false, false);
    SetVisibleWhenCreated(true);
    // Centred over the window in front when the box opens, kept inside the
    // work area (the window in front may stand near the top: without a
    // window manager the box would start above the screen).
    PlaceOverFrontWindow();
}

void About::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // The two links: the web site right-aligned, the mail address after it.
    ControlSpec web = Colour(R(Label, "BlueText", 0, "", 10, 140, 160, 20, -1, "", Small | AlignRight), 0x0000FF);
    web.text = WebHost() + QStringLiteral("   ");
    ControlSpec mail = Colour(R(Label, "BlueText", 1, "", 180, 140, 160, 20, -1, "", Small | AlignDefault), 0x0000FF);
    mail.text = QStringLiteral("   ") + MailAddress();
    const auto pointing = [](framework::ControlBase& c) { c.Widget()->setCursor(Qt::PointingHandCursor); };
    // Two labels share the name StaticText1 and two share BlueText, so only the index tells them
    // apart. The names and indexes must match those used by the handlers below and by the
    // accessors in the header.
    const std::vector<ControlSpec> rows{
        R(PushButton, "OK", kNone, "", 141, 224, 69, 22, -1, "OK", Default | NoFont),
        Designed(R(Canvas, "Canvas1", kNone, "", 85, 18, 180, 32, -1, "", NoFont),
                 [](framework::ControlBase& c) { dynamic_cast<framework::Canvas&>(c).SetTransparent(true); }),
        Colour(R(Label, "StaticText1", kVersionLabel, "", 10, 63, 330, 25, -1, "", System | Bold | AlignCenter), 0),
        Colour(R(Label, "StaticText1", kNoticeLabel, "", 10, 115, 330, 20, -1, "", Small | AlignCenter), 0),
        Designed(web, pointing),
        Designed(mail, pointing),
    };
    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::Canvas>("Canvas1",
                              [this](framework::Canvas& c) { c.Paint = [this](QPainter& g, const QRect&) { Canvas1_Paint(g); }; }),
        On<framework::Label>("StaticText1", [this](framework::Label& l) { l.Open = [this] { StaticText1_Open(); }; }),
        On<framework::Label>("BlueText",
                             [this](framework::Label& l) {
                                 // The index is copied into the press handler, so each blue label
                                 // passes its own number: 0 for the web site, 1 for the mail
                                 // address.
                                 const int i = l.Index();
                                 l.MouseDown = [this, i](int, int) { return BlueText_MouseDown(i); };
                             }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void About::Event_Open() { StaticText1(kVersionLabel).SetText(QStringLiteral("Tessara - Version ") + shell::ProgramVersion()); }

void About::StaticText1_Open() { StaticText1(kNoticeLabel).SetText(Notice()); }

void About::Canvas1_Paint(QPainter& g) {
    // Drawn through a 180 x 32 picture at scale 1: a larger logo is cut off.
    QImage off(180, 32, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size has undefined pixels; without this fill, stray ones would show
    // wherever the logo does not paint.
    off.fill(Qt::transparent);
    // Without a logo the picture stays transparent and the canvas gets nothing visible.
    if (auto logo = shell::pictures::Zelvarin_logo_RTM_NoBack()) {
        // This painter ends with the block, so it is finished with the picture before that is
        // drawn to the canvas.
        QPainter p(&off);
        p.drawImage(QPoint(0, 0), logo->Image(1));
    }
    g.drawImage(QPoint(0, 0), off);
}

// An index other than 0 or 1 opens nothing, and the result is false in every case.
bool About::BlueText_MouseDown(int index) {
    if (index == 0)
        framework::SystemOpener::get().OpenLink(QStringLiteral("https://") + WebHost());
    else if (index == 1)
        framework::SystemOpener::get().OpenLink(QStringLiteral("mailto:") + MailAddress());
    return false;
}

}  // namespace app
