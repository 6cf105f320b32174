#pragma once
// A monitor whose profile a test names: the window-profile lookup answers
// with an sRGB profile carrying that description, so a test can move a tool
// window "onto another monitor" by changing the name.

#include "colour/display_colour.h"

#include <QByteArray>
#include <QString>

#include <lcms2.h>

namespace tool_test {

// The profile `p` named `description`, as a monitor's bytes; `p` is closed.
inline QByteArray ProfileBytesNamed(cmsHPROFILE p, const char* description) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", description);
    cmsWriteTag(p, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(p, nullptr, &size);
    QByteArray bytes(static_cast<int>(size), '\0');
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);
    return bytes;
}

// An sRGB profile named `description`, as a monitor's bytes.
inline QByteArray ProfileNamed(const char* description) {
    return ProfileBytesNamed(cmsCreate_sRGBProfile(), description);
}

class NamedMonitor : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource windowProfile(std::intptr_t) override {
        colour::MonitorProfileSource s;
        s.kind = colour::MonitorProfileSource::Kind::Bytes;
        s.bytes = ProfileNamed(name.toLatin1().constData());
        s.path = QStringLiteral("monitor.icc");
        return s;
    }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return {}; }
    QString name = QStringLiteral("Studio Monitor");
};

}  // namespace tool_test
