#include "app/about_box.h"

#include "shell/pictures.h"
#include "shell/program_version.h"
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
    using namespace framework;
    auto* ok = AddControl<PushButton>(QStringLiteral("OK"), nullptr, 141, 224, 69, 22);
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetDefault(true);
    ok->Action = [this] { OK_Action(); };

    auto* canvas = AddControl<Canvas>(QStringLiteral("Canvas1"), nullptr, 85, 18, 180, 32);
    canvas->SetTransparent(true);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->Paint = [this](QPainter& g, const QRect&) { Canvas1_Paint(g); };

    auto label = [&](const QString& name, int index, int left, int top, int width, int height, const QString& font,
                     bool bold, TextAlign align, QColor colour) {
        auto* l = AddControl<Label>(name, index, nullptr, left, top, width, height);
        l->SetTextFont(font, 0, bold);
        l->SetAlignment(align);
        l->SetTextColor(colour);
        l->SetTransparent(true);
        l->SetSelectable(false);
        return l;
    };
    label("StaticText1", kVersionLabel, 10, 63, 330, 25, "System", true, TextAlign::Center, QColor(0, 0, 0))->Open =
        [this] { StaticText1_Open(); };
    label("StaticText1", kNoticeLabel, 10, 115, 330, 20, "SmallSystem", false, TextAlign::Center, QColor(0, 0, 0))
        ->Open = [this] { StaticText1_Open(); };
    auto* web = label("BlueText", 0, 10, 140, 160, 20, "SmallSystem", false, TextAlign::Right, QColor(0, 0, 255));
    web->SetText(WebHost() + QStringLiteral("   "));
    web->MouseDown = [this](int, int) { return BlueText_MouseDown(0); };
    auto* mail = label("BlueText", 1, 180, 140, 160, 20, "SmallSystem", false, TextAlign::Default, QColor(0, 0, 255));
    mail->SetText(QStringLiteral("   ") + MailAddress());
    mail->MouseDown = [this](int, int) { return BlueText_MouseDown(1); };
    for (Label* link : {web, mail})
        link->setCursor(Qt::PointingHandCursor);
}

void About::Event_Open() { StaticText1(kVersionLabel).SetText(QStringLiteral("Tessara - Version ") + shell::ProgramVersion()); }

void About::StaticText1_Open() { StaticText1(kNoticeLabel).SetText(Notice()); }

void About::Canvas1_Paint(QPainter& g) {
    // Drawn through a 180 x 32 picture at scale 1: a larger logo is cut off.
    QImage off(180, 32, QImage::Format_ARGB32_Premultiplied);
    off.fill(Qt::transparent);
    if (auto logo = shell::pictures::Zelvarin_logo_RTM_NoBack()) {
        QPainter p(&off);
        p.drawImage(QPoint(0, 0), logo->Image(1));
    }
    g.drawImage(QPoint(0, 0), off);
}

bool About::BlueText_MouseDown(int index) {
    if (index == 0)
        framework::SystemOpener::get().OpenLink(QStringLiteral("https://") + WebHost());
    else if (index == 1)
        framework::SystemOpener::get().OpenLink(QStringLiteral("mailto:") + MailAddress());
    return false;
}

}  // namespace app
