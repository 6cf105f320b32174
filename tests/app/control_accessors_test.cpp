// Every control lookup by a literal name in the sources of a folder,
// Ctl<Kind>(QStringLiteral("name")) or a window's shorthand for it
// (C<Kind>("name"), ctl<Kind>(*this, "name")), finds a control of that name
// and kind in one of the windows that folder builds. The lookups run only
// when their code runs, so a misspelt name or a wrong kind would otherwise
// wait for the user's road to that code; here it fails as soon as the
// windows are built.

#include "shell_fixture.h"

#include "app/about_box.h"
#include "dialogs/cat_data.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"
#include "framework/list_box.h"
#include "framework/notes_area.h"
#include "framework/page_panel.h"
#include "framework/styled_text_area.h"
#include "framework/tab_panel.h"
#include "instruments/info/instrument_info.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/custom_space/space_define.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"
#include "tools/rgb_vs_rgb/deck_select.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <optional>

namespace {

using Maker = std::function<framework::WindowCore&()>;

// A literal lookup found in a source file.
struct Lookup {
    QString file;
    int line = 0;
    QString kind;
    QString name;
};

QString sourceRoot() { return QDir::cleanPath(QStringLiteral(TESSARA_FIXTURES "/../..")); }

// The literal lookups in the .h and .cpp files below `folder`.
std::vector<Lookup> lookupsIn(const QString& folder) {
    static const QRegularExpression lookup(
        QStringLiteral(R"re(\b(?:Ctl|C|ctl)<\s*(?:framework::)?(\w+)\s*>\s*\(\s*(?:\*this,\s*)?(?:QStringLiteral\()?"([^"]+)")re"));
    std::vector<Lookup> found;
    QDirIterator it(QDir(sourceRoot()).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = lookup.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            found.push_back({QDir(sourceRoot()).relativeFilePath(path),
                             static_cast<int>(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1,
                             hit.captured(1), hit.captured(2)});
        }
    }
    return found;
}

template <class T>
bool is(const framework::ControlBase* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// Whether a control is of the kind a lookup names; nullopt for a kind this
// test does not know.
std::optional<bool> ofKind(const framework::ControlBase* c, const QString& kind) {
    using namespace framework;
    static const std::map<QString, bool (*)(const ControlBase*)> kinds{
        {"Label", is<Label>},         {"PushButton", is<PushButton>},   {"TextField", is<TextField>},
        {"Canvas", is<Canvas>},       {"GroupBox", is<GroupBox>},       {"PopupMenu", is<PopupMenu>},
        {"RadioButton", is<RadioButton>}, {"Oval", is<Oval>},           {"CheckBox", is<CheckBox>},
        {"Line", is<Line>},           {"BevelButton", is<BevelButton>}, {"ScrollBar", is<ScrollBar>},
        {"RectangleShape", is<RectangleShape>}, {"Separator", is<Separator>}, {"ListBox", is<ListBox>},
        {"TabPanel", is<TabPanel>},   {"PagePanel", is<PagePanel>},     {"StyledTextArea", is<StyledTextArea>},
        {"UpDownArrows", is<UpDownArrows>}, {"NotesArea", is<NotesArea>},
    };
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        return std::nullopt;
    return it->second(c);
}

}  // namespace

TEST_F(ShellTest, EveryLiteralControlLookupNamesAControlOfItsKind) {
    using framework::Create;
    using framework::Instance;
    cri_test::ReportRows rows;
    const std::vector<std::pair<QString, std::vector<Maker>>> folders{
        {"app",
         {[]() -> framework::WindowCore& { return top(); },
          []() -> framework::WindowCore& { return app::About::Instance(); }}},
        {"dialogs",
         {[]() -> framework::WindowCore& { return Instance<dialogs::Options>(framework::Creation::Hidden); },
          []() -> framework::WindowCore& { return Instance<IlluminantData>(); },
          []() -> framework::WindowCore& { return Instance<RGB2XYZdata>(); },
          []() -> framework::WindowCore& { return Instance<SpaceData>(); },
          []() -> framework::WindowCore& { return Instance<CATdata>(); },
          // The illuminant dialog serves the custom RGB space dialog, which is open.
          []() -> framework::WindowCore& {
              Instance<tools::SpaceDefine>(framework::Creation::Hidden);
              return Instance<CustomIlluminant>();
          }}},
        {"instruments",
         {[]() -> framework::WindowCore& { return Instance<instruments::WhitePointLocation>(); },
          []() -> framework::WindowCore& { return Instance<instruments::WhiteCalPatch>(); },
          []() -> framework::WindowCore& { return Instance<instruments::info::InstrumentInfo>(); }}},
        {"tools/cri",
         {[]() -> framework::WindowCore& { return tool("CRI"); },
          []() -> framework::WindowCore& { return *Create<tools::CRIexport>(); },
          [&rows]() -> framework::WindowCore& { return tools::CRI_TM3018reports::Get(rows); },
          []() -> framework::WindowCore& { return *Create<tools::CRI_TuneSet>(); }}},
        {"tools/custom_space",
         {[]() -> framework::WindowCore& { return Instance<tools::SpaceDefine>(framework::Creation::Hidden); }}},
        {"tools/density", {[]() -> framework::WindowCore& { return tool("Density"); }}},
        {"tools/dodadavid", {[]() -> framework::WindowCore& { return tool("FC"); }}},
        {"tools/graph", {[]() -> framework::WindowCore& { return tool("Graph"); }}},
        {"tools/iso3664",
         {[]() -> framework::WindowCore& { return tool("ISO3664"); },
          []() -> framework::WindowCore& { return *Create<tools::ISO_Targets>(); },
          []() -> framework::WindowCore& { return *Create<tools::ISO_TuneSet>(); },
          []() -> framework::WindowCore& { return *Create<tools::ISO_FormMonitor>(); },
          []() -> framework::WindowCore& { return *Create<tools::ISO_FormPrint>(); },
          []() -> framework::WindowCore& { return Instance<tools::TakeFive>(); }}},
        {"tools/metamerism",
         {[]() -> framework::WindowCore& { return tool("MI"); },
          []() -> framework::WindowCore& { return *Create<tools::MIimport>(Instance<tools::MI>()); }}},
        {"tools/munsell", {[]() -> framework::WindowCore& { return tool("Munsell"); }}},
        {"tools/ral", {[]() -> framework::WindowCore& { return tool("RAL"); }}},
        {"tools/rgb_vs_rgb",
         {[]() -> framework::WindowCore& { return tool("Window1"); },
          []() -> framework::WindowCore& { return *Create<tools::DeckSelect>(); }}},
        {"tools/whiteness", {[]() -> framework::WindowCore& { return tool("Whiteness"); }}},
    };
    for (const auto& [folder, makers] : folders) {
        // The controls of every window the folder builds, by name.
        std::multimap<QString, const framework::ControlBase*> controls;
        std::vector<std::pair<QPointer<QWidget>, framework::WindowCore*>> made;
        for (const Maker& make : makers) {
            framework::WindowCore& w = make();
            for (const framework::ControlBase* c : w.Controls())
                controls.emplace(c->Name(), c);
            made.emplace_back(w.Self(), &w);
        }
        const std::vector<Lookup> lookups = lookupsIn(folder);
        EXPECT_FALSE(lookups.empty()) << folder;
        for (const Lookup& l : lookups) {
            const auto [first, last] = controls.equal_range(l.name);
            bool known = true, matched = false;
            for (auto it = first; it != last; ++it) {
                const std::optional<bool> kind = ofKind(it->second, l.kind);
                known = kind.has_value();
                matched = matched || kind.value_or(false);
            }
            EXPECT_TRUE(known) << l.file << ":" << l.line << ": the kind " << l.kind << " is not known here";
            EXPECT_TRUE(first != last) << l.file << ":" << l.line << ": no window of " << folder
                                       << " has a control " << l.name;
            EXPECT_TRUE(first == last || matched)
                << l.file << ":" << l.line << ": the control " << l.name << " is no " << l.kind;
        }
        // The dialogs close before the next folder's windows are made; the
        // main window and the tool windows stay.
        for (const auto& [alive, w] : made)
            if (alive && w->ClassName() != QLatin1String("TopWindow") && !shell::RowOfClass(w->ClassName()))
                w->Close();
        QApplication::processEvents();
    }
}
