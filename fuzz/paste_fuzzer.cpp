// Fuzz target of text pasted from the clipboard, which any program may have
// put there. The input's first byte picks where it is pasted: the RGB vs RGB
// window's sample-text canvas (its words are then laid out and drawn in the
// window's fonts), or one of the custom RGB space dialog's number fields (a
// white point, a primary, a tone-curve parameter, the simple curve's inverse
// gamma; the field reads the paste as a typed number and, once left, shows
// it through its mask). The second byte picks the field and the list entry
// of the tone-curve menu; the rest is the clipboard's text, in UTF-8. The
// windows are made once, on the colour tables a start loads from the
// shipped deck database.
//
// A first byte with its top bit set pastes into a number box of a tool
// window instead, as the user does: the box gets the focus with its whole
// text selected, Ctrl+V goes to it through Qt's key handling (each typed
// edit through the window's own cleaning of typed numbers), and the focus
// leaves it, which applies the box's limits and display mask. The rest of
// that byte picks the window (RGB vs RGB, Munsell, Density), the second
// byte the box. A box that then shows no number ("nan", "inf") is a fault.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/shipped_decks_path.h"
#include "framework/instance.h"
#include "framework/controls.h"
#include "framework/menu_item.h"
#include "platform/desktop.h"
#include "tools/custom_space/space_define.h"
#include "tools/density/density_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The start's colour tables, from a copy of the shipped database.
bool loadTables(fuzz::Process& p) {
    const QString folder = p.paths->paths().DocumentsFolder() + "/" + decks::kDocumentsSubFolder;
    QDir().mkpath(folder);
    const QString path = folder + "/" + decks::kColorDecksFileName;
    if (!QFile::exists(path) && !QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), path))
        return false;
    (void)decks::OpenDeckFile(path);
    return App::runReferenceLoaders() && !GlobalVariables::RealQuit;
}

// The number box `which` of window `window` (of three).
framework::TextField& numberBox(int window, int which) {
    switch (window) {
    case 0: {
        tools::Window1& w = framework::Instance<tools::Window1>();
        const int k = which % 18;
        if (k < 3) return w.RGBboxSp1(k);
        if (k < 6) return w.RGBboxSp2(k - 3);
        if (k < 12) return w.LabBox(k - 6);
        if (k < 15) return w.D1LabBox(k - 12);
        return w.D2LabBox(k - 15);
    }
    case 1: {
        tools::Munsell& w = framework::Instance<tools::Munsell>();
        const int k = which % 9;
        if (k < 3) return w.RGBbox(k);
        if (k < 6) return w.LabBox(k - 3);
        return w.HVCbox(k - 6);
    }
    default: return framework::Instance<tools::Density>().D_nFactorIN();
    }
}

// Ctrl+V into `box` over its whole text, then the focus leaving it.
void pasteInto(framework::TextField& box) {
    box.setFocus(Qt::MouseFocusReason);
    box.selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&box, &release);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    fuzz::Process& p = fuzz::process();
    (void)fuzz::windowSeams();
    static platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    static const bool tables = loadTables(p);
    if (!tables)
        __builtin_trap();  // the build did not make the shipped database

    const uint8_t road = data[0];
    const uint8_t which = data[1];
    clipboard.text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    if (road & 0x80) {
        QGuiApplication::clipboard()->setText(clipboard.text);
        framework::TextField& box = numberBox((road & 0x7F) % 3, which);
        if (!box.Enabled() || box.ReadOnly())
            return 0;
        pasteInto(box);
        const QString shown = box.Text();
        if (shown.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
            shown.contains(QLatin1String("inf"), Qt::CaseInsensitive))
            __builtin_trap();
        return 0;
    }
    if (road % 5 == 0) {
        tools::Window1& w = framework::Instance<tools::Window1>();
        framework::MenuItem paste;
        paste.text = QStringLiteral("Paste");
        w.LoremCan_ContextualMenuAction(which % 6, paste);  // lays the words out again
        QImage strip(400, 60, QImage::Format_RGB32);
        QPainter g(&strip);
        w.LoremCan_Paint(which % 6, g, strip.rect());
        return 0;
    }
    tools::SpaceDefine& d = framework::Instance<tools::SpaceDefine>();
    d.gammaSel().SetListIndex(which % 8);
    const QString paste(QChar(22));
    // The paste replaces the field's whole text, as after a click and Ctrl+A.
    const auto selectAll = [](framework::TextField& f) {
        f.setFocus();
        f.selectAll();
    };
    switch (road % 5) {
    case 1: {
        const int i = which % 2;
        selectAll(d.illuminInfo(i));
        (void)d.illuminInfo_KeyDown(i, paste);
        d.illuminInfo_LostFocus(i);
        break;
    }
    case 2: {
        const int i = which % 9;
        selectAll(d.primaryInfo(i));
        (void)d.primaryInfo_KeyDown(i, paste);
        d.primaryInfo_LostFocus(i);
        break;
    }
    case 3: {
        const int i = which % 4;
        selectAll(d.gammaInfo(i));
        (void)d.gammaInfo_KeyDown(i, paste);
        d.gammaInfo_LostFocus(i);
        break;
    }
    default:
        selectAll(d.gammaSimpleInv());
        (void)d.gammaSimpleInv_KeyDown(paste);
        d.gammaSimpleInv_LostFocus();
        break;
    }
    return 0;
}
