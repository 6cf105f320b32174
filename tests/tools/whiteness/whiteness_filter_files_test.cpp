// "Save..." and "Load..." of the UV filter: the file written whole and read
// back by the program's own CGATS reader, its name and folder, the refusals
// of the opener, and the save failures.

#include "whiteness_fixture.h"

#include "colour/text_format.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tests/io/scripted_prompts.h"

#include <QDir>
#include <QFile>


namespace wh_test {

namespace {

// Saves and reloads the UV filter through the window's own buttons, with scripted dialogs standing
// in for the user. A test puts values into the shared GV::Wh_UVfilter, queues a path in
// files.answers and pushes Save, then queues a path in importPrompts.files and pushes Load. Saves
// are written behind the windows, so a file may be looked at only after SaveQueue::FinishAll(),
// which read() and texts() call first. The window holds a second copy of the filter in
// WhSpectrum[5], and the tests check that both copies change together or not at all. The export
// clock is fixed, as the file header carries the date.
class WhitenessFilterFileTest : public WhitenessTest {
protected:
    void SetUp() override {
        WhitenessTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9)); };
    }
    // ExportClock() hands out a function shared by the whole test program, so the live clock has
    // to be put back or later tests would export with the fixed date.
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        WhitenessTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A file as the user finds it once the saves behind the windows have ended.
    static QByteArray read(const QString& p) {
        // Without this wait the file could still be absent or hold its old bytes.
        framework::SaveQueue::FinishAll();
        QFile f(p);
        // A file that cannot be opened gives a text of its own, so it cannot pass for an empty
        // file in a comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Returns void because ASSERT_TRUE needs that. A failed open ends this helper, not the test
    // that called it.
    static void write(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A filter with a value of its own at every wavelength.
    void ownFilter() {
        // The values run from 0.0500123 at 380 nm to 0.9250123 at 730 nm. The last term lies below
        // the fifth decimal, so the rounding in the file shows: 0.0500123 is written as 0.05001.
        for (int i = 0; i < 36; ++i)
            GV::Wh_UVfilter(i) = 0.05 + 0.025 * i + 0.0000123;
    }
    // Serves the file reader's own dialogs and messages. What the Whiteness window itself says
    // lands in the fixture's prompt instead, so a load may have to be checked in both places.
    testing_io::ScriptedPrompts importPrompts;
};

TEST_F(WhitenessFilterFileTest, ASavedFilterLoadsBackWithItsValuesAndName) {
    tools::Whiteness& w = wh();
    ownFilter();
    // Copied here because the shared filter is zeroed further down, before it is loaded back.
    const auto saved = GV::Wh_UVfilter;
    // The answer has no extension; the tool adds ".txt", as the read below shows.
    files.answers.push_back(path("Lab filter"));
    w.Wh_saveFilter().Push();
    ASSERT_EQ(files.requests.size(), 1u);
    const framework::FileRequest& asked = files.requests[0];
    EXPECT_EQ(asked.title, "Save UV filter data");
    EXPECT_EQ(asked.prompt, "UV filter file name");
    EXPECT_EQ(asked.suggestedName, "GamColor 1510 (default)");
    EXPECT_EQ(asked.initialFolder, QDir::fromNativeSeparators(paths.paths().DocumentsFolder()));
    // texts() waits for the queued write, so a failure of that write would show up here and not in
    // some later check.
    ASSERT_TRUE(texts().isEmpty()) << texts().join("\n").toStdString();
    const QByteArray bytes = read(path("Lab filter.txt"));
    EXPECT_TRUE(bytes.startsWith("CGATS.17\r\nORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\r\n"));
    EXPECT_TRUE(bytes.contains("CREATED \t\"2026-03-05\"  # Time: "));
    EXPECT_TRUE(bytes.contains("INSTRUMENTATION \t\"Unknown\"\r\n")) << "a default filter: block B";
    EXPECT_TRUE(bytes.endsWith("END_DATA\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The preference keeps the folder with native separators, while the dialog is given Qt's
    // forward slashes; hence the conversion in opposite directions here and above.
    EXPECT_EQ(GV::PrefLastFolderSaveUVfilter, QDir::toNativeSeparators(dir.path()));
    // Saving also renames the filter: the default name gives way to the file's name without its
    // extension.
    EXPECT_EQ(w.WhBackField().Text(), "Lab filter");
    EXPECT_EQ(w.WhBackField().palette().color(QPalette::Text), QColor(0x00, 0xBF, 0x00));

    // Loading over a measured "Paper w/filter" asks first, as a change of
    // the filter mode does: Cancel keeps the measurement and the old filter.
    measured(2, Flat(0.8));
    // Zeros in the shared filter make a load visible: after Cancel they must still be there, after
    // Continue the saved values must have replaced them.
    GV::Wh_UVfilter.fill(0.0);
    const auto before = w.WhSpectrum[5];
    // Emptied so that the indexes below count from this load: entry 0 is the beep, entry 1 the
    // question. texts() leaves the beep out, which is why it holds one entry where shown holds
    // two.
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Cancel);
    importPrompts.files.push_back(path("Lab filter.txt"));
    w.Wh_loadFilter().Push();
    ASSERT_EQ(texts(), QStringList({"If you load this UV filter, the 'Paper w/filter' measurement will be erased!\n"
                                    "Do you want to continue?"}));
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    EXPECT_EQ(prompt.shown[1].dialog.defaultButton, framework::PromptButton::Cancel);
    EXPECT_EQ(prompt.shown[1].dialog.actionCaption, "Continue");
    EXPECT_TRUE(w.Measured(2));
    EXPECT_EQ(w.WhSpectrum[5], before);
    EXPECT_EQ(GV::Wh_UVfilter(10), 0.0);
    EXPECT_EQ(GV::Wh_filterName, "Lab filter") << "the saved name, kept";

    // Load it back with Continue: the 36 values to five decimals, the
    // file's name, the filter slot.
    prompt.shown.clear();
    // The request count below is then that of the second load alone.
    importPrompts.requests.clear();
    importPrompts.files.push_back(path("Lab filter.txt"));
    // No answer is queued this time, and the scripted prompt then takes the action button, here
    // "Continue".
    w.Wh_loadFilter().Push();
    ASSERT_TRUE(importPrompts.messages.isEmpty()) << importPrompts.lastMessage().toStdString();
    EXPECT_EQ(texts().size(), 1);
    ASSERT_EQ(importPrompts.requests.size(), 1u);
    EXPECT_EQ(importPrompts.requests[0].title, "Open a File which contains one UV FILTER spectrum");
    for (int i = 0; i < 36; ++i) {
        // Half a unit of the fifth decimal is the most that rounding can take off or add:
        // 0.0500123 returns as 0.05001, a difference of 0.0000023.
        EXPECT_NEAR(GV::Wh_UVfilter(i), saved(i), 0.5e-5) << i;
        // An exact comparison, as the window's copy must be the loaded value itself and not a
        // second conversion of it.
        EXPECT_EQ(w.WhSpectrum[5][static_cast<size_t>(i)], GV::Wh_UVfilter(i));
    }
    EXPECT_EQ(GV::Wh_filterName, "Lab filter");
    EXPECT_EQ(w.WhBackField().Text(), "Lab filter");
    EXPECT_EQ(w.WhBackField().palette().color(QPalette::Text), QColor(0x00, 0xBF, 0x00));
    EXPECT_FALSE(w.Wh_FilterFromInstrument);
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kGreen);
    EXPECT_FALSE(w.Measured(2)) << "the filtered paper does not fit the new filter";
    EXPECT_EQ(w.WhData(6).Text(), "");
    EXPECT_EQ(w.WhMsgText(1).Text(), "(Req.: Paper on Wh or w/filter)");
    EXPECT_EQ(GV::PrefLastFolderOpenUVfilter, QDir::toNativeSeparators(dir.path()));
}

TEST_F(WhitenessFilterFileTest, ADecimalCommaSavesAndLoadsToo) {
    // Has to outlive both the save and the load, so that the file is written and read under the
    // same separator.
    const text::ScopedDecimalSeparator comma(u',');
    tools::Whiteness& w = wh();
    ownFilter();
    const auto saved = GV::Wh_UVfilter;
    files.answers.push_back(path("comma.TXT"));
    w.Wh_saveFilter().Push();
    const QByteArray bytes = read(path("comma.TXT"));
    // The first two values, 0.0500123 and 0.0750123, rounded to five decimals and written with a
    // comma.
    ASSERT_TRUE(bytes.contains("1\t\"UV-filter\"\t0,05001\t0,07501\t")) << bytes.toStdString();
    EXPECT_FALSE(QFile::exists(path("comma.TXT.txt"))) << "\".TXT\" is kept as it is";
    // The extension is dropped from the name in upper case too.
    EXPECT_EQ(w.WhBackField().Text(), "comma");
    importPrompts.files.push_back(path("comma.TXT"));
    w.Wh_loadFilter().Push();
    ASSERT_TRUE(importPrompts.messages.isEmpty()) << importPrompts.lastMessage().toStdString();
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(GV::Wh_UVfilter(i), saved(i), 0.5e-5) << i;
}

// A filter measured over the white backing meets the checks a loaded one
// meets: a good one is saved and loads back, one with a transmission no
// filter has is refused with the load's wording and changes nothing.
TEST_F(WhitenessFilterFileTest, AMeasuredFilterLoadsBackAndAnImpossibleOneIsRefused) {
    tools::Whiteness& w = wh();
    // GV::spectrumVector is where Wh_inputBacking() finds the reading, so it must be filled before
    // that call.
    const auto toSpectrumVector = [](const wh::Spectrum& s) {
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
    };
    toSpectrumVector(Flat(0.9));
    // The white backing (1) goes in before the filter (2), because the filter's transmission is
    // its reading divided by the backing's: 0.45 / 0.9 = 0.5.
    w.Wh_inputBacking(1);
    toSpectrumVector(Flat(0.45));
    w.Wh_inputBacking(2);
    ASSERT_TRUE(texts().isEmpty()) << texts().join("\n").toStdString();
    files.answers.push_back(path("measured"));
    w.Wh_saveFilter().Push();
    framework::SaveQueue::FinishAll();  // loaded once it is written
    // Cleared so that the 0.5 found below can come from the file alone.
    GV::Wh_UVfilter.fill(0.0);
    importPrompts.files.push_back(path("measured.txt"));
    w.Wh_loadFilter().Push();
    ASSERT_TRUE(importPrompts.messages.isEmpty()) << importPrompts.lastMessage().toStdString();
    // The tolerance is far tighter than in the tests above, because 0.5 loses nothing when written
    // to five decimals.
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(GV::Wh_UVfilter(i), 0.5, 1e-12) << i;
    EXPECT_EQ(GV::Wh_filterName, "measured");

    // Kept to show at the end that the refused readings did not touch the saved file.
    const QByteArray file = read(path("measured.txt"));
    // Readings of -0.05 and 3 over a white backing of 0.9.
    const struct {
        // The reading at 380 nm and the transmission the message must quote for it: -0.05 / 0.9 =
        // -0.05556 and 3 / 0.9 = 3.33333.
        double reading;
        const char* value;
    } bad[] = {{-0.05, "-0.05556"}, {3.0, "3.33333"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.value);
        wh::Spectrum through = Flat(0.45);
        // One wavelength is spoiled and the other 35 stay good, so a single impossible value must
        // refuse the whole filter.
        through[0] = b.reading;
        toSpectrumVector(through);
        w.Wh_inputBacking(2);
        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts().constLast(), QStringLiteral("ERROR: The measured UV filter holds ") + b.value +
                                           " at 380 nm, a value no transmission can have.\r\nIt was not taken.");
        // The next round expects exactly one message again.
        prompt.shown.clear();
        for (int i = 0; i < 36; ++i) {
            EXPECT_EQ(GV::Wh_UVfilter(i), 0.5) << i;
            EXPECT_EQ(w.WhSpectrum[5][static_cast<size_t>(i)], 0.5) << i;
        }
        EXPECT_EQ(GV::Wh_filterName, "measured");
        EXPECT_EQ(w.WhBackField().Text(), "measured");
        // The load above left this flag off, and a refused measurement must not turn it on.
        EXPECT_FALSE(w.Wh_FilterFromInstrument);
    }
    EXPECT_EQ(read(path("measured.txt")), file);
}

// No instrument is attached; the test sets the globals and the flag that the save reads. The
// internal code "i1Pro2" is written as "i1Pro 2 (XRGA)" and the filter code "1" as "UVcut".
TEST_F(WhitenessFilterFileTest, AMeasuredFilterWritesTheInstrumentBlock) {
    tools::Whiteness& w = wh();
    GV::InstrumentNameInternal = "i1Pro2";
    GV::Instrument_UVfilter = "1";
    GV::Instrument_SN = "1002345";
    // Selects the instrument block. With the flag off, the save writes "Unknown", as the first
    // test expects.
    w.Wh_FilterFromInstrument = true;
    // The colon and the question mark are not allowed in Windows file names; each becomes an
    // underscore in the suggestion.
    GV::Wh_filterName = "Other:name?";
    files.answers.push_back(path("measured"));
    w.Wh_saveFilter().Push();
    EXPECT_EQ(files.requests[0].suggestedName, "Other_name_") << "the suggested name is a file name";
    const QByteArray bytes = read(path("measured.txt"));
    EXPECT_TRUE(bytes.contains("INSTRUMENTATION \t\"i1Pro 2 (XRGA)\"\r\n# Instrument Serial Number: \t\"1002345\"\r\n"
                               "# Instrument filter: \t\"UVcut\"\r\n"));
}

TEST_F(WhitenessFilterFileTest, TheOpenerRefusesWhatIsNotOneTenNanometreSpectrum) {
    tools::Whiteness& w = wh();
    // Builds a small CGATS file. The field count is the number of tabs plus one, so 380 to 730 nm
    // at 10 nm gives 2 + 36 = 38 fields. The rows must bring their own line ends, as END_DATA
    // follows them directly.
    auto cgats = [](const QString& fields, const QString& rows, int sets) {
        return ("CGATS.17\nNUMBER_OF_FIELDS\t" + QString::number(fields.count('\t') + 1) + "\nBEGIN_DATA_FORMAT\n" +
                fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QString::number(sets) + "\nBEGIN_DATA\n" + rows +
                "END_DATA\n")
            .toUtf8();
    };
    QString f10 = "SAMPLE_ID\tSAMPLE_NAME", f5 = f10, row10 = "", row5 = "";
    for (int nm = 380; nm <= 730; nm += 10)
        f10 += "\tnm" + QString::number(nm);
    for (int nm = 380; nm <= 730; nm += 5)
        f5 += "\tnm" + QString::number(nm);
    // A data row with `count` values of 0.5; the count has to match the header, 36 at 10 nm and 71
    // at 5 nm.
    auto row = [](int id, int count) {
        QString r = QString::number(id) + "\tS" + QString::number(id);
        for (int i = 0; i < count; ++i)
            r += "\t0.5";
        return r + "\n";
    };
    write(path("five.txt"), cgats(f5, row(1, 71), 1));
    write(path("two.txt"), cgats(f10, row(1, 36) + row(2, 36), 2));
    write(path("colours.txt"), cgats("SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B", "1\tA\t95\t0\t1\n", 1));
    // A load that went through would erase this measurement, so its survival shows that the
    // refusal came in time.
    measured(2, Flat(0.8));
    const auto filter = w.WhSpectrum[5];
    const QString name = GV::Wh_filterName;
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"five.txt", "This tool cannot open files with 5 nm data!\nThis window takes one transmittance spectrum of "
                     "the UV filter, from 380 to 730 nm (or a part of that range) at 10 nm intervals."},
        {"two.txt", "too many samples"},
        {"colours.txt", "ERROR: The data type(s) in this file cannot be used by the program."},
    };
    for (const auto& c : cases) {
        importPrompts.files.push_back(path(c.file));
        prompt.shown.clear();
        importPrompts.messages.clear();
        w.Wh_loadFilter().Push();
        // A refusal may come from the window or from the reader, so both sets of messages are
        // searched.
        const QString shown = (texts() + importPrompts.messages).join("\n");
        EXPECT_TRUE(shown.contains(c.message)) << c.file << ": " << shown.toStdString();
        EXPECT_EQ(w.WhSpectrum[5], filter) << c.file;
        EXPECT_EQ(GV::Wh_filterName, name);
        EXPECT_TRUE(w.Measured(2));
    }
    // A cancelled dialog: nothing at all.
    prompt.shown.clear();
    importPrompts.messages.clear();
    // No file is queued, which the scripted open dialog treats as a cancel.
    w.Wh_loadFilter().Push();
    EXPECT_TRUE(texts().isEmpty() && importPrompts.messages.isEmpty());
    // A spectrum in percent gets the scale question; kept as it stands, a
    // transmission of 50 is refused, scaled it is 0.5.
    write(path("percent.txt"), cgats(f10, row(1, 0).trimmed() + QString("\t50").repeated(36) + "\n", 1));
    importPrompts.files.push_back(path("percent.txt"));
    w.Wh_loadFilter().Push();
    ASSERT_EQ(importPrompts.questions.size(), 1u);
    EXPECT_TRUE(importPrompts.lastMessage().contains("a value no transmission can have"))
        << importPrompts.lastMessage().toStdString();
    EXPECT_EQ(w.WhSpectrum[5], filter);
    EXPECT_EQ(GV::Wh_filterName, name);
    importPrompts.files.push_back(path("percent.txt"));
    // The action answer scales the values: 50 percent becomes 0.5, which a transmission can be.
    // The round before queued no answer, and the values stayed at 50.
    importPrompts.answers.push_back(io::ScaleAnswer::Action);
    w.Wh_loadFilter().Push();
    EXPECT_DOUBLE_EQ(GV::Wh_UVfilter(10), 0.5);
    EXPECT_EQ(GV::Wh_filterName, "percent");
}

// Three failures at different stages: no folder to write to, a write that breaks off, and a name
// that cannot be created. In the first two the filter name must stay; the last one must quote it.
TEST_F(WhitenessFilterFileTest, SaveFailuresLeaveTheOldFileAndTheName) {
    tools::Whiteness& w = wh();
    const QString name = w.WhBackField().Text();
    // A folder that is not there: EM-34, with the folder remembered first.
    files.answers.push_back(path("gone/filter.txt"));
    w.Wh_saveFilter().Push();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "No such file or directory\n(EM-34) The < filter.txt > file cannot be made: its folder does not "
                          "exist.\nThe data was NOT saved!");
    EXPECT_EQ(GV::PrefLastFolderSaveUVfilter, QDir::toNativeSeparators(path("gone")));
    EXPECT_EQ(w.WhBackField().Text(), name);
    // The remembered folder is gone: the dialog starts in Documents, the memory stays.
    EXPECT_EQ(files.requests.size(), 1u);
    files.answers.push_back(QString());
    w.Wh_saveFilter().Push();
    EXPECT_EQ(files.requests[1].initialFolder, QDir::fromNativeSeparators(paths.paths().DocumentsFolder()));
    EXPECT_EQ(GV::PrefLastFolderSaveUVfilter, QDir::toNativeSeparators(path("gone")));

    // A write that fails half-way: EM-35, the old file as it was.
    prompt.shown.clear();
    write(path("old.txt"), "old");
    files.answers.push_back(path("old.txt"));
    {
        // The filter file is longer than 512 bytes, so the write starts and then fails. The limit
        // has to stay in force until the queue has finished, as Push() may return before the
        // write.
        const FileSizeLimit limit(512);
        w.Wh_saveFilter().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "File too large\n(EM-35) The < old.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(read(path("old.txt")), "old");
    EXPECT_EQ(w.WhBackField().Text(), name);

    // A name the file system refuses (longer than a file name can be): EM-38.
    prompt.shown.clear();
    // Common file systems stop at 255 characters or bytes for a name.
    files.answers.push_back(path(QString(300, 'a')));
    w.Wh_saveFilter().Push();
    ASSERT_EQ(texts().size(), 1);
    // The message quotes the filter's present name, not the long one given in the dialog.
    EXPECT_EQ(texts()[0], "(EM-38) The filter name < " + GV::Wh_filterName +
                              " > may contain characters that cannot be used in file names.\nPlease edit the filter "
                              "name and try again.");
}

}  // namespace

}  // namespace wh_test
