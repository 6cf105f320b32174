// Fuzz target of ICC profiles the program did not make. The input is the
// profile of a monitor, handed over as the X11 "_ICC_PROFILE" atom hands it
// (any client on the display can set it): the window's and the screens'
// profile lookups open it, read its description and tag texts, and build the
// display and proofing transforms; a colour is then shown through them, and
// a profile that opens is written back and opened again, as the custom space
// dialog and the display colours read profiles back.

#include "fuzz/fuzz_support.h"

#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"

#include <QByteArray>

namespace {

class FuzzLookup final : public colour::MonitorProfileLookup {
public:
    QByteArray bytes;
    colour::MonitorProfileSource windowProfile(std::intptr_t) override { return source(); }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return source(); }

private:
    colour::MonitorProfileSource source() const {
        colour::MonitorProfileSource s;
        s.kind = colour::MonitorProfileSource::Kind::Bytes;
        s.path = QStringLiteral("_ICC_PROFILE");
        s.bytes = bytes;
        return s;
    }
};

const char* const kSelectors[] = {"desc", "agfa", "DEVD", "DevD", "DEVS", "CIED", "hd10", "Pmtr",
                                  "targ", "TGL1", "TGL2", "vued", "CxF",  "XML",  "ZXML"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::process();
    static FuzzLookup lookup;
    colour::SetMonitorProfileLookup(&lookup);
    lookup.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));

    colour::IccProfile profile;
    QByteArray profileBytes;
    GlobalVariables::GetWindowProfile(1, 0, 0, 100, 100, profile, profileBytes);
    GlobalVariables::GetScreenProfiles();

    colour::IccProfile opened = colour::IccProfile::OpenProfileFromMemory(lookup.bytes, QStringLiteral("fuzz.icc"));
    if (opened.isNull())
        return 0;
    for (const char* selector : kSelectors)
        (void)GlobalVariables::parseProfile_LCMS2(opened, QString::fromLatin1(selector));
    (void)opened.ProfileICCversion();
    for (int i = 0; i < opened.TagCount() && i < 64; ++i)
        (void)opened.ReadRawTag(opened.TagSignature(i));

    colour::IccTransform display, proof;
    colour::MakeDisplayTransformsOrNone(opened, display, proof);
    if (!display.isNull()) {
        const double lab[3 * 3] = {50, 20, -30, 100, 0, 0, 0, 0, 0};
        double rgb[3 * 3];
        display.Transform(lab, rgb, 3);
    }
    if (!proof.isNull()) {
        const double lab[3] = {60, -40, 50};
        unsigned short rgb16[3];
        proof.Transform(lab, rgb16, 1);
    }
    const QByteArray again = opened.SaveProfileToMemory();
    if (!again.isEmpty())
        (void)colour::IccProfile::OpenProfileFromMemory(again);
    colour::SetMonitorProfileLookup(nullptr);
    return 0;
}
