// Every control lookup by a literal name in the sources of a folder,
// Ctl<Kind>(QStringLiteral("name")), a window's shorthand for it
// (C<Kind>("name"), ctl<Kind>(*this, "name")) or a name handed to one of the
// window's own helpers (button("Help"), one(k.canvas, "WhCanvas"), a loop
// over a list of names), finds a control of that name (and kind, where the
// lookup tells it) in one of the windows that folder builds. The lookups run only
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

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

using Maker = std::function<framework::WindowCore&()>;

// A literal lookup found in a source file. An empty kind is a lookup whose
// kind the scan cannot tell (FindControl, a helper typed by its caller): only
// the name is checked.
struct Lookup {
    QString file;
    int line = 0;
    QString kind;
    QString name;
};

QString sourceRoot() { return QDir::cleanPath(QStringLiteral(TESSARA_FIXTURES "/../..")); }

// A window's own helper that looks a control up by a name it is given:
// `framework::PushButton& btn(const char* name, int index) const`, a lambda
// `auto one = [this](auto*& into, const char* name) { ... Ctl<...>(name) }`,
// or one helper handing its name on to another.
struct Helper {
    QString name;
    int argument = 0;  // the position of the name among the arguments
    QString kind;      // empty when the helper's kind is not one control kind
    qsizetype from = 0, to = -1;  // a lambda's reach in its file; to < 0: the whole folder
    QString file;
};

// The position of the quote that ends the string or character literal
// starting at `at` (the text's end when it never ends); `at` itself for
// anything else (a digit separator, 1'000, is no literal).
qsizetype literalEnd(const QString& text, qsizetype at) {
    const QChar q = text[at];
    if (q != QLatin1Char('"') && q != QLatin1Char('\''))
        return at;
    if (q == QLatin1Char('\'') && at > 0 && text[at - 1].isLetterOrNumber())
        return at;
    qsizetype i = at + 1;
    for (; i < text.size() && text[i] != q; ++i)
        if (text[i] == QLatin1Char('\\'))
            ++i;
    return i;
}

// The position of the bracket that closes the one at `open`, or -1.
qsizetype closing(const QString& text, qsizetype open) {
    const QChar o = text[open], c = o == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('}');
    int depth = 0;
    for (qsizetype i = open; i < text.size(); i = literalEnd(text, i) + 1) {
        if (text[i] == o)
            ++depth;
        else if (text[i] == c && --depth == 0)
            return i;
    }
    return -1;
}

// The arguments of the call whose '(' is at `open`, split at its top-level commas.
QStringList arguments(const QString& text, qsizetype open) {
    const qsizetype close = closing(text, open);
    QStringList out;
    if (close < 0)
        return out;
    int depth = 0;
    qsizetype begin = open + 1;
    for (qsizetype i = open + 1; i < close; i = literalEnd(text, i) + 1) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('(') || ch == QLatin1Char('{') || ch == QLatin1Char('[')) {
            ++depth;
        } else if (ch == QLatin1Char(')') || ch == QLatin1Char('}') || ch == QLatin1Char(']')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            out << text.mid(begin, i - begin).trimmed();
            begin = i + 1;
        }
    }
    out << text.mid(begin, close - begin).trimmed();
    return out;
}

// The name a literal argument gives ("X", QStringLiteral("X"),
// QLatin1String("X")), or a null string.
QString literal(const QString& argument) {
    static const QRegularExpression form(
        QStringLiteral(R"re(^(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1)\(\s*)?"([^"]*)"\s*\)?$)re"));
    const auto m = form.match(argument);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The control kind of a template argument, or empty when it is no plain kind.
QString plainKind(const QString& argument) {
    static const QRegularExpression plain(QStringLiteral(R"re(^\s*(?:framework::)?(\w+)\s*$)re"));
    const auto m = plain.match(argument);
    return m.hasMatch() && m.captured(1) != QLatin1String("T") ? m.captured(1) : QString();
}

struct Source {
    QString path;
    QString text;
};

int lineOf(const QString& text, qsizetype at) { return static_cast<int>(text.left(at).count(QLatin1Char('\n'))) + 1; }

// Whether `body` hands `param` to a lookup: Ctl<K>(param...), FindControl,
// SetIndices, or a helper found before. The kind of the lookup goes to `kind`.
bool looksUp(const QString& body, const QString& param, const std::vector<Helper>& helpers, QString& kind) {
    const QString p = QRegularExpression::escape(param);
    const QString wrapped =
        QStringLiteral(R"re(\(\s*(?:QLatin1String\(|QString::fromLatin1\(|QString\()?\s*)re") + p + QStringLiteral(R"re(\b)re");
    const QRegularExpression ctl(QStringLiteral(R"re(\bCtl\s*<(.*?)>\s*)re") + wrapped);
    if (const auto m = ctl.match(body); m.hasMatch()) {
        kind = plainKind(m.captured(1));
        return true;
    }
    if (QRegularExpression(QStringLiteral(R"re(\b(?:FindControl|SetIndices)\s*)re") + wrapped).match(body).hasMatch()) {
        kind.clear();
        return true;
    }
    for (const Helper& h : helpers) {
        const QRegularExpression call(QStringLiteral(R"re(\b)re") + QRegularExpression::escape(h.name) +
                                      QStringLiteral(R"re(\s*\()re"));
        for (auto it = call.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            const QStringList args = arguments(body, m.capturedEnd() - 1);
            if (h.argument < args.size() &&
                QRegularExpression(QStringLiteral(R"re(^(?:QLatin1String\(|QString\()?\s*)re") + p +
                                   QStringLiteral(R"re(\s*\)?$)re"))
                    .match(args[h.argument])
                    .hasMatch()) {
                kind = h.kind;
                return true;
            }
        }
    }
    return false;
}

// The helpers the sources define, each with the argument that carries the
// name; found again until no new one turns up, so that a helper handing its
// name to another counts too.
std::vector<Helper> helpersIn(const std::vector<Source>& sources) {
    static const QRegularExpression definition(QStringLiteral(
        R"re((?:\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*(\()|(?:[\w:>*&]\s+|[*&])(?:\w+::)?(\w+)\s*(\())[^()]*(?:\([^()]*\)[^()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[^{;]*)?\{)re"));
    static const QRegularExpression stringParam(
        QStringLiteral(R"re((?:char\s*\*|QString\s*&|QLatin1String|QStringView)\s*(\w+)\s*(?:=.*)?$)re"));
    static const QStringList keywords{"if", "for", "while", "switch", "catch", "return"};
    std::vector<Helper> helpers;
    for (size_t found = 0, pass = 0; pass < 4; ++pass) {
        for (const Source& src : sources) {
            const QString& text = src.text;
            for (auto it = definition.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                const bool lambda = !m.captured(1).isEmpty();
                const QString name = lambda ? m.captured(1) : m.captured(3);
                if (keywords.contains(name))
                    continue;
                const qsizetype open = lambda ? m.capturedStart(2) : m.capturedStart(4);
                const qsizetype bodyOpen = m.capturedEnd() - 1;
                const qsizetype bodyClose = closing(text, bodyOpen);
                if (bodyClose < 0)
                    continue;
                const QString body = text.mid(bodyOpen, bodyClose - bodyOpen + 1);
                const QStringList params = arguments(text, open);
                for (int i = 0; i < params.size(); ++i) {
                    const auto pm = stringParam.match(params[i]);
                    QString kind;
                    if (!pm.hasMatch() || !looksUp(body, pm.captured(1), helpers, kind))
                        continue;
                    const bool known = std::any_of(helpers.begin(), helpers.end(), [&](const Helper& h) {
                        return h.name == name && h.file == src.path && h.argument == i;
                    });
                    if (known)
                        continue;
                    Helper h{name, i, kind, 0, -1, src.path};
                    if (lambda) {
                        // A lambda reaches to the end of the block that holds it.
                        int depth = 0;
                        qsizetype end = bodyClose;
                        for (; end < text.size(); ++end) {
                            if (text[end] == QLatin1Char('{'))
                                ++depth;
                            else if (text[end] == QLatin1Char('}') && --depth < 0)
                                break;
                        }
                        h.from = bodyClose;
                        h.to = end;
                    }
                    helpers.push_back(h);
                }
            }
        }
        if (helpers.size() == found)
            break;
        found = helpers.size();
    }
    return helpers;
}

// The literal lookups in the .h and .cpp files below `folder`: the direct
// ones, Ctl<Kind>(QStringLiteral("name")) or a window's shorthand for it
// (C<Kind>("name"), ctl<Kind>(*this, "name")), and every literal handed to
// one of the folder's own helpers, or to a lookup or helper from a loop over
// a list of literal names.
std::vector<Lookup> lookupsIn(const QString& folder) {
    static const QRegularExpression lookup(
        QStringLiteral(R"re(\b(?:Ctl|C|ctl)<\s*(?:framework::)?(\w+)\s*>\s*\(\s*(?:\*this,\s*)?(?:QStringLiteral\()?"([^"]+)")re"));
    static const QRegularExpression held(
        QStringLiteral(R"re((?:framework::)?(\w+)\s*&\s*\w+\([^)]*\)\s*const\s*\{[^}]*?\bHeldOr\s*\(\s*\*this,\s*[\w.]+,\s*QStringLiteral\("([^"]+)"\))re"));
    static const QRegularExpression loop(
        QStringLiteral(R"re(\bfor\s*\(\s*const\s+char\s*\*\s*(\w+)\s*:\s*\{([^{}]*)\}\s*\))re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"]*)")re"));
    std::vector<Source> sources;
    QDirIterator it(QDir(sourceRoot()).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            sources.push_back({QDir(sourceRoot()).relativeFilePath(path), QString::fromUtf8(f.readAll())});
    }
    const std::vector<Helper> helpers = helpersIn(sources);
    std::vector<Lookup> found;
    for (const Source& src : sources) {
        const QString& text = src.text;
        for (const QRegularExpression* direct : {&lookup, &held})
            for (auto m = direct->globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                found.push_back({src.path, lineOf(text, hit.capturedStart(2)), hit.captured(1), hit.captured(2)});
            }
        for (const Helper& h : helpers) {
            if (h.to >= 0 && h.file != src.path)
                continue;
            const QRegularExpression call(QStringLiteral(R"re((?<![\w.>:])\b)re") + QRegularExpression::escape(h.name) +
                                          QStringLiteral(R"re(\s*\()re"));
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                if (h.to >= 0 && (hit.capturedStart() < h.from || hit.capturedStart() > h.to))
                    continue;
                const QStringList args = arguments(text, hit.capturedEnd() - 1);
                if (h.argument >= args.size())
                    continue;
                const QString name = literal(args[h.argument]);
                if (!name.isNull())
                    found.push_back({src.path, lineOf(text, hit.capturedStart()), h.kind, name});
            }
        }
        // for (const char* n : {"A", "B"}) <statement handing n to a lookup>
        for (auto m = loop.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            qsizetype bodyEnd = hit.capturedEnd();
            while (bodyEnd < text.size() && text[bodyEnd].isSpace())
                ++bodyEnd;
            const QString body = bodyEnd < text.size() && text[bodyEnd] == QLatin1Char('{')
                                     ? text.mid(bodyEnd, closing(text, bodyEnd) - bodyEnd + 1)
                                     : text.mid(bodyEnd, text.indexOf(QLatin1Char(';'), bodyEnd) - bodyEnd + 1);
            std::vector<Helper> reachable;
            for (const Helper& h : helpers)
                if (h.to < 0 || (h.file == src.path && hit.capturedStart() >= h.from && hit.capturedStart() <= h.to))
                    reachable.push_back(h);
            QString kind;
            if (!looksUp(body, hit.captured(1), reachable, kind))
                continue;
            for (auto q = quoted.globalMatch(hit.captured(2)); q.hasNext();) {
                const auto name = q.next();
                found.push_back({src.path, lineOf(text, hit.capturedStart(2) + name.capturedStart()), kind,
                                 name.captured(1)});
            }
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
            EXPECT_TRUE(known || l.kind.isEmpty()) << l.file << ":" << l.line << ": the kind " << l.kind << " is not known here";
            EXPECT_TRUE(first != last) << l.file << ":" << l.line << ": no window of " << folder
                                       << " has a control " << l.name;
            EXPECT_TRUE(first == last || matched || l.kind.isEmpty())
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
