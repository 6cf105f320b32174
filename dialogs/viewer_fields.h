#pragma once
// What the reference-table viewers (Illuminant data, RGB to XYZ matrices,
// Space data, CAT data) share: their colours, the rows of their OK button
// and of their read-only value fields and the number format of a value
// through a mask.

#include "colour/text_format.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/window.h"

#include <QColor>
#include <QString>
#include <QStringView>


namespace viewers {

// The windows' own grey and the design-time colour of the value fields.
inline const QColor kSilver(192, 192, 192);
// The colour the value fields take once the window has opened.
inline const QColor kFieldBack(225, 225, 225);

// The window settings every viewer shares: a movable modal dialog of fixed
// size with a close box only, on the viewers' grey.
inline void ApplyViewerSettings(framework::Dialog& w, const QString& title, int width, int height,
                                int minimumHeight) {
    w.SetTitle(title);
    w.SetWindowKind(framework::WindowKind::MovableModal);
    w.SetMinimumContentSize(width, minimumHeight);
    w.SetFixedContentSize(width, height);
    w.SetTitleBarButtons(true, false, false);
    w.SetVisibleWhenCreated(true);
    w.SetBackColor(kSilver);
}

// The viewers' OK button: the default button (Return presses it), no cancel
// button (Escape presses nothing).
inline framework::form::ControlSpec OKButton(int left, int top, int tab) {
    using namespace framework::form;
    return R(Kind::PushButton, "OK", kNone, "", left, top, 70, 20, tab, "OK", System | Default);
}

// A read-only value field: centred black text on silver in the small system
// font; it may take the focus, and its text can be selected but not changed.
inline framework::form::ControlSpec ValueField(const char* name, int index, framework::form::Parent parent, int left,
                                               int top, int width, int tab) {
    using namespace framework::form;
    return Colour(Back(R(Kind::TextField, name, index, parent, left, top, width, 20, tab, "",
                         ReadOnly | AlignCenter | Small),
                       0xC0C0C0),
                  0x000000);
}

// Fills a pop-up with the RGB working spaces (the custom space last, as
// "Custom: " and its name) and selects the first row: the space of the RGB vs
// RGB window's left side, unless that side shows a colour deck and the right
// side an RGB space. The selection raises the pop-up's Change.
void FillSpaceList(framework::PopupMenu& popup);

// A value through a mask that may lack the sign character: a negative value
// still shows its minus sign (the tables hold a negative chromaticity, which
// an unsigned mask would show as positive). Non-finite values read "Inf",
// "-Inf" or "NaN".
inline QString Shown(double value, QStringView mask) {
    if (mask.startsWith(u'-')) return text::Format(value, mask);
    return text::Format(value, QString(QLatin1Char('-') + mask.toString()));
}

}  // namespace viewers
