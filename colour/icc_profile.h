#pragma once
// An open ICC profile (Little CMS 2) and the reader of the texts in its tags.
//
// Profile bytes are untrusted: every read inside a tag is bounds-checked and
// a compressed tag inflates into a capped output, so a malformed profile
// gives "ERROR-" texts instead of a crash or a huge allocation.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

namespace colour {

class IccProfile {
public:
    // No profile.
    IccProfile() = default;

    // Opens a profile file read-only; an empty profile when the file does
    // not exist or is no readable ICC profile.
    static IccProfile OpenProfileFromFile(const QString& path);
    // A profile from ICC bytes; `displayName` stands in for a file name.
    static IccProfile OpenProfileFromMemory(const QByteArray& bytes, const QString& displayName = {});
    // Little CMS's built-in sRGB profile, one for the whole run (every call
    // gives the same profile, so its bytes do not change).
    static IccProfile CreateSRGBProfile();

    bool isNull() const { return !handle_; }
    explicit operator bool() const { return !isNull(); }

    int TagCount() const;
    std::uint32_t TagSignature(int index) const;
    // The tag's bytes as stored (type signature first), or nothing.
    std::optional<QByteArray> ReadRawTag(std::uint32_t signature) const;
    // The header's version field.
    std::uint32_t ProfileICCversion() const;
    // The display name of the file the profile was opened from; throws
    // std::runtime_error for a profile that has none.
    QString FileDisplayName() const;
    // The full path of that file, empty when none.
    QString FilePath() const { return path_; }
    QByteArray SaveProfileToMemory() const;

    // The Little CMS profile handle (cmsHPROFILE), owned by this object.
    void* handle() const { return handle_.get(); }

private:
    std::shared_ptr<void> handle_;
    QString path_;
    QString displayName_;
};

// Largest output a compressed profile tag may inflate to.
inline constexpr std::size_t kMaxInflatedTagBytes = 64u << 20;

}  // namespace colour

namespace GlobalVariables {

// The text that `selector` names in the profile's tags: "desc" the profile
// description (falling back to the file's display name); "agfa", "DEVD",
// "DevD", "DEVS", "CIED", "hd10", "Pmtr", "targ", "TGL1", "TGL2", "vued"
// their tags' texts; "CxF", "XML", "ZXML" an XML document. Selectors match
// without regard to case, except that exactly "DEVD" is told from "DevD".
// A tag whose counts or offsets point outside it gives "ERROR-" followed by
// the selector.
QString parseProfile_LCMS2(const colour::IccProfile& profile, QStringView selector);

}  // namespace GlobalVariables
