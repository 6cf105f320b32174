/*
 * Builds the bar's tree of items once from hard-coded tables, mirrors each item into Qt actions
 * and menus, and turns clicks and key presses into handler calls. The builder steps at the end go
 * through make, which hangs each item under a parent that must already exist. A click arrives
 * through connectItem and a key through eventFilter; both end in Choose, which runs the enabling
 * pass and then looks the handler up by item name in MenuHandlers. The QApplication must exist
 * before Instance is called, since the build creates widgets and the key filter is installed on
 * the application.
 */
#include "app/menu_bar.h"

#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/fonts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace app {

namespace {

// The one bar; empty until the first build has finished. Never freed: the bar
// lives until the program ends.
MenuBar1* g_bar = nullptr;

}  // namespace

namespace menu {

// ---- MenuItem -------------------------------------------------------------

MenuItem::MenuItem() : action_(new QAction()) { action_->setMenuRole(QAction::NoRole); }

// The action and the menu have no Qt parent, so the item frees them itself. The children go first:
// their actions are listed in menu_ and leave it as they are deleted.
MenuItem::~MenuItem() {
    children_.clear();
    delete menu_;
    delete action_;
}

// The setters all work this way: the field holds the truth, and refresh copies the whole state to
// the action. Code that changes the action directly loses its change at the next refresh.
void MenuItem::SetText(const QString& caption) {
    text_ = caption;
    refresh();
}

void MenuItem::SetVisible(bool visible) {
    visible_ = visible;
    refresh();
}

// The text is read in Qt's portable form, so "Ctrl+Shift+R" means the same under every system
// language. An empty text gives an empty sequence, which FindShortcut skips.
void MenuItem::SetShortcut(const QString& shortcut) {
    shortcut_ = shortcut;
    keys_ = QKeySequence(shortcut, QKeySequence::PortableText);
    refresh();
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    refresh();
}

// Writes every property each time, so the setters may be called in any order and calling one twice
// does no harm.
void MenuItem::refresh() {
    action_->setSeparator(IsSeparator());
    // The shortcut is shown after a tab, as Qt menus show shortcuts; it is
    // not given to Qt, since the bar carries shortcuts out itself.
    // A separator is a line: a text would be drawn on it as a section title.
    QString shown = IsSeparator() ? QString() : text_;
    // With the text "Cut" and the keys Ctrl+X, the action's text becomes "Cut", a tab and the key
    // names as the platform spells them.
    if (!keys_.isEmpty())
        shown += QLatin1Char('\t') + keys_.toString(QKeySequence::NativeText);
    action_->setText(shown);
    action_->setVisible(visible_);
    action_->setEnabled(enabled_);
    // Only a checked item is checkable, so that unchecked items show no box.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

// Turns the item into a menu the first time and does nothing after that, so the aboutToShow
// connection is made once. menu_ must be set before connectItem is called, which tells a menu from
// a command by it.
void MenuItem::ensureMenu() {
    if (menu_)
        return;
    menu_ = new QMenu();
    menu_->setFont(framework::ProgramFont(QStringLiteral("System")));
    menu_->setTitle(text_);
    action_->setMenu(menu_);
    if (bar_)
        bar_->connectItem(*this);
}

// Takes ownership of the child. Only the child itself gets bar_, not items already below it, so a
// tree is filled from the top down: attach a submenu first, then append to it.
void MenuItem::Append(std::unique_ptr<MenuItem> child) {
    ensureMenu();
    child->parent_ = this;
    child->bar_ = bar_;
    child->refresh();
    menu_->addAction(child->action_);
    // A submenu is still empty when it is appended, so here it is connected like a command; its
    // own ensureMenu adds the menu connection when its first child arrives. This has to come
    // before the move below, which empties child.
    if (bar_)
        bar_->connectItem(*child);
    children_.push_back(std::move(child));
}

MenuItem* MenuItem::Item(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

// Both name and index must match. For the numbered set RGBdataCMYK the default index finds
// nothing, because its members carry 0 to 7.
MenuItem* MenuItem::Child(const QString& name, int index) const {
    for (const auto& c : children_)
        if (c->name_ == name && c->index_ == index)
            return c.get();
    return nullptr;
}

// Tests the item itself before its children, so among equal names the one nearest the top in menu
// order wins.
MenuItem* MenuItem::Find(const QString& name, int index) {
    if (name_ == name && index_ == index)
        return this;
    for (const auto& c : children_)
        if (MenuItem* found = c->Find(name, index))
            return found;
    return nullptr;
}

// The item itself is not passed to f. f must not append items to a list being walked, as that
// could invalidate the loop's iterators.
void MenuItem::ForEachDescendant(const std::function<void(MenuItem&)>& f) {
    for (const auto& c : children_) {
        f(*c);
        c->ForEachDescendant(f);
    }
}

// The base constructor has already set NoRole, which stops Qt from guessing a role from the
// caption; these three constructors then replace it with an explicit one.
QuitMenuItem::QuitMenuItem() { Action()->setMenuRole(QAction::QuitRole); }
PrefsMenuItem::PrefsMenuItem() { Action()->setMenuRole(QAction::PreferencesRole); }
AppleMenuItem::AppleMenuItem() { Action()->setMenuRole(QAction::AboutRole); }

// ---- MenuHandlers ---------------------------------------------------------

MenuHandlers& MenuHandlers::instance() {
    static MenuHandlers handlers;
    return handlers;
}

// Binding a name again replaces the earlier entry, whichever of the two kinds it was. One name
// therefore has either a plain or an indexed handler, not both.
void MenuHandlers::AddMenuHandler(const QString& itemName, Plain handler) {
    handlers_[itemName] = Entry{std::move(handler), {}};
}

void MenuHandlers::AddMenuHandler(const QString& itemName, Indexed handler) {
    handlers_[itemName] = Entry{{}, std::move(handler)};
}

// Tells only that the name has an entry. An entry bound to an empty function counts here, though
// Run answers false for it.
bool MenuHandlers::Has(const QString& itemName) const { return handlers_.count(itemName) != 0; }

bool MenuHandlers::Run(const QString& itemName, int index) const {
    auto it = handlers_.find(itemName);
    if (it == handlers_.end())
        return false;
    // Copies: a handler may rebind or clear the table while it runs.
    const Entry e = it->second;
    // The index is passed on as it is, so an indexed handler bound to an item outside a numbered
    // set receives kNoIndex, -1.
    if (e.indexed)
        return e.indexed(index);
    return e.plain ? e.plain() : false;
}

}  // namespace menu

// ---- MenuBar1 -------------------------------------------------------------

MenuBar1& MenuBar1::Instance() {
    if (g_bar)
        return *g_bar;
    auto bar = std::unique_ptr<MenuBar1>(new MenuBar1());
    bar->Constructor();  // an error drops the half-built bar
    // Set only after the build has succeeded, so Existing answers nullptr while the builders run.
    // The filter goes in after that and sees the events of every object in the application's main
    // thread.
    g_bar = bar.release();
    qApp->installEventFilter(g_bar);
    return *g_bar;
}

MenuBar1* MenuBar1::Existing() { return g_bar; }

// The caller owns this bar. It is not put in g_bar and gets no key filter, so its shortcuts act
// only through a direct call of PressShortcut.
std::unique_ptr<MenuBar1> MenuBar1::BuildSeparate() {
    auto bar = std::unique_ptr<MenuBar1>(new MenuBar1());
    bar->Constructor();
    return bar;
}

MenuBar1::MenuBar1() = default;

// A window that was closed and deleted took its view with it, which leaves the QPointer null, and
// deleting null does nothing. The remaining views go before menus_, whose actions they show.
MenuBar1::~MenuBar1() {
    for (const QPointer<QMenuBar>& v : views_)
        delete v.data();
}

// The call order is the order of the menus on the bar. Each step appends, so running one a second
// time would add its menu twice.
void MenuBar1::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
}

menu::MenuItem* MenuBar1::Item(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return menus_[static_cast<size_t>(i)].get();
}

// Looks at the top level only; Find searches the whole depth.
menu::MenuItem* MenuBar1::Menu(const QString& name) const {
    for (const auto& m : menus_)
        if (m->Name() == name)
            return m.get();
    return nullptr;
}

menu::MenuItem* MenuBar1::Find(const QString& name, int index) const {
    for (const auto& m : menus_)
        if (menu::MenuItem* found = m->Find(name, index))
            return found;
    return nullptr;
}

void MenuBar1::ForEachItem(const std::function<void(menu::MenuItem&)>& f) const {
    for (const auto& m : menus_) {
        f(*m);
        m->ForEachDescendant(f);
    }
}

// The window owns the view, and setMenuBar deletes a menu bar the window had before. Which menus
// are shown is decided here once: a captionless menu that gets items later does not appear in
// views already made.
QMenuBar* MenuBar1::AttachTo(QMainWindow& window) {
    auto* view = new QMenuBar(&window);
    view->setObjectName(QStringLiteral("MenuBar1"));
    view->setNativeMenuBar(false);
    view->setFont(framework::ProgramFont(QStringLiteral("System")));
    // A captionless menu without items (the bar's first and last) stays in
    // the bar but is not shown: a QMenuBar would draw it as a blank title
    // that highlights when clicked and opens nothing.
    for (const auto& m : menus_)
        if (!m->Text().isEmpty() || m->Count() > 0)
            view->addAction(m->Action());
    window.setMenuBar(view);
    views_.emplace_back(view);
    return view;
}

bool MenuBar1::IsShownBy(const QMainWindow& window) const {
    // menuWidget only reports what is there, while menuBar would create an empty bar in a window
    // that has none. A window without a bar gives null, and the test of v below keeps a deleted
    // view from matching it.
    QWidget* shown = window.menuWidget();
    for (const QPointer<QMenuBar>& v : views_)
        if (v && v.data() == shown)
            return true;
    return false;
}

// Enabling comes first, so the handler needs only to disable what does not apply. Check marks are
// not reset here; the handler has to clear them as well as set them.
void MenuBar1::RunEnablingPass() {
    ForEachItem([](menu::MenuItem& item) {
        if (item.AutoEnable())
            item.SetEnabled(true);
    });
    if (enabling_)
        enabling_();
}

// The pass runs inside the guard, and handled stays false if it or the handler throws. Enabled and
// Visible are read after the pass because the enabling handler may have just changed them.
bool MenuBar1::Choose(menu::MenuItem& item) {
    bool handled = false;
    framework::Guarded([&] {
        RunEnablingPass();
        if (!item.Enabled() || !item.Visible())
            return;
        handled = menu::MenuHandlers::instance().Run(item.Name(), item.Index());
    });
    return handled;
}

menu::MenuItem* MenuBar1::FindShortcut(const QKeySequence& keys) const {
    menu::MenuItem* found = nullptr;
    ForEachItem([&](menu::MenuItem& item) {
        // ForEachItem cannot be stopped early, so !found keeps the first match while the walk goes
        // on. Empty sequences are skipped so that empty keys match no item.
        if (!found && !item.KeySequence().isEmpty() && item.KeySequence() == keys)
            found = &item;
    });
    return found;
}

bool MenuBar1::PressShortcut(const QKeySequence& keys) {
    menu::MenuItem* item = FindShortcut(keys);
    // Without a handler the key is not taken and goes on to the focused widget; this is how Ctrl+C
    // still reaches a text field.
    if (!item || !item->Visible() || !menu::MenuHandlers::instance().Has(item->Name()))
        return false;
    // The answer of Choose is ignored on purpose of the return value: a disabled command still
    // uses up its key, which then does not reach the focused widget.
    Choose(*item);
    return true;
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends a key press to the window object before the widget. Acting only on widgets keeps
    // one press from being handled at both stages.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // This comes before any shortcut lookup, so a key claimed for a text box wins over a menu
    // command with the same keys.
    if (framework::TextBoxTakesKey(watched, *key))
        return false;
    const int k = key->key();
    // Pressing a modifier alone also sends a key press, for instance Ctrl before the Q of Ctrl+Q.
    // Such a press cannot complete a shortcut.
    if (k == 0 || k == Qt::Key_unknown || k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt ||
        k == Qt::Key_Meta)
        return false;
    // Dropping the other modifier bits, such as the keypad one, lets the sequence equal one parsed
    // from text: Ctrl and Shift with R becomes the same sequence as "Ctrl+Shift+R".
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence keys(QKeyCombination(mods, static_cast<Qt::Key>(k)));
    // Held while the start has not put the main window on the screen, also
    // over a warning the start shows meanwhile.
    if (holding_) {
        // A box the start shows meanwhile (the warning about the settings
        // file) keeps the keys it edits or copies its text with; only the
        // keys that open or command windows wait.
        if (QApplication::activeModalWidget() && framework::IsTextEditKey(*key))
            return false;
        // The same conditions as in PressShortcut, so a key that no command would take is not
        // swallowed while holding.
        const menu::MenuItem* item = FindShortcut(keys);
        if (!item || !item->Visible() || !menu::MenuHandlers::instance().Has(item->Name()))
            return false;
        // Only the keys are kept, not the item, and whether the item is enabled is not asked here.
        held_.push_back(keys);
        return true;
    }
    // Over a modal dialog only Help's key acts (the manual opens beside the
    // dialog); every other command waits until the dialog is answered.
    if (QApplication::activeModalWidget()) {
        // The item is recognised by its name, so renaming HelpHelp in Untitled6 would cut off its
        // key over dialogs.
        const menu::MenuItem* item = FindShortcut(keys);
        if (!item || item->Name() != QLatin1String("HelpHelp"))
            return false;
    }
    return PressShortcut(keys);
}

// Leaves held_ empty, so a second call returns nothing unless more keys came in between. Holding
// itself goes on until HoldShortcuts(false).
std::vector<QKeySequence> MenuBar1::TakeHeldShortcuts() { return std::exchange(held_, {}); }

void MenuBar1::connectItem(menu::MenuItem& item) {
    if (item.Menu()) {
        // Connected once, when the item becomes a menu.
        QObject::connect(item.Menu(), &QMenu::aboutToShow, this,
                         [this] { framework::Guarded([this] { RunEnablingPass(); }); });
        return;
    }
    // The raw pointer is good for as long as the connection: the item deletes its action in its
    // destructor, and that ends the connection.
    menu::MenuItem* p = &item;
    QObject::connect(item.Action(), &QAction::triggered, this, [this, p] {
        p->refresh();  // Qt flips a checkable action's mark; the item's own mark stands
        Choose(*p);
    });
}

// Uses Existing, not Instance, so asking for an item does not build the bar. A window showing a
// bar from BuildSeparate is refused, since only the program's bar is checked.
menu::MenuItem& WindowMenuItem(const QMainWindow& window, const QString& name, int index) {
    MenuBar1* bar = MenuBar1::Existing();
    if (!bar || !bar->IsShownBy(window))
        throw framework::NilObjectError(QStringLiteral("The window has no menu bar."));
    menu::MenuItem* item = bar->Find(name, index);
    if (!item)
        throw framework::NilObjectError(QStringLiteral("The menu item ") + name + QStringLiteral(" does not exist."));
    return *item;
}

void throwWrongItemClass(const QString& name) {
    throw framework::ProgramError(QStringLiteral("The menu item ") + name + QStringLiteral(" is of another class."), 3);
}

// ---- building -------------------------------------------------------------

template <class T>
void MenuBar1::make(const QString& parentPath, const QString& name, const QString& caption,
                    const QString* shortcut, int index) {
    // The item stays owned by this pointer until it is attached, so an error for a missing parent
    // frees it.
    auto item = std::make_unique<T>();
    item->bar_ = this;
    item->SetName(name);
    item->SetAutoEnable(true);
    if (index != menu::MenuItem::kNoIndex)
        item->SetIndex(index);
    item->SetText(caption);
    item->SetVisible(true);
    if (shortcut)
        item->SetShortcut(*shortcut);
    // A top-level item becomes a menu at once, even with no items yet, and its parent_ stays null.
    if (parentPath.isEmpty()) {
        item->ensureMenu();
        menus_.push_back(std::move(item));
        return;
    }
    // The parent is looked up by name now: the bar's menu, then its submenu.
    const QStringList path = parentPath.split(QLatin1Char('/'));
    // For "RGBmenu/RGBmode", Menu finds RGBmenu and Child then finds RGBmode in it. Parts after
    // the second are not looked at, so items can be placed at most two menus deep.
    menu::MenuItem* parent = Menu(path.front());
    if (parent && path.size() > 1)
        parent = parent->Child(path[1]);
    if (!parent)
        throw framework::NilObjectError(QStringLiteral("The menu ") + parentPath + QStringLiteral(" does not exist."));
    parent->Append(std::move(item));
}

void MenuBar1::add(const QString& parentPath, const QString& name, const QString& caption,
                   const QString& shortcut) {
    make(parentPath, name, caption, &shortcut);
}

// The caption "-" is what makes the item a separator. The name still matters, since Find can reach
// separators too.
void MenuBar1::separator(const QString& parentPath, const QString& name) {
    make(parentPath, name, QStringLiteral("-"), nullptr);
}

// Creates an ordinary item; below the top level it becomes a menu only when the first child is
// appended. It must be called before anything is added under its path.
void MenuBar1::submenu(const QString& parentPath, const QString& name, const QString& caption) {
    make(parentPath, name, caption, nullptr);
}

// With neither caption nor items, this menu is left out of the views but still counts in the bar,
// so FileMenu is Item(1), not Item(0).
void MenuBar1::Untitled0() { submenu(QString(), QStringLiteral("UntitledMenu7"), QString()); }

void MenuBar1::Untitled1() {
    const QString m = QStringLiteral("FileMenu");
    submenu(QString(), m, QStringLiteral("&File"));
    add(m, QStringLiteral("FilePageSetup"), QStringLiteral("Page Set&up..."));
    separator(m, QStringLiteral("UntitledMenu5"));
    const QString quit = QStringLiteral("Ctrl+Q");
    make<menu::QuitMenuItem>(m, QStringLiteral("FileQuit"), QStringLiteral("E&xit"), &quit);
}

// Item names are also the keys of MenuHandlers. FileOptions keeps its name although it stands in
// the Edit menu; a rename must be made wherever its handler is bound or the item is looked up.
void MenuBar1::Untitled2() {
    const QString m = QStringLiteral("EditMenu");
    submenu(QString(), m, QStringLiteral("&Edit"));
    add(m, QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"));
    separator(m, QStringLiteral("UntitledMenu4"));
    add(m, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    add(m, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    add(m, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    add(m, QStringLiteral("EditClear"), QStringLiteral("Clear"));
    separator(m, QStringLiteral("PrefMenuSeparator"));
    const QString none;
    make<menu::PrefsMenuItem>(m, QStringLiteral("FileOptions"), QStringLiteral("&Preferences..."), &none);
}

void MenuBar1::Untitled3() {
    const QString m = QStringLiteral("InstrumentMenu");
    submenu(QString(), m, QStringLiteral("&Instrument"));
    add(m, QStringLiteral("InstrumentAbout"), QStringLiteral("&Instrument info..."), QStringLiteral("Ctrl+I"));
    add(m, QStringLiteral("InstrumentLampRestore"), QStringLiteral("i1Pro / i1Pro 2 lamp restore..."));
}

// The submenus RGBmode, RGBtables and RGBgraphics are each created before their path is used, as
// make throws when the parent is not found.
void MenuBar1::Untitled4() {
    const QString m = QStringLiteral("RGBmenu");
    const QString none;
    make(QString(), m, QStringLiteral("&RGB vs RGB"), &none);
    add(m, QStringLiteral("RGBshow"), QStringLiteral("Show &window"));
    separator(m, QStringLiteral("UntitledSeparator0"));
    submenu(m, QStringLiteral("RGBmode"), QStringLiteral("&Mode"));
    const QString mode = m + QStringLiteral("/RGBmode");
    add(mode, QStringLiteral("RGBcompare"), QStringLiteral("&Compare"));
    add(mode, QStringLiteral("RGBLeft2Right"), QStringLiteral("Convert &Left to Right"));
    add(mode, QStringLiteral("RGBRight2Left"), QStringLiteral("Convert &Right to Left"));
    separator(m, QStringLiteral("UntitledSeparator5"));
    submenu(m, QStringLiteral("RGBtables"), QStringLiteral("&Table data"));
    const QString tables = m + QStringLiteral("/RGBtables");
    add(tables, QStringLiteral("RGBtablesCAT"), QStringLiteral("&CAT matrices..."));
    add(tables, QStringLiteral("RGBtablesIlluminant"), QStringLiteral("&Illuminant data..."));
    add(tables, QStringLiteral("RGBtablesRGB2XYZ"), QStringLiteral("&RGB to XYZ matrices..."));
    add(tables, QStringLiteral("RGBtablesSpace"), QStringLiteral("&Space data..."));
    submenu(m, QStringLiteral("RGBgraphics"), QStringLiteral("&Graphic data"));
    const QString data = m + QStringLiteral("/RGBgraphics");
    add(data, QStringLiteral("RGBdataNo"), QStringLiteral("&No data"));
    separator(data, QStringLiteral("UntitledSeparator3"));
    add(data, QStringLiteral("RGBdataC"), QStringLiteral("ColorChecker (&C)"));
    add(data, QStringLiteral("RGBdataD50"), QStringLiteral("ColorChecker (D&50)"));
    add(data, QStringLiteral("RGBdataD65"), QStringLiteral("ColorChecker (D&65)"));
    separator(data, QStringLiteral("UntitledSeparator7"));
    static const char* const cmyk[8] = {
        "GRACoL2006_Coated1v2",    "ISO Coated v2 (ECI)",         "ISO Coated",         "Japan Color 2001 Coated",
        "Japan Color 2003 Web Coated", "SWOP2006_Coated3v2",     "SWOP2006_Coated5v2", "U.S. Web Coated (SWOP) v2",
    };
    // All eight share one name and differ by index, so one indexed handler serves them: choosing
    // "ISO Coated" runs it with 2. Reordering the table changes which number each profile passes.
    for (int i = 0; i < 8; ++i)
        make(data, QStringLiteral("RGBdataCMYK"), QString::fromLatin1(cmyk[i]), &none, i);
    separator(data, QStringLiteral("UntitledSeparator6"));
    add(data, QStringLiteral("RGBdataPlanck"), QStringLiteral("&Planckian locus"));
    separator(m, QStringLiteral("UntitledSeparator1"));
    add(m, QStringLiteral("RGBsaveData"), QStringLiteral("&Save Data..."), QStringLiteral("Ctrl+S"));
    add(m, QStringLiteral("RGBprintGraphic"), QStringLiteral("&Print Graphic..."), QStringLiteral("Ctrl+P"));
    separator(m, QStringLiteral("UntitledSeparator2"));
    add(m, QStringLiteral("RGBcustomRGB"), QStringLiteral("&Define custom RGB..."));
}

// Modifiers are part of the match, so Ctrl+Shift+C here does not clash with Ctrl+C in the Edit
// menu. A new shortcut must differ from all others in the bar, because FindShortcut returns the
// first match in bar order.
void MenuBar1::Untitled5() {
    const QString m = QStringLiteral("ToolsMenu");
    submenu(QString(), m, QStringLiteral("&Tools"));
    add(m, QStringLiteral("ToolsRGB"), QStringLiteral("&RGB vs RGB"), QStringLiteral("Ctrl+Shift+R"));
    add(m, QStringLiteral("ToolsMunsell"), QStringLiteral("M&unsell"), QStringLiteral("Ctrl+Shift+U"));
    separator(m, QStringLiteral("UntitledSeparator8"));
    add(m, QStringLiteral("ToolsCRI"), QStringLiteral("CRI , C&QS, CRI2012, TM-30"), QStringLiteral("Ctrl+Shift+T"));
    add(m, QStringLiteral("ToolsDensity"), QStringLiteral("&Density"), QStringLiteral("Ctrl+Shift+D"));
    add(m, QStringLiteral("ToolsFC"), QStringLiteral("&DodaDavid"), QStringLiteral("Ctrl+Shift+F"));
    add(m, QStringLiteral("ToolsGraph"), QStringLiteral("&Graph"), QStringLiteral("Ctrl+Shift+G"));
    add(m, QStringLiteral("ToolsISO3664"), QStringLiteral("&ISO 3664+"), QStringLiteral("Ctrl+Shift+I"));
    add(m, QStringLiteral("ToolsMI"), QStringLiteral("&Metamerism Index"), QStringLiteral("Ctrl+Shift+M"));
    add(m, QStringLiteral("ToolsRAL"), QStringLiteral("R&AL Design"), QStringLiteral("Ctrl+Shift+A"));
    add(m, QStringLiteral("ToolsWhiteness"), QStringLiteral("&Whiteness"), QStringLiteral("Ctrl+Shift+W"));
    separator(m, QStringLiteral("UntitledSeparator"));
    add(m, QStringLiteral("ToolsOpenAll"), QStringLiteral("&Open all tool windows"), QStringLiteral("Ctrl+Shift+O"));
    add(m, QStringLiteral("ToolsCloseAll"), QStringLiteral("&Close all tool windows"), QStringLiteral("Ctrl+Shift+C"));
    separator(m, QStringLiteral("UntitledSeparator4"));
    add(m, QStringLiteral("ToolsArrangeAll"), QStringLiteral("&Arrange the windows"), QStringLiteral("Ctrl+A"));
    add(m, QStringLiteral("ToolsBringToFront"), QStringLiteral("Bring windows to &front"), QStringLiteral("Ctrl+F"));
}

void MenuBar1::Untitled6() {
    const QString m = QStringLiteral("HelpMenu");
    submenu(QString(), m, QStringLiteral("&Help"));
    add(m, QStringLiteral("HelpHelp"), QStringLiteral("Tessara &Help"), QStringLiteral("F1"));
    separator(m, QStringLiteral("UntitledMenu0"));
    const QString none;
    // The class matters beyond the menu role: WindowMenuItemAs checks it with a dynamic_cast and
    // throws if the item is of another class.
    make<menu::AppleMenuItem>(m, QStringLiteral("HelpAbout"), QStringLiteral("&About Tessara..."), &none);
}

void MenuBar1::Untitled7() { submenu(QString(), QStringLiteral("UntitledMenu1"), QString()); }

}  // namespace app
