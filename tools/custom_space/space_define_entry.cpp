// Typed entry of the custom RGB space dialog: the white point, the
// primaries, the detailed and the simple tone curve. Every key goes through
// the group's filter, which writes the new text itself (guarded) and runs the
// group's check; a text that arrives without a key (a middle-click paste, a
// drop, a write from code) reaches the text-change handler, which clamps and
// checks it too. A check that finds a real change moves the menus to their
// custom rows and repaints the group's diagram.

#include "colour/text_format.h"
#include "dialogs/custom_illuminant.h"
#include "framework/edit_keys.h"
#include "framework/instance.h"
#include "framework/left_value.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "io/text_utils/entry_cleaning.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tools/custom_space/space_define.h"
#include "tools/custom_space/space_masks.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace tools {

using namespace framework;
using namespace custom_space;

namespace {

using namespace framework::colours;

const QString kCrLf = QStringLiteral("\r\n");

QChar Separator() { return GlobalVariables::DecSepCheck().at(0); }

void Beep() { UserPrompt::get().Beep(); }

void SetCaret(TextField& f, int caret) {
    f.setCursorPosition(std::clamp(caret, 0, static_cast<int>(f.Text().size())));
}

double Value(const TextField& f) { return text::CDbl(f.Text()); }

// The copy, paste and cut keys of a text box go to its key handler first:
// these fields edit their text only through their own filters. Home and End
// move the caret without them.
class EditKeysToHandler : public QObject {
public:
    EditKeysToHandler(TextField& field, QObject* parent) : QObject(parent), field_(field) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || event->type() != QEvent::KeyPress || !field_.KeyDown)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Home and End move the caret (Shift selects), as in every box;
            // they type nothing, so the field's filter never sees them.
            const bool mark = e->modifiers() & Qt::ShiftModifier;
            if (e->key() == Qt::Key_Home)
                field_.home(mark);
            else
                field_.end(mark);
            return true;
        }
        if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier)
            return false;
        if (e->key() != Qt::Key_C && e->key() != Qt::Key_V && e->key() != Qt::Key_X)
            return false;
        bool swallow = false;
        Guarded([&] { swallow = field_.KeyDown(ProgramKey(*e)); });
        return swallow;
    }

private:
    TextField& field_;
};

// What the dialog's typed entry shows, in the order the history notes it:
// the number fields, the texts that follow them (the white's name and
// description, the simple curve's gamma, the space's name), and the rows of
// the menus that follow them (the space, the white, the primaries, the
// curve).
std::vector<TextField*> followingTexts(const SpaceDefine& d) {
    return {&d.illuminDesc(0), &d.illuminDesc(1), &d.gammaSimple(), &d.spaceName()};
}

std::vector<PopupMenu*> followingMenus(const SpaceDefine& d) {
    return {&d.spaceSel(), &d.illuminSel(), &d.primariesSel(), &d.gammaSel()};
}

// The controls are read by pointers taken once: a field may be left (and
// its history note what it shows) while the dialog is being destroyed.
QStringList entryShown(const std::vector<TextField*>& texts, const std::vector<PopupMenu*>& menus) {
    QStringList shown;
    for (const TextField* f : texts)
        shown << f->Text();
    for (const PopupMenu* m : menus)
        shown << QString::number(m->ListIndex());
    return shown;
}

}  // namespace

// ---- the custom illuminant dialog's way in ------------------------------------

class SpaceDefine::Link : public SpaceDefineLink {
public:
    explicit Link(SpaceDefine& d) : d_(d), seam_(*this) {}
    int spaceSel_ListIndex() const override { return d_.spaceSel().ListIndex(); }
    void spaceSel_SetListIndex(int index) override { d_.spaceSel().SetListIndex(index); }
    void illuminSel_SetListIndex(int index) override { d_.illuminSel().SetListIndex(index); }
    int illuminIDStr_UBound() const override { return d_.tables.illuminIDStr.ubound(0); }
    QString illuminDesc_Text(int index) const override { return d_.illuminDesc(index).Text(); }
    void illuminDesc_SetText(int index, const QString& text) override { d_.illuminDesc(index).SetText(text); }
    void illuminInfo_SetText(int index, const QString& text) override { d_.illuminInfo(index).SetText(text); }
    void CIE_Invalidate() override { d_.CIE().Refresh(); }

private:
    SpaceDefine& d_;
    platform::ScopedSeam<SpaceDefineLink> seam_;
};

void SpaceDefine::installEntry() {
    link_ = std::make_unique<Link>(*this);
    std::vector<TextField*> fields;
    for (int i = 0; i <= 2; ++i)
        fields.push_back(&illuminInfo(i));
    for (int i = 0; i <= 8; ++i)
        fields.push_back(&primaryInfo(i));
    for (int i = 0; i <= 3; ++i)
        fields.push_back(&gammaInfo(i));
    fields.push_back(&gammaSimpleInv());
    // Watching the fields' keys before their handlers do: a beep answers
    // the edit under way once.
    editBeep_ = new EditBeep(Self());
    std::vector<TextField*> texts = fields;
    for (TextField* f : followingTexts(*this))
        texts.push_back(f);
    const std::vector<PopupMenu*> menus = followingMenus(*this);
    for (TextField* f : fields) {
        f->installEventFilter(new EditKeysToHandler(*f, Self()));
        // The filters write every edit themselves: the undo keys go back
        // through what the user's edits left. An edit may change other
        // fields too (a white's x held to 1 sets its y to 0) and the menus
        // and names that follow them (the white's menu then reads
        // "Other..."), so the history notes all of them and the undo gives
        // them all back as they stood.
        KeepEditHistory(
            *f, [texts, menus] { return entryShown(texts, menus); },
            [this, f, fields](const QStringList& shown) { restoreEntry(*f, fields, shown); });
        editBeep_->Watch(*f);
    }
}

void SpaceDefine::restoreEntry(TextField& edited, const std::vector<TextField*>& fields, const QStringList& shown) {
    // Everything as it was shown, with the fields' handlers and the menus'
    // held: what was shown together was checked together when it was shown.
    const bool held = std::exchange(TextChangeCancel, true);
    qsizetype k = 0;
    for (TextField* f : fields)
        f->SetText(shown[k++]);
    for (TextField* f : followingTexts(*this))
        f->SetText(shown[k++]);
    for (PopupMenu* m : followingMenus(*this)) {
        struct Held {
            PopupMenu& menu;
            std::function<void()> change;
            explicit Held(PopupMenu& held) : menu(held), change(std::exchange(held.Change, nullptr)) {}
            ~Held() { menu.Change = std::move(change); }
        } quiet(*m);
        m->SetListIndex(shown[k++].toInt());
    }
    TextChangeCancel = held;
    // The state the menus' rows stand for: the names editable on the custom
    // rows only, the chosen rows.
    GV::illuminantID = illuminSel().ListIndex();
    primaryID = primariesSel().ListIndex();
    gammaID = gammaSel().ListIndex();
    const auto editable = [](TextField& f, bool on) {
        f.SetBackColor(on ? kWhite : kFieldGrey);
        f.SetReadOnly(!on);
    };
    editable(illuminDesc(0), illuminSel().ListIndex() == customIlluminantRow());
    editable(spaceName(), spaceSel().ListIndex() == customSpaceRow());
    // The next edit of the field is checked against the value it holds now.
    oldValue = Value(edited);
    CIE().Refresh();
    gammaWin().Refresh();
}

void SpaceDefine::releaseEntry() { link_.reset(); }

void SpaceDefine::refusedBeep() {
    if (userEdit_ > 0 && editBeep_)
        editBeep_->Beep();
}

void SpaceDefine::overLongBeep() {
    if (userEdit_ > 0)
        refusedBeep();
    else
        Beep();
}

SpaceDefine::UserEdit SpaceDefine::userEditOf(const TextField& f) {
    return UserEdit(*this, userEdit_ > 0 || f.Typing() || f.hasFocus());
}

double SpaceDefine::heldTo(double v, double low, double high) {
    if (v > high || v < low)
        refusedBeep();
    return std::clamp(v, low, high);
}

SpaceDefine::SpaceDefine() : Dialog(QStringLiteral("SpaceDefine")) {}

SpaceDefine::~SpaceDefine() { releaseEntry(); }

// ---- shared steps ------------------------------------------------------------------

void SpaceDefine::guardedWrite(TextField& f, const QString& text) {
    TextChangeCancel = true;
    f.SetText(text);
    TextChangeCancel = false;
}

bool SpaceDefine::runStep(TextField& f, const EntryStep& step, const std::function<void(int&)>& check) {
    switch (step.kind) {
    case EntryStep::Nothing:
        break;
    case EntryStep::Beep:
        refusedBeep();
        break;
    case EntryStep::Caret:
        SetCaret(f, step.caret);
        break;
    case EntryStep::Write: {
        guardedWrite(f, step.text);
        int c = step.checkCaret;
        const bool was = std::exchange(checkingKey_, true);
        try {
            check(c);
        } catch (...) {
            checkingKey_ = was;
            throw;
        }
        checkingKey_ = was;
        SetCaret(f, step.caret);
        break;
    }
    }
    return true;
}

bool SpaceDefine::fieldKeyDown(TextField& f, const QString& key, QStringView tabMask, EntryMember member, int index,
                               const std::function<void(int&)>& check) {
    // A primary's text that its mask cannot bring back within the field's
    // length would keep a number the field cannot show (the check's rewrite
    // leaves it as it is): the key or the paste that makes it is refused.
    const UserEdit edit(*this, true);
    const auto fits = [&](const QString& text) {
        return member != EntryMember::Primary || PrimaryTextFits(text, tabMask);
    };
    // Every other key is the group's filter's step. A key refused with a
    // beep changes nothing: a text with more integer digits than the field
    // takes, or a digit past its last decimal (which the check would only
    // round away again, changing the value the user had), is never written.
    const auto filter = [&](const QString& k, int caret, const QString& selection) {
        const EntryStep step = FilterKey(member, index, f.Text(), caret, selection, k, Separator());
        if (step.kind == EntryStep::Write &&
            (!fits(step.text) || EntryPastLastDecimal(member, step.text, step.checkCaret))) {
            refusedBeep();
            return true;
        }
        return runStep(f, step, check);
    };
    int pos = f.SelStart();
    const QString sel = f.SelText();
    // A key that types nothing (Shift, Ctrl, a function key) and the arrows
    // move or select at most: the field's own handling, never the filter's beep.
    if (key.isEmpty() || (key.size() == 1 && key.front().unicode() >= 28 && key.front().unicode() <= 31))
        return false;
    platform::Clipboard& clipboard = platform::Clipboard::get();
    if (key == QString(QChar(3))) {
        if (sel.isEmpty())
            return false;
        clipboard.SetText(sel);
        return true;
    }
    if (key == QString(QChar(22))) {
        // The pasted number as a typed one reads: "." and "," as the
        // separator, what belongs to no number left out.
        const QString t0 = f.Text();
        const bool separatorKept = t0.left(pos).contains(Separator()) ||
                                   t0.mid(pos + static_cast<int>(sel.size())).contains(Separator());
        if (clipboard.Text().isEmpty())
            return false;
        QString pasted = io::ScanNumber(clipboard.Text(), 0, true, Separator()).text;
        if (separatorKept)
            pasted.remove(Separator());
        if (pasted.isEmpty()) {
            refusedBeep();  // nothing of a number: refused as its keys would be
            return true;
        }
        // The field pastes over its selection; its text-change handling runs.
        const QString t = f.Text();
        const int start = pos;
        const QString next = t.left(start) + pasted + t.mid(start + static_cast<int>(sel.size()));
        if (!fits(next) || !fits(text::Format(text::CDbl(next), tabMask))) {
            refusedBeep();
            return true;
        }
        // A paste longer than the field takes is cut back to its decimals
        // by the check: the edit is not taken as pasted, and beeps, wherever
        // the caret ends.
        if (next.size() > EntryTextLimit(member, next))
            refusedBeep();
        pos += static_cast<int>(pasted.size());
        f.SetText(next);
        check(pos);
        SetCaret(f, pos);
        return true;
    }
    if (key == QString(QChar(24))) {
        if (sel.isEmpty())
            return false;
        clipboard.SetText(sel);
        filter(QString(QChar(8)), pos, sel);
        return true;
    }
    if (key == QString(QChar(9))) {
        f.SetText(text::Format(Value(f), tabMask));
        return false;
    }
    return filter(key, pos, sel);
}

// ---- white point ----------------------------------------------------------------------

void SpaceDefine::illuminDesc_GotFocus(int index) {
    if (illuminDesc(index).ReadOnly())
        return;
    SetMessage(QStringLiteral("Use only ASCII letters (A-Z, a-z) and numbers (0-9) to specify the Illuminant name.") +
               kCrLf + QStringLiteral("Max. length: 6 chr."));
}

void SpaceDefine::illuminDesc_LostFocus(int index) {
    TextField& f = illuminDesc(index);
    if (f.ReadOnly())
        return;
    QByteArray kept;
    for (const char ch : f.Text().toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            kept.append(ch);
    }
    QString name = kept.isEmpty() ? QStringLiteral("Custom") : QString::fromLatin1(kept.left(6));
    illuminDesc(0).SetText(name);
    SetMessage(QString());
}

void SpaceDefine::illuminInfo_GotFocus(int index) {
    oldValue = Value(illuminInfo(index));
    if (index == 2)
        SetMessage(QStringLiteral("z is computed to match:") + kCrLf + QStringLiteral("z = 1 - x - y"));
    else
        SetMessage(QStringLiteral("x + y + z = 1") + kCrLf + QStringLiteral("Accepted values: 0 to 1") + kCrLf +
                   QStringLiteral("The Illuminant shall be within the primaries triangle."));
}

void SpaceDefine::illuminInfo_LostFocus(int index) {
    const UserEdit edit(*this, true);  // the user leaves what was typed
    TextField& f = illuminInfo(index);
    const QString formatted = text::Format(Value(f), kWhiteMask);
    if (f.Text() != formatted)
        f.SetText(formatted);
    SetMessage(QString());
}

bool SpaceDefine::illuminInfo_KeyDown(int index, const QString& key) {
    if (index == 2)
        return false;
    return fieldKeyDown(illuminInfo(index), key, kWhiteMask, EntryMember::Illuminant, index,
                        [this, index](int& c) { IlluminantCheckData(index, c); });
}

void SpaceDefine::illuminInfo_TextChange(int index) {
    if (TextChangeCancel)
        return;
    TextField& f = illuminInfo(index);
    const UserEdit edit = userEditOf(f);
    int pos = f.SelStart();
    const double v = heldTo(Value(f), 0, 1);
    f.SetText(text::Format(v, kWhiteMask));
    IlluminantCheckData(index, pos);
    SetCaret(f, pos);
}

void SpaceDefine::IlluminantCheckData(int i, int& caret) {
    TextField& f = illuminInfo(i);
    if (f.Text().size() > EntryTextLimit(EntryMember::Illuminant, f.Text())) {
        if (EntryPastLastDecimal(EntryMember::Illuminant, f.Text(), caret))
            overLongBeep();
        // Its text-change handling holds the value to 0..1 and checks again.
        // A number above 1 keeps its text in the mask ("90.34567"), which
        // raises no change: the handling runs all the same.
        const QString formatted = text::Format(Value(f), kWhiteMask);
        if (f.Text() != formatted)
            f.SetText(formatted);
        else
            illuminInfo_TextChange(i);
    } else {
        newValue = Value(f);
    }
    const auto put = [this](int k, double v) { illuminInfo(k).SetText(text::Format(v, kWhiteMask)); };
    TextChangeCancel = true;
    if (i == 0 || i == 1) {
        const int other = 1 - i;
        if (newValue <= 0) {
            heldTo(newValue, 0, 1);
            newValue = 0;
            put(i, 0);
            put(2, 1 - Value(illuminInfo(other)));
        } else if (newValue >= 1) {
            heldTo(newValue, 0, 1);
            newValue = 1;
            put(i, 1);
            put(other, 0);
            put(2, 0);
        } else {
            const double o = Value(illuminInfo(other));
            const double z = Value(illuminInfo(2));
            if (newValue > 1 - (z + o) && o + newValue > 1) {
                put(other, 1 - newValue);
                put(2, 0);
            } else {
                put(2, 1 - newValue - Value(illuminInfo(other)));
            }
        }
    }
    TextChangeCancel = false;
    if (newValue == oldValue || i == 2)
        return;
    spaceToCustom();
    if (illuminSel().ListIndex() == customIlluminantRow()) {
        static const char* computed[] = {"Direct n", "Cool Whi", "Broad-ba", "Narrow-b", "D series", "Black bo"};
        const QString head = illuminDesc(1).Text().left(8);
        for (const char* c : computed)
            if (head == QLatin1String(c)) {
                illuminDesc(1).SetText(QStringLiteral("Custom Illuminant defined by the user"));
                illuminDesc(0).SetText(QStringLiteral("Custom"));
                break;
            }
    } else {
        illuminSel().SetListIndex(customIlluminantRow());
    }
    oldValue = newValue;
    CIE().Refresh();
    illuminInfo(i).SetFocus();
}

void SpaceDefine::PushButton1_Action() { Instance<CustomIlluminant>().ShowModal(); }

// ---- primaries ------------------------------------------------------------------------

namespace {

// What the message area says while a primary's x or y box has the focus.
const QString kRedYNudged = QStringLiteral("R: y=0 changed to y=0.0001");

QString primaryLines() {
    return QStringLiteral("x + y + z = 1") + kCrLf + QStringLiteral("Typical values: 0 to 1") + kCrLf +
           QStringLiteral("x, y and z can be neg.");
}

}  // namespace

void SpaceDefine::primaryInfo_GotFocus(int index) {
    oldValue = Value(primaryInfo(index));
    primaryFocusValue_ = oldValue;
    if (index == 2 || index == 5 || index == 8)
        SetMessage(QStringLiteral("z is computed to match:") + kCrLf + QStringLiteral("z = 1 - x - y"));
    else if (index == 1)
        SetMessage(primaryLines() + kCrLf + kRedYNudged);  // a red y of 0 is taken as 0.0001
    else
        SetMessage(primaryLines());
}

void SpaceDefine::primaryInfo_LostFocus(int index) {
    TextField& f = primaryInfo(index);
    if (index == 1 && Value(f) == 0)
        f.SetText(text::Format(0.0001, kPrimaryMask));
    const QString formatted = text::Format(Value(f), kPrimaryMask);
    if (f.Text() != formatted)
        f.SetText(formatted);
    SetMessage(QString());
    // Each coordinate alone against its range; the pair waits for OK, so
    // that a new x may be typed before its y.
    if (index % 3 == 2 || custom_space::PrimaryCoordinateUsable(Value(f)) || !LeavingWithinWindow(f))
        return;
    RefuseLeftValue(f, custom_space::kPrimaryRefusedMessage, [this, &f] {
        // The value the field had when it got the focus, its z with it; the
        // check then finds no change and moves no menu.
        oldValue = primaryFocusValue_;
        f.SetText(text::Format(primaryFocusValue_, kPrimaryMask));
        CIE().Refresh();
    });
}

bool SpaceDefine::primaryInfo_KeyDown(int index, const QString& key) {
    if (index == 2 || index == 5 || index == 8)
        return false;
    return fieldKeyDown(primaryInfo(index), key, kPrimaryMask, EntryMember::Primary, index,
                        [this, index](int& c) { PrimaryCheckData(index, c); });
}

void SpaceDefine::primaryInfo_TextChange(int index) {
    if (TextChangeCancel)
        return;
    TextField& f = primaryInfo(index);
    const double v = Value(f);
    int pos = f.SelStart();
    f.SetText(text::Format(v, kPrimaryMask));
    PrimaryCheckData(index, pos);
    SetCaret(f, pos);
}

void SpaceDefine::PrimaryCheckData(int i, int& caret) {
    TextField& f = primaryInfo(i);
    const double v = Value(f);
    if (f.Text().size() > EntryTextLimit(EntryMember::Primary, f.Text())) {
        if (EntryPastLastDecimal(EntryMember::Primary, f.Text(), caret))
            overLongBeep();
        f.SetText(text::Format(v, kPrimaryMask));  // its text-change handling checks again
        newValue = Value(f);
    } else {
        newValue = v;
    }
    const auto put = [this](int k, double value) { primaryInfo(k).SetText(text::Format(value, kPrimaryMask)); };
    bool nudged = false;  // a red y of 0 made 0.0001
    TextChangeCancel = true;
    switch (i) {
    case 0:
    case 3:
    case 6:
        put(i + 2, 1 - newValue - Value(primaryInfo(i + 1)));
        break;
    case 1:
        // The dialog keeps the red y off 0 (the space would take it: its
        // matrix is solved from the primaries' columns); it is nudged, as
        // the message area says while the box has the focus, once the text
        // is a number: a key that leaves "-" or "0." has more to come.
        if (newValue == 0 && !(checkingKey_ && custom_space::PrimaryZeroOnItsWay(f.Text()))) {
            newValue = 0.0001;
            put(1, 0.0001);
            nudged = true;
        }
        put(2, 1 - newValue - Value(primaryInfo(0)));
        break;
    case 4:
    case 7:
        put(i + 1, 1 - newValue - Value(primaryInfo(i - 1)));
        break;
    default:
        break;
    }
    TextChangeCancel = false;
    // While the red y is typed its help keeps the nudge's line only for a 0
    // that is changed or will be when the box is left: a "-0.077" on its way
    // and a number other than 0 are not.
    if (i == 1 && f.hasFocus()) {
        const bool zero = nudged || (newValue == 0 && !f.Text().startsWith(QLatin1Char('-')));
        SetMessage(zero ? primaryLines() + kCrLf + kRedYNudged : primaryLines());
    }
    if (newValue == oldValue)
        return;
    spaceToCustom();
    if (primariesSel().ListIndex() != customPrimariesRow())
        primariesSel().SetListIndex(customPrimariesRow());
    oldValue = newValue;
    CIE().Refresh();
    primaryInfo(i).SetFocus();
}

// ---- detailed tone curve ------------------------------------------------------------------

void SpaceDefine::gammaInfo_GotFocus(int index) {
    TextField& f = gammaInfo(index);
    oldValue = Value(f);
    if (index == 1) {
        f.SetSelection(2, 0);
        SetCaret(f, 2);  // just behind the leading "0."
    }
    static const char* help[4] = {
        "Typical 'offset' values are\r\nbetween 0.05 and 0.15\r\n(min=0; max=1).",
        "Typical 'gamma' values are between 0.40 and 0.56 (min=0.1; max=1). A value less than 0.1 will reset all.",
        "Typical 'transition' values are between 0 and 0.02\r\n(min=0; max=1).",
        "Typical 'slope' values are between 4 and 13 (min=0; max=200). Make sure the suggested 'slope' is POSITIVE.",
    };
    SetMessage(QString::fromLatin1(help[std::clamp(index, 0, 3)]));
}

void SpaceDefine::gammaInfo_LostFocus(int index) {
    const UserEdit edit(*this, true);  // the user leaves what was typed
    TextField& f = gammaInfo(index);
    const QString formatted = text::Format(Value(f), kGammaMask);
    if (f.Text() != formatted) {
        f.SetText(formatted);  // its text-change handling clamps and checks
    } else if (index == 1 && Value(f) < 0.1) {
        // A gamma typed below 0.1 that already shows in the mask resets
        // the curve now that it is complete.
        int caret = f.SelStart();
        GammaCheckData(1, caret);
    }
    SetMessage(QString());
}

bool SpaceDefine::gammaInfo_KeyDown(int index, const QString& key) {
    return fieldKeyDown(gammaInfo(index), key, kGammaMask, EntryMember::Gamma, index,
                        [this, index](int& c) { GammaCheckData(index, c); });
}

void SpaceDefine::gammaInfo_TextChange(int index) {
    if (TextChangeCancel)
        return;
    TextField& f = gammaInfo(index);
    const UserEdit edit = userEditOf(f);
    double v = Value(f);
    int caret = f.SelStart();
    if (index == 0 || index == 2) {
        v = heldTo(v, 0, 1);
    } else if (index == 3) {
        v = heldTo(v, 0, 200);
    } else if (index == 1) {
        if (v >= 1) {
            v = heldTo(v, 0, 1);
        } else if (v < 0.1) {
            // A gamma below 0.1 resets the whole curve.
            v = 0;
            gammaInfo(0).SetText(text::Format(0, kGammaPositiveMask));
            gammaInfo(2).SetText(text::Format(0, kGammaPositiveMask));
            gammaInfo(3).SetText(text::Format(0, kGammaMask));
        }
    }
    f.SetText(text::Format(v, kGammaMask));
    GammaCheckData(index, caret);
    SetCaret(f, caret);
}

void SpaceDefine::GammaCheckData(int i, int& caret) {
    TextField& f = gammaInfo(i);
    if (f.Text().size() > EntryTextLimit(EntryMember::Gamma, f.Text())) {
        if (EntryPastLastDecimal(EntryMember::Gamma, f.Text(), caret))
            overLongBeep();
        f.SetText(text::Format(Value(f), kGammaMask));  // its text-change handling checks again
    } else {
        newValue = Value(f);
    }
    TextChangeCancel = true;
    QString slopeBefore, slopeAfter;
    const auto slopeWhite = [this] {
        gammaInfo(3).SetTextColor(Qt::black);
        gammaInfo(3).SetBackColor(kWhite);
    };
    bool suggest = false;
    if (i == 0 || i == 2) {
        if (newValue <= 0 || newValue >= 1) {
            newValue = heldTo(newValue, 0, 1);
            f.SetText(text::Format(newValue, kGammaPositiveMask));
        }
        suggest = true;
    } else if (i == 1) {
        if (newValue < 0.1 && checkingKey_) {
            // A gamma being typed ("0", "0.", "0.4"): it is reset only when
            // the field is left below 0.1, so the other fields stay.
        } else if (newValue < 0.1) {
            newValue = 0;
            gammaInfo(1).SetText(text::Format(0, kGammaPositiveMask));
            gammaInfo(0).SetText(text::Format(0, kGammaPositiveMask));
            gammaInfo(2).SetText(text::Format(0, kGammaPositiveMask));
            gammaInfo(3).SetText(text::Format(0, kGammaMask));
            slopeWhite();
        } else if (newValue >= 1) {
            newValue = heldTo(newValue, 0, 1);
            f.SetText(text::Format(1, kGammaPositiveMask));
        }
        suggest = true;
    } else if (i == 3) {
        if (newValue <= 0 || newValue >= 200) {
            newValue = heldTo(newValue, 0, 200);
            f.SetText(text::Format(newValue, kGammaMask));
        }
        slopeWhite();
    }
    if (suggest) {
        slopeBefore = gammaInfo(3).Text();
        optimizeSlope();
        slopeAfter = gammaInfo(3).Text();
    }
    TextChangeCancel = false;
    if (newValue == oldValue && slopeBefore == slopeAfter)
        return;
    spaceToCustom();
    if (gammaSel().ListIndex() != customGammaRow())
        gammaSel().SetListIndex(customGammaRow());
    oldValue = newValue;
    gammaWin().Refresh();
    gammaInfo(i).SetFocus();
}

void SpaceDefine::optimizeSlope() {
    TextField& slope = gammaInfo(3);
    const double g = Value(gammaInfo(1)), t = Value(gammaInfo(2)), s0 = Value(slope);
    const SlopeSuggestion s = SuggestSlope(g != 0 && t != 0 ? Value(gammaInfo(0)) : 0, g, t, s0);
    if (s.kind == SlopeSuggestion::None)
        return;
    if (s.kind == SlopeSuggestion::Computed && s.negative) {
        slope.SetTextColor(Qt::white);
        slope.SetBackColor(QColor(0xFF, 0x00, 0x00));
    } else if (s.changed) {
        slope.SetTextColor(Qt::black);
        slope.SetBackColor(QColor(0x00, 0xFF, 0x00));
    }
    slope.SetText(s.text);
    gammaWin().Refresh();
}

// ---- simple tone curve ---------------------------------------------------------------------

void SpaceDefine::gammaSimpleInv_GotFocus() {
    oldValue = Value(gammaSimpleInv());
    SetMessage(QStringLiteral("Typical 'inverse gamma' values are between 1.5 and 3.0") + kCrLf +
               QStringLiteral("(min=1; max=10)."));
}

void SpaceDefine::gammaSimpleInv_LostFocus() {
    const UserEdit edit(*this, true);  // the user leaves what was typed
    TextField& f = gammaSimpleInv();
    const QString formatted = text::Format(Value(f), kInverseMask);
    if (f.Text() != formatted)
        f.SetText(formatted);
    SetMessage(QString());
}

bool SpaceDefine::gammaSimpleInv_KeyDown(const QString& key) {
    return fieldKeyDown(gammaSimpleInv(), key, kInverseMask, EntryMember::SimpleGamma, 0,
                        [this](int& c) { SimpleGammaCheck(c); });
}

void SpaceDefine::gammaSimpleInv_TextChange() {
    if (TextChangeCancel)
        return;
    TextField& f = gammaSimpleInv();
    const UserEdit edit = userEditOf(f);
    int caret = f.SelStart();
    const double v = heldTo(Value(f), 1, 10);
    f.SetText(text::Format(v, v >= 10 ? kInverseTenMask : kInverseMask));
    gammaSimple().SetText(text::Format(1 / v, kSimpleMask));
    SimpleGammaCheck(caret);
    SetCaret(f, caret);
}

void SpaceDefine::SimpleGammaCheck(int& caret) {
    TextField& f = gammaSimpleInv();
    if (f.Text().size() > EntryTextLimit(EntryMember::SimpleGamma, f.Text())) {
        if (EntryPastLastDecimal(EntryMember::SimpleGamma, f.Text(), caret))
            overLongBeep();
        f.SetText(text::Format(Value(f), kInverseMask));  // its text-change handling checks again
    }
    newValue = Value(f);
    TextChangeCancel = true;
    if (newValue <= 1 && checkingKey_) {
        // A number being typed up to the limit ("0", "0.", "0.8", "01")
        // keeps its text: rewritten as 1 at its first key, the next keys
        // would make "0.8" into 1.8 and "012" into 1.2. It is held at 1
        // meanwhile and written so when the field is left.
        newValue = 1;
        gammaSimple().SetText(text::Format(1, kInverseMask));
    } else if (newValue <= 1) {
        newValue = heldTo(newValue, 1, 10);
        f.SetText(text::Format(1, kInverseMask));
        gammaSimple().SetText(text::Format(1, kInverseMask));
    } else if (newValue >= 10) {
        newValue = heldTo(newValue, 1, 10);
        f.SetText(text::Format(10, kInverseTenMask));
        gammaSimple().SetText(text::Format(0.1, kSimpleMask));
    } else {
        gammaSimple().SetText(text::Format(1 / newValue, kSimpleMask));
    }
    TextChangeCancel = false;
    if (newValue == oldValue)
        return;
    spaceToCustom();
    if (gammaSel().ListIndex() != customGammaRow())
        gammaSel().SetListIndex(customGammaRow());
    oldValue = newValue;
    gammaWin().Refresh();
    f.SetFocus();
}

}  // namespace tools
