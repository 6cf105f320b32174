// The Color page: the screens' profiles listed and kept current, and the
// open colour-managed tools told once when a screen's profile changes.

#include "options_fixture.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QTextDocument>

#include <lcms2.h>

using namespace options_test;
using Kind = colour::MonitorProfileSource::Kind;

namespace {

// An sRGB profile file whose description is `description`.
QByteArray ProfileBytes(const char* description) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", description);
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    return bytes;
}

class OptionsWatchTest : public OptionsTest {
protected:
    QString file(const char* name, const char* description) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(ProfileBytes(description));
        return path;
    }
    QStringList rows(dialogs::Options& w) {
        QStringList out;
        for (int r = 0; r < w.ProfileListBox().RowCount(); ++r)
            out << w.ProfileListBox().Cell(r, 0) + "|" + w.ProfileListBox().Cell(r, 1) + "|" +
                       w.ProfileListBox().Cell(r, 2);
        return out;
    }
};

}  // namespace

TEST_F(OptionsWatchTest, TheListShowsEveryScreen) {
    const QString a = file("a.icc", "Monitor A");
    profiles.screens = {{Kind::File, a, {}, 0}};
    profiles.window = {Kind::File, a, {}, 0};
    dialogs::Options& w = open();
    // The window opens with the watch's first look taken.
    EXPECT_EQ(w.ProfileListLabel().Text(), "Display profile");
    EXPECT_EQ(rows(w), QStringList({"1|Monitor A|" + a}));
    EXPECT_EQ(w.ProfileTextArea().Text(), "Monitor A");

    // A tick with nothing new writes nothing, the first one too: no row,
    // cell or text is set again, so the open window does not repaint five
    // times a second.
    int writes = 0;
    const auto count = [&writes] { ++writes; };
    QAbstractItemModel* model = w.ProfileListBox().model();
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(w.ProfileTextArea().document(), &QTextDocument::contentsChanged, count);
    for (int i = 0; i < 3; ++i)
        w.ProfileCheckTimer().Fire();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(rows(w), QStringList({"1|Monitor A|" + a}));

    profiles.screens.push_back({Kind::None, {}, {}, 0});
    w.ProfileCheckTimer().Fire();
    EXPECT_EQ(w.ProfileListLabel().Text(), "Display profiles");
    EXPECT_EQ(rows(w), QStringList({"1|Monitor A|" + a, "2|(profile not found; sRGB assumed)|N.A."}));
}

TEST_F(OptionsWatchTest, ToolsAreToldWhenAScreensProfileChanges) {
    const QString a = file("a.icc", "Monitor A");
    const QString b = file("b.icc", "Monitor B");
    const QByteArray atomOne = ProfileBytes("Screen one"), atomTwo = ProfileBytes("Screen two");
    profiles.screens = {{Kind::File, a, {}, 0}, {Kind::Bytes, "_ICC_PROFILE_1", atomOne, 0}};
    tool<kWindow1>();
    tool<kGraph>();
    hooks();
    dialogs::Options& w = open();
    EXPECT_EQ(hooks(), QStringList({"Graph profiles", "Window1 profiles"})) << "the first look, at the opening";
    w.ProfileCheckTimer().Fire();
    EXPECT_TRUE(hooks().isEmpty()) << "the first tick finds what the opening saw";
    const struct {
        const char* what;
        std::function<void()> change;
        bool told;
    } cases[] = {
        {"nothing", [] {}, false},
        {"another file", [&] { profiles.screens[0].path = b; }, true},
        {"the same name in other letters", [&] { profiles.screens[1].path = "_icc_profile_1"; }, false},
        {"the same atom, new bytes", [&] { profiles.screens[1].bytes = atomTwo; }, true},
        {"a screen more", [&] { profiles.screens.push_back({Kind::None, {}, {}, 0}); }, true},
        {"a screen less", [&] { profiles.screens.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        w.ProfileCheckTimer().Fire();
        EXPECT_EQ(hooks().size(), c.told ? 2 : 0);
    }
    // A second opening in the same run compares with what the first left.
    w.Close();
    dialogs::Options& again = open();
    EXPECT_TRUE(hooks().isEmpty());
    again.ProfileCheckTimer().Fire();
    EXPECT_TRUE(hooks().isEmpty());
}
