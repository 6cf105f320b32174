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

#include "framework/list_box.h"
#include "framework/notes_area.h"
#include "framework/page_panel.h"
#include "framework/styled_text_area.h"
#include "framework/tab_panel.h"
#include "tests/support/program_dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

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
    QString param;                        // the parameter that carries the name
    qsizetype bodyFrom = 0, bodyTo = -1;  // the helper's body in its file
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
                        return h.name == name && h.file == src.path && h.argument == i && h.bodyFrom == bodyOpen;
                    });
                    if (known)
                        continue;
                    Helper h{name, i, kind, 0, -1, src.path, pm.captured(1), bodyOpen, bodyClose};
                    if (lambda) {
                        // A lambda reaches to the end of the block that holds it.
                        int depth = 0;
                        qsizetype end = bodyClose + 1;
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

// The .h and .cpp files below `folder`.
std::vector<Source> sourcesIn(const QString& folder) {
    std::vector<Source> sources;
    QDirIterator it(QDir(sourceRoot()).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            sources.push_back({QDir(sourceRoot()).relativeFilePath(path), QString::fromUtf8(f.readAll())});
    }
    return sources;
}

// What a scan of sources finds: the literal lookups, and the lookups whose
// name the scan cannot follow to a literal (`name` holds the expression).
struct Scan {
    std::vector<Lookup> lookups;
    std::vector<Lookup> unfollowed;
};

// A declared parameter ("const char* name", "const QString& name"), not an
// argument: a helper's own definition.
bool isDeclaration(const QString& argument) {
    static const QRegularExpression declaration(
        QStringLiteral(R"re(^(?:const\s+)?[\w:]+(?:<.*>)?(?:\s*[*&]+\s*|\s+)\w+(?:\s*=.*)?$)re"));
    return declaration.match(argument).hasMatch();
}

// The identifier an argument hands on (name, QLatin1String(name),
// QString::fromLatin1(name), QString(name)), or a null string.
QString handedOn(const QString& argument) {
    static const QRegularExpression form(QStringLiteral(
        R"re(^(?:(?:QLatin1String|QString::fromLatin1|QString|QStringView)\(\s*)?(\w+)\s*\)?$)re"));
    const auto m = form.match(argument);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Every road by which the sources look a control up by name: the window's
// Ctl<Kind>(name, ...) and its shorthands C<Kind>(name) and
// ctl<Kind>(*this, name), FindControl(name), SetIndices(name),
// HeldOr(*this, held, name, ...), and every helper found. `visit` gets the
// file, the position of the call, the name's argument and the lookup's kind.
void forEachRoad(const Source& src, const std::vector<Helper>& helpers,
                 const std::function<void(qsizetype, const QString&, const QString&)>& visit) {
    const QString& text = src.text;
    static const QRegularExpression templated(QStringLiteral(R"re((?<![\w.>:])\b(?:Ctl|C|ctl)\s*<)re"));
    static const QRegularExpression templatedMember(QStringLiteral(R"re((?:\.|->)\s*(?:Ctl)\s*<)re"));
    for (const QRegularExpression* re : {&templated, &templatedMember})
        for (auto m = re->globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            // The template's arguments, to the '>' that closes them.
            int depth = 0;
            qsizetype i = hit.capturedEnd() - 1;
            for (; i < text.size(); ++i) {
                if (text[i] == QLatin1Char('<'))
                    ++depth;
                else if (text[i] == QLatin1Char('>') && --depth == 0)
                    break;
                else if (text[i] == QLatin1Char(';') || text[i] == QLatin1Char('{'))
                    break;
            }
            if (i >= text.size() || text[i] != QLatin1Char('>'))
                continue;
            const QString kind = plainKind(text.mid(hit.capturedEnd(), i - hit.capturedEnd()));
            qsizetype open = i + 1;
            while (open < text.size() && text[open].isSpace())
                ++open;
            if (open >= text.size() || text[open] != QLatin1Char('('))
                continue;
            QStringList args = arguments(text, open);
            if (!args.isEmpty() && args.front() == QLatin1String("*this"))
                args.removeFirst();
            if (!args.isEmpty() && !args.front().isEmpty())
                visit(hit.capturedStart(), args.front(), kind);
        }
    static const QRegularExpression plain(
        QStringLiteral(R"re(\b(FindControl|SetIndices|HeldOr)\s*\()re"));
    for (auto m = plain.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        const QStringList args = arguments(text, hit.capturedEnd() - 1);
        const int at = hit.captured(1) == QLatin1String("HeldOr") ? 2 : 0;
        if (at < args.size())
            visit(hit.capturedStart(), args[at], QString());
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
            if (h.argument < args.size())
                visit(hit.capturedStart(), args[h.argument], h.kind);
        }
    }
}

// Names that come from a table rather than a literal at the lookup (file,
// the name's expression), each with what checks it.
const std::vector<std::pair<QString, QString>>& madeNames() {
    static const std::vector<std::pair<QString, QString>> made{
        // The parent named by a row of the Preferences form: the form's own
        // rows, which the builder finds before the row is made.
        {"dialogs/preferences/options_form.cpp", "row.parent"},
        // The tool table's tune button (tests/shell/tool_window_test.cpp).
        {"shell/tool_window.cpp", "row_->tuneButton"},
        // The CRI panels' member tables, laid out at every opening of the
        // CRI window: a wrong name fails the window's tests.
        {"tools/cri/cri_layout.cpp", "m.name"},
        {"tools/cri/cri_layout.cpp", "QLatin1String(m.name)"},
        // A report form's field: the name of the row the same table made.
        {"tools/iso3664/iso_report_forms.cpp", "QLatin1String(spec_.fields.at(static_cast<size_t>(i)).field)"},
    };
    return made;
}

// The literal lookups in the .h and .cpp files below `folder`: the direct
// ones, Ctl<Kind>(QStringLiteral("name")) or a window's shorthand for it
// (C<Kind>("name"), ctl<Kind>(*this, "name")), and every literal handed to
// one of the folder's own helpers, or to a lookup or helper from a loop over
// a list of literal names.
Scan scan(const std::vector<Source>& sources) {
    static const QRegularExpression lookup(
        QStringLiteral(R"re(\b(?:Ctl|C|ctl)<\s*(?:framework::)?(\w+)\s*>\s*\(\s*(?:\*this,\s*)?(?:QStringLiteral\()?"([^"]+)")re"));
    static const QRegularExpression held(
        QStringLiteral(R"re((?:framework::)?(\w+)\s*&\s*\w+\([^)]*\)\s*const\s*\{[^}]*?\bHeldOr\s*\(\s*\*this,\s*[\w.]+,\s*QStringLiteral\("([^"]+)"\))re"));
    static const QRegularExpression loop(
        QStringLiteral(R"re(\bfor\s*\(\s*const\s+char\s*\*\s*(\w+)\s*:\s*\{([^{}]*)\}\s*\))re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"]*)")re"));
    const std::vector<Helper> helpers = helpersIn(sources);
    Scan out;
    std::vector<Lookup>& found = out.lookups;
    for (const Source& src : sources) {
        const QString& text = src.text;
        for (const QRegularExpression* direct : {&lookup, &held})
            for (auto m = direct->globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                found.push_back({src.path, lineOf(text, hit.capturedStart(2)), hit.captured(1), hit.captured(2)});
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
        // Every road: a literal name is a lookup to check; any other name is
        // a helper's parameter or a loop's name, followed above, or made
        // where the scan cannot follow it.
        std::vector<std::tuple<QString, qsizetype, qsizetype>> loops;  // name, from, to
        for (auto m = loop.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            qsizetype bodyEnd = hit.capturedEnd();
            while (bodyEnd < text.size() && text[bodyEnd].isSpace())
                ++bodyEnd;
            const qsizetype end = bodyEnd < text.size() && text[bodyEnd] == QLatin1Char('{') ? closing(text, bodyEnd)
                                                                                               : text.indexOf(QLatin1Char(';'), bodyEnd);
            loops.emplace_back(hit.captured(1), hit.capturedStart(), end);
        }
        forEachRoad(src, helpers, [&](qsizetype at, const QString& argument, const QString& kind) {
            // A helper's own definition, or a call of another function of
            // the same name that takes a lambda there.
            if (isDeclaration(argument) || argument.startsWith(QLatin1Char('[')))
                return;
            const QString name = literal(argument);
            if (!name.isNull()) {
                const int line = lineOf(text, at);
                const bool seen = std::any_of(found.begin(), found.end(), [&](const Lookup& l) {
                    return l.file == src.path && l.line == line && l.name == name;
                });
                if (!seen)
                    found.push_back({src.path, line, kind, name});
                return;
            }
            const QString id = handedOn(argument);
            const bool parameter = !id.isEmpty() && std::any_of(helpers.begin(), helpers.end(), [&](const Helper& h) {
                return h.file == src.path && h.param == id && at >= h.bodyFrom && at <= h.bodyTo;
            });
            const bool looped = !id.isEmpty() && std::any_of(loops.begin(), loops.end(), [&](const auto& l) {
                return std::get<0>(l) == id && at >= std::get<1>(l) && at <= std::get<2>(l);
            });
            const bool made = std::any_of(madeNames().begin(), madeNames().end(), [&](const auto& m) {
                return m.first == src.path && m.second == argument;
            });
            if (!parameter && !looped && !made)
                out.unfollowed.push_back({src.path, lineOf(text, at), kind, argument});
        });
    }
    return out;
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

using Controls = std::multimap<QString, const framework::ControlBase*>;

// What is wrong with each lookup against the controls of a folder's windows:
// no control of the name, or none of the kind the lookup names.
QStringList problemsOf(const std::vector<Lookup>& lookups, const Controls& controls, const QString& folder) {
    QStringList problems;
    for (const Lookup& l : lookups) {
        const QString at = l.file + QLatin1Char(':') + QString::number(l.line) + QStringLiteral(": ");
        const auto [first, last] = controls.equal_range(l.name);
        bool known = true, matched = false;
        for (auto it = first; it != last; ++it) {
            const std::optional<bool> kind = ofKind(it->second, l.kind);
            known = kind.has_value();
            matched = matched || kind.value_or(false);
        }
        if (!known && !l.kind.isEmpty())
            problems << at + QStringLiteral("the kind ") + l.kind + QStringLiteral(" is not known here");
        if (first == last)
            problems << at + QStringLiteral("no window of ") + folder + QStringLiteral(" has a control ") + l.name;
        else if (!matched && !l.kind.isEmpty())
            problems << at + QStringLiteral("the control ") + l.name + QStringLiteral(" is no ") + l.kind;
    }
    return problems;
}

}  // namespace

TEST_F(ShellTest, EveryLiteralControlLookupNamesAControlOfItsKind) {
    // The windows each folder builds: its tool window or the main window,
    // and the program's dialogs of that folder.
    std::vector<std::pair<QString, std::vector<Maker>>> folders{
        {"app", {[]() -> framework::WindowCore& { return top(); }}},
        {"dialogs", {}},
        {"instruments", {}},
        {"shell", {}},
        {"tools/cri", {[]() -> framework::WindowCore& { return tool("CRI"); }}},
        {"tools/custom_space", {}},
        {"tools/density", {[]() -> framework::WindowCore& { return tool("Density"); }}},
        {"tools/dodadavid", {[]() -> framework::WindowCore& { return tool("FC"); }}},
        {"tools/graph", {[]() -> framework::WindowCore& { return tool("Graph"); }}},
        {"tools/iso3664", {[]() -> framework::WindowCore& { return tool("ISO3664"); }}},
        {"tools/metamerism", {[]() -> framework::WindowCore& { return tool("MI"); }}},
        {"tools/munsell", {[]() -> framework::WindowCore& { return tool("Munsell"); }}},
        {"tools/ral", {[]() -> framework::WindowCore& { return tool("RAL"); }}},
        {"tools/rgb_vs_rgb", {[]() -> framework::WindowCore& { return tool("Window1"); }}},
        {"tools/whiteness", {[]() -> framework::WindowCore& { return tool("Whiteness"); }}},
    };
    for (const test_support::ProgramDialog& d : test_support::ProgramDialogs()) {
        if (!d.walkedBy(test_support::DialogWalk::Names))
            continue;
        const auto folder = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == d.folder; });
        ASSERT_NE(folder, folders.end()) << d.name << " is built in a folder the check does not read: " << d.folder;
        folder->second.push_back([&d]() -> framework::WindowCore& { return d.open(framework::Creation::Hidden); });
    }
    for (const auto& [folder, makers] : folders) {
        // The controls of every window the folder builds, by name.
        Controls controls;
        std::vector<std::pair<QPointer<QWidget>, framework::WindowCore*>> made;
        for (const Maker& make : makers) {
            framework::WindowCore& w = make();
            for (const framework::ControlBase* c : w.Controls())
                controls.emplace(c->Name(), c);
            made.emplace_back(w.Self(), &w);
        }
        const Scan found = scan(sourcesIn(folder));
        const std::vector<Lookup>& lookups = found.lookups;
        EXPECT_FALSE(lookups.empty()) << folder;
        // A name the scan cannot follow to a literal would pass unchecked.
        for (const Lookup& l : found.unfollowed)
            ADD_FAILURE() << l.file << ":" << l.line << ": the control name " << l.name
                          << " is looked up by a road the check does not follow";
        for (const QString& problem : problemsOf(lookups, controls, folder))
            ADD_FAILURE() << problem;
        // The dialogs close before the next folder's windows are made; the
        // main window and the tool windows stay.
        for (const auto& [alive, w] : made)
            if (alive && w->ClassName() != QLatin1String("TopWindow") && !shell::RowOfClass(w->ClassName()))
                w->Close();
        QApplication::processEvents();
    }
}

// The check itself: a name misspelt on any road is reported. Whiteness's own
// sources with a misspelling planted in its `one` and `set` helpers, then one
// small source for each other road, each checked against the Whiteness
// window's controls; a name handed on by a road the scan cannot follow is
// reported too.
TEST_F(ShellTest, TheNameCheckReportsAMisspeltNameOnEveryRoad) {
    Controls controls;
    for (const framework::ControlBase* c : tool("Whiteness").Controls())
        controls.emplace(c->Name(), c);
    const auto reported = [&](const std::vector<Source>& sources, const QString& name) {
        const Scan found = scan(sources);
        return problemsOf(found.lookups, controls, QStringLiteral("tools/whiteness")).filter(name).size();
    };

    std::vector<Source> whiteness = sourcesIn(QStringLiteral("tools/whiteness"));
    ASSERT_EQ(reported(whiteness, QStringLiteral("WhCanvs")), 0);
    bool planted = false;
    for (Source& src : whiteness)
        if (src.path.endsWith(QLatin1String("whiteness_window.cpp"))) {
            planted = src.text.contains(QLatin1String("one(k.canvas, \"WhCanvas\")")) &&
                      src.text.contains(QLatin1String("set(k.text, \"WhText\")"));
            src.text.replace(QLatin1String("one(k.canvas, \"WhCanvas\")"), QLatin1String("one(k.canvas, \"WhCanvs\")"));
            src.text.replace(QLatin1String("set(k.text, \"WhText\")"), QLatin1String("set(k.text, \"WhTxt\")"));
        }
    ASSERT_TRUE(planted) << "the window keeps its controls through one and set";
    EXPECT_EQ(reported(whiteness, QStringLiteral("WhCanvs")), 1);
    EXPECT_EQ(reported(whiteness, QStringLiteral("WhTxt")), 1);

    // Each road with the misspelt name "WhCanvs".
    const char* roads[] = {
        "void f() { Ctl<framework::Canvas>(QStringLiteral(\"WhCanvs\")); }",
        "void f() { Ctl<framework::Canvas>(QLatin1String(\"WhCanvs\")); }",
        "void f() { window.Ctl<framework::Canvas>(QStringLiteral(\"WhCanvs\")).Refresh(); }",
        "void f() { C<Canvas>(\"WhCanvs\"); }",
        "void f() { ctl<framework::Canvas>(*this, \"WhCanvs\"); }",
        "void f() { FindControl(QStringLiteral(\"WhCanvs\")); }",
        "framework::Canvas& WhCanvas() const { return framework::HeldOr(*this, kept_.canvas, QStringLiteral(\"WhCanvs\")); }",
        "void f() {\n    auto one = [this](auto*& into, const char* name) { into = &Ctl<framework::Canvas>(name); };\n"
        "    one(k.canvas, \"WhCanvs\");\n}",
        "void f() {\n    auto set = [this](auto& into, const char* name) {\n        for (size_t i = 0; i < into.size(); ++i)\n"
        "            into[i] = &Ctl<T>(QString::fromLatin1(name), static_cast<int>(i));\n    };\n"
        "    set(k.text, \"WhCanvs\");\n}",
        "framework::Canvas& pick(const QString& name) const { return Ctl<framework::Canvas>(name); }\n"
        "framework::Canvas& outer(const char* name) const { return pick(QLatin1String(name)); }\n"
        "void f() { outer(\"WhCanvs\"); }",
        "void f() {\n    for (const char* n : {\"WhCanvas\", \"WhCanvs\"})\n        FindControl(QLatin1String(n));\n}",
    };
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        EXPECT_EQ(reported({{QStringLiteral("tools/whiteness/road.cpp"), QString::fromLatin1(road)}},
                           QStringLiteral("WhCanvs")),
                  1);
    }

    // A name the scan cannot follow back to a literal.
    for (const char* road : {"void f() { Ctl<framework::Label>(names[i]); }",
                             "void f(const QString& name) { FindControl(prefix + name); }",
                             "void f() { auto one = [this](const char* n) { return &Ctl<Label>(n); };\n"
                             "    const char* x = g();\n    one(x);\n}"}) {
        SCOPED_TRACE(road);
        const Scan found = scan({{QStringLiteral("tools/whiteness/road.cpp"), QString::fromLatin1(road)}});
        EXPECT_EQ(found.unfollowed.size(), 1u);
    }
}
