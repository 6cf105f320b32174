// The shell's smaller pieces: pictures, file types, the please-wait window
// and the about box.

#include "app/about_box.h"
#include "app/file_types.h"
#include "shell/pictures.h"
#include "shell/please_wait.h"
#include "framework/system_opener.h"
#include "shell_fixture.h"
#include "tests/support/key_text.h"

#include <QKeyEvent>

// Walks the whole picture table, tallying entries by their declared scale count and checking the
// loaded picture against it. The four tallies add up to the table's size, 21 + 11 + 3 + 1 = 36, so
// adding or dropping a picture means changing both the size and one tally.
TEST(Pictures, EveryPictureLoadsWithItsScalesAndIsKept) {
    const auto& all = shell::pictures::All();
    ASSERT_EQ(all.size(), 36u);
    int twoScales = 0, threeScales = 0, single = 0, bmp = 0;
    for (const shell::pictures::PictureFiles& p : all) {
        const shell::pictures::Picture picture = shell::pictures::ByName(p.name);
        // An assertion that stops the test, since the lines below dereference the picture.
        ASSERT_NE(picture, nullptr) << p.name;
        EXPECT_EQ(shell::pictures::ByName(p.name), picture) << p.name;  // the same object
        // There is no default case: an entry with a scale count outside 0 to 3 is tallied nowhere,
        // and one of the totals after the loop then falls short.
        switch (p.scales) {
        case 0: ++bmp; break;
        case 1: ++single; break;
        case 2: ++twoScales; break;
        case 3: ++threeScales; break;
        }
        if (p.scales >= 2) {
            EXPECT_TRUE(picture->HasScale(2)) << p.name;
            EXPECT_EQ(picture->Image(2).width(), 2 * picture->Width()) << p.name;
        }
        // Checked for every entry, so a picture with fewer than three scales must also report that
        // it has no 3x image.
        EXPECT_EQ(picture->HasScale(3), p.scales == 3) << p.name;
    }
    EXPECT_EQ(twoScales, 21);
    EXPECT_EQ(threeScales, 11);
    EXPECT_EQ(single, 3);
    EXPECT_EQ(bmp, 1);
    // The button faces are the sizes their names give.
    EXPECT_EQ(shell::pictures::gray_149x21()->Width(), 149);
    EXPECT_EQ(shell::pictures::red_45x21()->Height(), 21);
    EXPECT_EQ(shell::pictures::SplashImage()->Width(), 560);
    EXPECT_EQ(shell::pictures::SplashImage()->Height(), 427);
    // spectrum_sRGB2X is a picture of its own, not the 2x of spectrum_sRGB.
    EXPECT_FALSE(shell::pictures::spectrum_sRGB()->HasScale(2));
    EXPECT_EQ(shell::pictures::spectrum_sRGB2X()->Width(), 2 * shell::pictures::spectrum_sRGB()->Width());
    EXPECT_EQ(shell::pictures::ByName("NoSuchPicture"), nullptr);
}

TEST(FileTypes, NamesExtensionsAndFilters) {
    app::FileTypes::_Initialize();
    // One string joined by semicolons, so the order of the types is checked along with their
    // names.
    EXPECT_EQ(app::FileTypes::All(),
              "text;image/bmp;image/jpg;image/png;ICC profile/ICC;ICC profile/ICM;All Files;text/CSV;image/tif;XML");
    // Compares addresses: the accessor must hand out one shared object, not a fresh one for each
    // call.
    EXPECT_EQ(&app::FileTypes::ICC(), &app::FileTypes::ICC());
    EXPECT_EQ(app::FileTypes::ICC().Filter(), "ICC profile/ICC (*.icc)");
    EXPECT_EQ(app::FileTypes::ICM().Filter(), "ICC profile/ICM (*.icm)");
    EXPECT_EQ(app::FileTypes::Text().macType, "TEXT");
    EXPECT_EQ(app::FileTypes::XML().macCreator, "????");
    // The measurement-file open dialog: All Files (every file), text, text/CSV.
    EXPECT_EQ((app::FileTypes::AllFiles() + app::FileTypes::Text() + app::FileTypes::CSV()).Filter(),
              "All Files (*);;text (*.txt);;text/CSV (*.csv)");
}

TEST_F(ShellTest, PleaseWaitShowsWhatIsBeingLoaded) {
    auto* w = framework::Create<shell::PleaseWait>();
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Title(), "Please wait...");
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(w->Height(), 50);
    EXPECT_FALSE(w->Resizable());
    EXPECT_EQ(w->PWtext(0).Text(), "Loading:");
    w->PWtext(1).SetText("Munsell data");
    w->Refresh();
    EXPECT_EQ(w->PWtext(1).Text(), "Munsell data");
    const QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // A QPointer turns null when its object is destroyed, so it can be tested after the window is
    // gone, when w would dangle.
    QPointer<shell::PleaseWait> alive = w;
    w->Close();
    settle();
    // processEvents() in settle() does not deliver deferred deletions here, as no event loop is
    // running, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ShellTest, AboutBoxShowsTheVersionAndOpensItsLinksOnThePress) {
    // Declared before the scope that installs it, so it outlives that scope.
    framework::RecordingOpener opener;
    platform::ScopedSeam<framework::SystemOpener> scope(opener);
    top().Show();
    top().SetBounds(100, 200, 936, 64);
    app::About& about = app::About::Instance();
    // With these bounds the left edge is 100 + 586 / 2 = 393. The main window is shown and placed
    // first because the box takes its position from it.
    EXPECT_EQ(about.Left(), 100 + (936 - 350) / 2);  // centred over the front window
    EXPECT_EQ(&app::About::Instance(), &about);  // never two at once
    EXPECT_EQ(about.Title(), "About Tessara");
    EXPECT_EQ(about.Width(), 350);
    EXPECT_EQ(about.Height(), 260);
    EXPECT_EQ(about.StaticText1(0).Text(), "Tessara - Version 6.0.7 b407");
    EXPECT_EQ(about.StaticText1(1).Text(), app::About::Notice());
    EXPECT_EQ(about.BlueText(0).Text(), "www.zelvarin.com   ");
    EXPECT_EQ(about.BlueText(1).Text(), "   info@zelvarin.com");
    EXPECT_FALSE(about.BlueText(0).MouseDown(3, 3));
    EXPECT_FALSE(about.BlueText(1).MouseDown(3, 3));
    // Requests are recorded in the order of the presses, and the spaces padding the labels do not
    // reach the links.
    EXPECT_EQ(opener.requests, (QStringList{"link:https://www.zelvarin.com", "link:mailto:info@zelvarin.com"}));
    EXPECT_FALSE(about.Closed());

    // The logo is painted at its own size.
    const QImage canvas = about.Canvas1().Render();
    EXPECT_EQ(canvas.size(), QSize(180, 32));
    // Counts the pixels of the middle row that are not fully transparent; a canvas with nothing
    // painted on it would give 0.
    int inked = 0;
    for (int x = 0; x < 180; ++x)
        inked += qAlpha(canvas.pixel(x, 16)) > 0;
    EXPECT_GT(inked, 20);

    // Return presses OK, which closes the box; Escape closes it as its close
    // box does.
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
    // sendEvent() delivers the key before it returns, so the closed state can be read straight
    // away.
    QApplication::sendEvent(&about, &ret);
    EXPECT_TRUE(about.Closed());
    QApplication::processEvents();
    // Fetched anew after the events have run, instead of reusing the reference to the closed box.
    app::About& again = app::About::Instance();
    again.ShowFront();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
    QApplication::sendEvent(&again, &esc);
    EXPECT_TRUE(again.Closed());
}

TEST_F(ShellTest, AboutBoxCentredOverAWindowAtTheTopStaysOnTheScreen) {
    top().Show();
    top().SetLeft(100);
    top().SetTop(0);
    // Lets pending move and show events arrive before the box reads the main window's position.
    settle();
    app::About& about = app::About::Instance();
    EXPECT_EQ(about.Left(), top().Left() + (top().Width() - 350) / 2);  // still centred across
    // Its frame starts at the work area's top instead of above it.
    const int areaTop = platform::ScreenApi::get().Screen(0).available.top();
    // The height of the frame above the window's content. Top() is compared with the area's top
    // plus this height, so with a 30 pixel title bar and an area starting at 0, the content starts
    // at 30.
    const int frameTop = top().geometry().top() - top().frameGeometry().top();
    EXPECT_EQ(about.Top(), areaTop + frameTop);
    about.Close();
}
