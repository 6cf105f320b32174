// The values the dialogs offer, taken from them as the user takes them (each
// radio of a set clicked, the dialog closed with OK where it stores its
// choices then; each row of a menu chosen): every one is a value its key keeps through the file, and a
// value beside them is named at the start and replaced. A value dropped from
// a key's domain that a dialog still offers (600 dpi, say) fails here.

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "framework/controls.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "tests/app/preference_values_in.h"
#include "tests/support/program_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace GV = GlobalVariables;
using app::PreferencesFile;

using prefs_test::valueIn;

class PreferencesOffers : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }

    // What the start says of a file whose `key` line holds `value`, and
    // what the key then writes.
    QStringList startWith(const QByteArray& firstRun, const QString& key, const QString& value, QString& written) {
        QByteArray bytes = firstRun;
        const QByteArray k = key.toUtf8();
        const qsizetype at = bytes.indexOf("\n" + k + ": \"") + 1;
        bytes.replace(at, bytes.indexOf('\n', at) - at, k + ": \"" + value.toUtf8() + "\"");
        const QString folder = paths_.paths().PreferencesFolder() + "/Zelvarin";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile f(folder + "/data8.zvp");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        GV::resetForTests();
        prompt_.shown.clear();
        EXPECT_TRUE(PreferencesFile::loadAtStartUp());
        written = valueIn(PreferencesFile::FileText(), key);
        return prompt_.texts();
    }

    QTemporaryDir tmp_;
    framework::ScopedPaths paths_{tmp_.path()};
    framework::ScopedScriptedPrompt prompt_;
};

struct Offer {
    const char* dialog;   // as tests/support/program_dialogs.h lists it
    const char* radios;   // the radio set (or, with `menu`, the menu) whose choice the key keeps
    const char* ok;       // the button that stores the choice, or none where a click stores it
    const char* key;
    bool number;          // an Integer key
    bool menu = false;    // a menu: each of its rows chosen in turn
};

// Every value the radio set offers, as the dialog stores it.
QStringList offered(const Offer& o) {
    GV::resetForTests();
    const auto& all = test_support::ProgramDialogs();
    const auto d = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.name == o.dialog; });
    EXPECT_NE(d, all.end()) << o.dialog;
    if (d == all.end())
        return {};
    const test_support::OpenedDialog opened = test_support::Open(*d, framework::Creation::Hidden);
    framework::WindowCore& w = *opened.core;
    const GV::PreferenceEntry* e = GV::FindPreference(QString::fromLatin1(o.key));
    QStringList values;
    if (o.menu) {
        framework::PopupMenu& menu = w.Ctl<framework::PopupMenu>(QString::fromLatin1(o.radios));
        for (int row = 0; row < menu.ListCount(); ++row) {
            menu.SetListIndex(row);
            QApplication::processEvents();
            values << *std::get<QString*>(e->target);
        }
        opened.window().close();
        QApplication::processEvents();
        return values;
    }
    for (const int i : w.SetIndices(QString::fromLatin1(o.radios))) {
        w.Ctl<framework::RadioButton>(QString::fromLatin1(o.radios), i).click();
        if (o.ok)
            w.Ctl<framework::PushButton>(QString::fromLatin1(o.ok)).Push();
        QApplication::processEvents();
        values << (o.number ? QString::number(*std::get<int*>(e->target)) : *std::get<QString*>(e->target));
        if (o.ok)  // opened again for the next choice
            test_support::Open(*d, framework::Creation::Hidden);
    }
    opened.window().close();
    QApplication::processEvents();
    return values;
}

TEST_F(PreferencesOffers, EveryChoiceADialogOffersIsKeptAndWhatLiesBesideItIsNamed) {
    const Offer offers[] = {
        {"CRI_TM3018reports", "ReportDpiButton", "OKbutton", "PrefCRI_RptResolution", true},
        {"CRI_TM3018reports", "ReportStyleButton", "OKbutton", "PrefCRI_TM3018report", false},
        {"CRIexport", "FileTypeButton", nullptr, "PrefExport_FileType", false},
        {"CRIexport", "BandwithButton", nullptr, "PrefExport_Bandwitdh", false},
        {"CRIexport", "RangeRadioButton", nullptr, "PrefExport_SpectrRange", false},
        {"CRIexport", "DecSepButton", nullptr, "PrefExport_DecSeparator", false},
        {"Options", "DisplayTypeSelect", nullptr, "PrefDisplayType", false, true},
        {"Options", "DisplayTypeSelecti1D3", nullptr, "Prefi1D3_DisplayType", false, true},
        {"Options", "MeasSpeedSelect", nullptr, "PrefMeasurements", false, true},
    };
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    for (const Offer& o : offers) {
        SCOPED_TRACE(std::string(o.dialog) + " " + o.radios);
        const QStringList inside = offered(o);
        ASSERT_GE(inside.size(), 2) << inside.join("|").toStdString();
        ASSERT_EQ(inside.size(), QSet<QString>(inside.begin(), inside.end()).size()) << inside.join("|").toStdString();
        QStringList outside{"Zz junk"};
        for (const QString& v : inside) {
            if (o.number) {
                for (const int beside : {v.toInt() - 1, v.toInt() + 1})
                    if (beside != 0 && !inside.contains(QString::number(beside)))
                        outside << QString::number(beside);
            } else {
                outside << v + "x" << " " + v;
            }
        }
        for (const QString& v : inside) {
            SCOPED_TRACE("offered: " + v.toStdString());
            QString written;
            const QStringList said = startWith(firstRun, o.key, v, written);
            EXPECT_TRUE(said.isEmpty()) << said.join("|").toStdString();
            EXPECT_EQ(written, v);
        }
        for (const QString& v : outside) {
            SCOPED_TRACE("beside: " + v.toStdString());
            QString written;
            const QStringList said = startWith(firstRun, o.key, v, written);
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].contains(QString::fromLatin1(o.key) + " was \"" + v + "\"; it takes ")) << said[0].toStdString();
            EXPECT_NE(written, v);
        }
    }
}

}  // namespace
