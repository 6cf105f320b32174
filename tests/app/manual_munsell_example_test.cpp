// The Munsell chapter's worked example done on the window with the shipped
// renotation data: each zone's values typed box by box as the chapter says,
// and the figures each step prints in bold read from the zones' read-outs.

#include "manual_fixture.h"

#include "tests/tools/typed_keys.h"
#include "tools/munsell/munsell_window.h"

namespace {

using manual_test::Joined;

// Every bold text of step `n` of a section, in order.
QStringList stepBold(const QString& section, int n) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(\n%1\. (.*?)(?=\n\d+\. |\n\n|$))").arg(n),
                                                         QRegularExpression::DotMatchesEverythingOption)
                                          .match(section);
    QStringList out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(R"(\*\*([^*]+)\*\*)")).globalMatch(m.hasMatch() ? m.captured(1) : QString());
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

class MunsellManualExample : public manual_test::ManualProgramTest {
protected:
    tools::Munsell& w() { return dynamic_cast<tools::Munsell&>(tool("Munsell")); }
    static void type(framework::TextField& box, const QString& text) {
        box.setFocus();
        box.selectAll();
        for (const QChar c : text)
            typed_keys::Type(&box, c);
        typed_keys::Leave(&box);
        settle();
    }
    // A zone's notation as the chapter writes it: "6.6RP 2.1/10.0", "N 7.0/".
    using Boxes = framework::TextField& (tools::Munsell::*)(int) const;
    QString notation(Boxes zone) {
        tools::Munsell& m = w();
        const auto part = [&m, zone](int i) { return (m.*zone)(i).Text(); };
        const QString chroma = QString(part(2)).remove(QLatin1Char(' '));
        return part(0) + QLatin1Char(' ') + part(1) + (part(0) == QLatin1String("N") ? QStringLiteral("/") : chroma);
    }
    QString levels(Boxes box) {
        tools::Munsell& m = w();
        return (m.*box)(0).Text() + QStringLiteral(", ") + (m.*box)(1).Text() + QStringLiteral(", ") + (m.*box)(2).Text();
    }
};

TEST_F(MunsellManualExample, EveryZoneShowsTheFiguresOfTheChapter) {
    const QString example = manual_test::ChapterSection(QStringLiteral("21-munsell.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    tools::Munsell& m = w();
    m.Show();
    settle();
    ASSERT_EQ(m.RGBspaceList().Text(), "sRGB");
    // 1: zone 1, sRGB 104, 1, 68.
    type(m.RGBbox(0), QStringLiteral("104"));
    type(m.RGBbox(1), QStringLiteral("1"));
    type(m.RGBbox(2), QStringLiteral("68"));
    EXPECT_EQ(Joined({notation(&tools::Munsell::HVC1out)}), Joined(stepBold(example, 1)));
    // 2: zone 2, 5.0 YR 6.5 / 12.0.
    type(m.HVCbox(0), QStringLiteral("5.0"));
    for (int i = 0; i < m.HueMenu().ListCount(); ++i)
        if (m.HueMenu().List(i) == QLatin1String("YR"))
            m.HueMenu().SetListIndex(i);
    type(m.HVCbox(1), QStringLiteral("6.5"));
    type(m.HVCbox(2), QStringLiteral("12.0"));
    EXPECT_EQ(Joined({levels(&tools::Munsell::RGBout), levels(&tools::Munsell::LabOut)}), Joined(stepBold(example, 2)));
    // 3: zone 3, a grey under illuminant C, and its CIEDE2000 from zone 2's colour.
    ASSERT_EQ(m.illuminSel().Text(), "C");
    type(m.LabBox(0), QStringLiteral("70.8"));
    type(m.LabBox(1), QStringLiteral("0"));
    type(m.LabBox(2), QStringLiteral("0"));
    EXPECT_EQ(Joined({notation(&tools::Munsell::HVC2out), m.DeltaText(2).Text()}), Joined(stepBold(example, 3)));
    // 4: Get L*a*b* brings zone 2's colour into zone 3.
    m.InsertButton(1).Push();
    settle();
    EXPECT_EQ(Joined({levels(&tools::Munsell::LabBox), notation(&tools::Munsell::HVC2out), m.DeltaText(2).Text()}),
              Joined(stepBold(example, 4)));
}

// Zone 2's chroma box as the chapter tells it: the maximum of each hue
// family the chapter lists, a chroma above it cut to it and marked "MAX
// for" the family; a chroma within it but beyond the data at its hue and
// value (the chapter's 5YR 6.5/22 and 5YR 1/12) taken unmarked, its colour
// computed.
TEST_F(MunsellManualExample, TheChromaCutIsTheHueFamilysMaximumTheChapterGives) {
    const QString zone = manual_test::ChapterSection(QStringLiteral("21-munsell.md"), QStringLiteral("## Zone 2"));
    const QRegularExpressionMatch list =
        QRegularExpression(QStringLiteral(R"(R (\d+), YR (\d+), Y (\d+), GY (\d+), G (\d+), BG (\d+), B (\d+), PB (\d+), P (\d+), RP (\d+))"))
            .match(zone.simplified());
    ASSERT_TRUE(list.hasMatch()) << "the chapter lists no family maximum";
    tools::Munsell& m = w();
    m.Show();
    settle();
    auto family = [&m](const QString& name) {
        for (int i = 0; i < m.HueMenu().ListCount(); ++i)
            if (m.HueMenu().List(i) == name)
                m.HueMenu().SetListIndex(i);
        settle();
        ASSERT_EQ(m.HueMenu().Text(), name);
    };
    const QStringList families{"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};
    for (int f = 0; f < families.size(); ++f) {
        SCOPED_TRACE(families[f].toStdString());
        const int most = list.captured(f + 1).toInt();
        family(families[f]);
        type(m.HVCbox(0), QStringLiteral("5.0"));
        type(m.HVCbox(1), QStringLiteral("5.0"));
        type(m.HVCbox(2), QString::number(most - 1));
        EXPECT_EQ(m.HVCbox(2).Text(), QString::number(most - 1) + QStringLiteral(".0"));
        EXPECT_TRUE(m.NaC_label(3).Text().isEmpty()) << m.NaC_label(3).Text().toStdString();
        type(m.HVCbox(2), QString::number(most + 5));
        EXPECT_EQ(m.HVCbox(2).Text(), QString::number(most) + QStringLiteral(".0"));
        EXPECT_EQ(m.NaC_label(3).Text(), QStringLiteral("MAX for ") + families[f]);
    }
    struct Beyond {
        const char* value;
        const char* chroma;
    };
    for (const Beyond b : {Beyond{"6.5", "22"}, Beyond{"1", "12"}}) {
        SCOPED_TRACE(std::string("5YR ") + b.value + "/" + b.chroma);
        EXPECT_TRUE(zone.contains(QStringLiteral("5YR %1/%2").arg(QLatin1String(b.value), QLatin1String(b.chroma))));
        family(QStringLiteral("YR"));
        type(m.HVCbox(0), QStringLiteral("5.0"));
        type(m.HVCbox(1), QLatin1String(b.value));
        type(m.HVCbox(2), QLatin1String(b.chroma));
        EXPECT_EQ(m.HVCbox(2).Text(), QLatin1String(b.chroma) + QStringLiteral(".0"));
        EXPECT_TRUE(m.NaC_label(3).Text().isEmpty()) << m.NaC_label(3).Text().toStdString();
        for (int i = 0; i < 3; ++i) {
            bool number = false;
            m.LabOut(i).Text().toDouble(&number);
            EXPECT_TRUE(number) << "L*a*b* " << i << ": " << m.LabOut(i).Text().toStdString();
        }
    }
}

}  // namespace
