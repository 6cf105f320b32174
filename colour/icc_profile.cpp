/*
 * Opens ICC profiles through Little CMS, from a file, from bytes or as the built-in sRGB one, and
 * turns selected tags into text. An open that fails gives a profile without a handle, and reading
 * its tags, version or bytes then throws std::runtime_error. parseProfile_LCMS2 joins the two
 * halves: it maps a selector to a tag signature, fetches the raw tag from the profile and hands it
 * to the decoder for that kind of tag. The decoders read through TagBytes, where a length or
 * offset outside the tag raises MalformedTag; the parser catches that and returns an "ERROR-"
 * text.
 */
#include "colour/icc_profile.h"

#include <QFileInfo>

#include <lcms2.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace colour {
namespace {

// A null handle becomes an empty pointer, so testing the pointer tells whether the profile opened.
// Otherwise the deleter closes the profile once the last copy of the pointer is gone.
std::shared_ptr<void> own(cmsHPROFILE h) {
    if (!h)
        return {};
    return std::shared_ptr<void>(h, [](void* p) { cmsCloseProfile(static_cast<cmsHPROFILE>(p)); });
}

}  // namespace

// Anything but an existing regular file gives the empty profile without asking Little CMS. The
// path and name are set only after a successful open.
IccProfile IccProfile::OpenProfileFromFile(const QString& path) {
    IccProfile p;
    const QFileInfo info(path);
    if (!info.isFile())
        return p;
    p.handle_ = own(cmsOpenProfileFromFile(QFile::encodeName(info.absoluteFilePath()).constData(), "r"));
    if (p.handle_) {
        p.path_ = info.absoluteFilePath();
        p.displayName_ = info.fileName();
    }
    return p;
}

// The caller's name stands in for a file name, so FileDisplayName works for a profile opened from
// bytes too, provided the name is not empty.
IccProfile IccProfile::OpenProfileFromMemory(const QByteArray& bytes, const QString& displayName) {
    IccProfile p;
    if (bytes.isEmpty())
        return p;
    p.handle_ = own(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
    if (p.handle_)
        p.displayName_ = displayName;
    return p;
}

IccProfile IccProfile::CreateSRGBProfile() {
    // Made once per run and shared (profiles are only read once made): its
    // bytes carry the time it was made, and the display transforms are kept
    // by a profile's bytes, so a profile made afresh for each window would
    // miss them whenever the clock had moved on.
    static const IccProfile made = [] {
        IccProfile p;
        p.handle_ = own(cmsCreate_sRGBProfile());
        return p;
    }();
    // A failed creation is kept in the static as well, so later calls throw again and do not
    // retry.
    if (!made.handle_)
        throw std::runtime_error("Little CMS could not create the sRGB profile");
    return made;
}

int IccProfile::TagCount() const {
    if (!handle_)
        throw std::runtime_error("no profile");
    return cmsGetTagCount(static_cast<cmsHPROFILE>(handle()));
}

std::uint32_t IccProfile::TagSignature(int index) const {
    if (!handle_)
        throw std::runtime_error("no profile");
    return cmsGetTagSignature(static_cast<cmsHPROFILE>(handle()), static_cast<cmsUInt32Number>(index));
}

// The bytes returned start with the tag's own type signature, which is why the decoders look for
// the type at offset 0 and for content from offset 8 on.
std::optional<QByteArray> IccProfile::ReadRawTag(std::uint32_t signature) const {
    if (!handle_)
        throw std::runtime_error("no profile");
    // Every enumerator of Little CMS's tag signature type lies below 2^31,
    // so in C++ a signature with the top bit set (a private tag another
    // program wrote) is no value of that type: it is never a tag the
    // program reads, and counts as absent.
    if (signature > 0x7FFFFFFFu)
        return std::nullopt;
    auto h = static_cast<cmsHPROFILE>(handle());
    const auto sig = static_cast<cmsTagSignature>(signature);
    // Without a buffer the call only reports the size; the second call fills a buffer of that
    // size. Zero from either one counts as an absent tag.
    const cmsUInt32Number size = cmsReadRawTag(h, sig, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    const cmsUInt32Number got = cmsReadRawTag(h, sig, bytes.data(), size);
    if (got == 0)
        return std::nullopt;
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

std::uint32_t IccProfile::ProfileICCversion() const {
    if (!handle_)
        throw std::runtime_error("no profile");
    return cmsGetEncodedICCversion(static_cast<cmsHPROFILE>(handle()));
}

// Throws for a profile with no name, such as the built-in sRGB one. The parser uses this name as
// its fallback for "desc", and its MalformedTag handler does not catch this exception.
QString IccProfile::FileDisplayName() const {
    if (displayName_.isEmpty())
        throw std::runtime_error("the profile was not opened from a file");
    return displayName_;
}

QByteArray IccProfile::SaveProfileToMemory() const {
    if (!handle_)
        throw std::runtime_error("no profile");
    auto h = static_cast<cmsHPROFILE>(handle());
    // `size` is set by the first call and passed back in as the buffer's capacity for the second,
    // so it must not be changed between them.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(h, nullptr, &size) || size == 0)
        throw std::runtime_error("Little CMS could not serialise the profile");
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(h, bytes.data(), &size))
        throw std::runtime_error("Little CMS could not serialise the profile");
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

}  // namespace colour

namespace GlobalVariables {
namespace {

using colour::IccProfile;

// A count, length or offset of a tag that points outside its bytes.
struct MalformedTag {};

// Packs four characters, first one highest: "desc" gives 0x64657363. Case and trailing spaces
// count, so "CxF " needs its space. The uint8_t casts keep a negative char from spilling into the
// higher bytes.
constexpr std::uint32_t sig(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

// Big-endian reads inside one tag, every one bounds-checked.
class TagBytes {
public:
    explicit TagBytes(const QByteArray& b) : b_(b) {}
    std::uint64_t size() const { return std::uint64_t(b_.size()); }
    std::uint8_t u8(std::uint64_t off) const {
        need(off, 1);
        return std::uint8_t(b_[qsizetype(off)]);
    }
    std::uint16_t u16(std::uint64_t off) const {
        need(off, 2);
        return std::uint16_t((u8(off) << 8) | u8(off + 1));
    }
    std::uint32_t u32(std::uint64_t off) const {
        need(off, 4);
        return (std::uint32_t(u16(off)) << 16) | u16(off + 2);
    }
    // A tag shorter than four bytes is simply not of the type; it does not raise MalformedTag.
    bool typeIs(std::uint32_t type) const { return size() >= 4 && u32(0) == type; }
    // `count` bytes from `off`.
    QByteArray mid(std::uint64_t off, std::uint64_t count) const {
        need(off, count);
        return b_.mid(qsizetype(off), qsizetype(count));
    }
    // The bytes from `off` to the end.
    QByteArray from(std::uint64_t off) const {
        // An offset equal to the size is allowed and gives an empty result, which callers test
        // for; only a larger one is malformed.
        if (off > size())
            throw MalformedTag{};
        return b_.mid(qsizetype(off));
    }

private:
    void need(std::uint64_t off, std::uint64_t count) const {
        // Compares with what is left after `off`, because `off + count` could wrap round for huge
        // values. The first test must come first, or the subtraction itself would wrap.
        if (off > size() || count > size() - off)
            throw MalformedTag{};
    }
    // Only a reference: the byte array must outlive this reader.
    const QByteArray& b_;
};

// Removes NUL bytes wherever they stand, not just at the end.
QByteArray withoutNul(QByteArray b) {
    b.replace('\0', QByteArray());
    return b;
}

// The string of a multiLocalizedUnicodeType: the first English record, or
// record 0.
QString localizedString(const TagBytes& t) {
    // Record count and record size. Both are below 2^32 and held in 64 bits, so the products `size
    // * i` below cannot wrap before the bounds check sees them.
    const std::uint64_t n = t.u32(8), size = t.u32(12);
    std::uint64_t chosen = 0;
    // Records of size 0 all lie on record 0; larger ones run off the tag
    // (and fail) long before a huge count is exhausted.
    const std::uint64_t records = size == 0 ? std::min<std::uint64_t>(n, 1) : n;
    for (std::uint64_t i = 0; i < records; ++i) {
        if (t.u16(16 + size * i) == 0x656E) {
            chosen = i;
            break;
        }
    }
    // Byte length and offset of the chosen string, the offset counted from the start of the tag.
    // With a count of 0 the loop is skipped and record 0 is still read, which raises MalformedTag
    // if the tag ends before it.
    const std::uint64_t L = t.u32(20 + size * chosen);
    const std::uint64_t O = t.u32(24 + size * chosen);
    // An odd length loses its last byte: 11 bytes give 5 UTF-16 units, read from 10 bytes.
    const std::uint64_t units = L / 2;
    const QByteArray raw = t.mid(O, units * 2);
    std::u16string s(units, u'\0');
    for (std::uint64_t k = 0; k < units; ++k)
        s[k] = char16_t((std::uint8_t(raw[qsizetype(2 * k)]) << 8) | std::uint8_t(raw[qsizetype(2 * k + 1)]));
    return QString::fromStdU16String(s);
}

QString asciiDescription(const TagBytes& t) {
    // The count includes a closing NUL, so a count of 6 reads 5 bytes from offset 12. A count of 0
    // is handled apart because `n - 1` would wrap.
    const std::uint64_t n = t.u32(8);
    const QByteArray text = n == 0 ? QByteArray() : withoutNul(t.mid(12, n - 1));
    return QString::fromUtf8(text);
}

// The version field in hexadecimal digits, read as a decimal number up to
// the first character that is not a digit.
std::uint64_t versionNumber(std::uint32_t field) {
    const QString hex = QString::number(field, 16);
    std::uint64_t v = 0;
    for (QChar c : hex) {
        if (!c.isDigit())
            break;
        v = v * 10 + std::uint64_t(c.unicode() - u'0');
    }
    return v;
}

QString description(const IccProfile& profile, const QByteArray& raw, const QList<std::uint32_t>& tags) {
    const TagBytes t(raw);
    QString result;
    bool foundMluc = false;
    // Version 4.3 is encoded as 0x04300000, whose digits read as 4300000 and pass; version 2.1
    // reads as 2100000 and takes the other branch.
    if (versionNumber(profile.ProfileICCversion()) >= 4000000) {
        if (t.typeIs(sig("desc"))) {
            result = asciiDescription(t);
        } else if (t.typeIs(sig("mluc"))) {
            foundMluc = true;
            result = localizedString(t);
            result.remove(QChar(0));
        } else {
            result = profile.FileDisplayName();
        }
    } else {
        result = asciiDescription(t);
    }
    if (result.isEmpty())
        result = profile.FileDisplayName();

    // A "dscm" text replaces the description unless that came from an "mluc" tag; an empty one
    // leaves it alone. If the tag is listed but cannot be read, the whole result becomes the error
    // text.
    if (!foundMluc && tags.contains(sig("dscm"))) {
        const std::optional<QByteArray> dscm = profile.ReadRawTag(sig("dscm"));
        if (!dscm)
            throw MalformedTag{};
        const QString text = localizedString(TagBytes(*dscm));
        if (!text.isEmpty())
            result = text;
    }
    return result;
}

// Inflates a zlib stream into at most `capacity` bytes; empty when the
// stream is corrupt or does not fit.
QByteArray inflateCapped(const QByteArray& in, std::size_t capacity) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const std::size_t produced = sizeof chunk - zs.avail_out;
        // Checked before appending, so the output never grows past the capacity. The changed `rc`
        // makes the final test return empty and not a partial text.
        if (std::size_t(out.size()) + produced > capacity) {
            rc = Z_BUF_ERROR;
            break;
        }
        out.append(chunk, qsizetype(produced));
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    // Failures inside the loop use break, not return, so that the zlib state is released here on
    // each path.
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

QString xmlText(const QByteArray& raw, QStringView selector) {
    const TagBytes t(raw);
    QByteArray text;
    if (t.typeIs(sig("ZXML"))) {
        const QByteArray stream = t.from(t.u8(8) == 0x78 ? 8 : 12);
        // Starts at ten times the tag's size and doubles up to five times: a 1000-byte tag is
        // tried with 10000, 20000, 40000, 80000 and 160000 bytes, each held to
        // kMaxInflatedTagBytes. An empty result does not tell a corrupt stream from one that is
        // too long, so both are retried.
        std::size_t capacity = 10 * std::size_t(raw.size());
        for (int attempt = 0; attempt < 5 && text.isEmpty(); ++attempt, capacity *= 2)
            text = inflateCapped(stream, std::min(capacity, colour::kMaxInflatedTagBytes));
    } else {
        // Text starts at byte 8 when that byte is "<", otherwise at byte 12. A tag with no byte 8
        // is malformed.
        text = t.from(t.u8(8) == 0x3C ? 8 : 12);
    }
    if (text.isEmpty())
        return QStringLiteral("ERROR-") + selector.toString();
    return QString::fromUtf8(withoutNul(text));
}

// Text from `offset`: "ERROR-" + `errorName` when there is none, the text
// without its NUL bytes otherwise.
QString tagText(const QByteArray& raw, std::uint64_t offset, QStringView errorName) {
    const QByteArray text = TagBytes(raw).from(offset);
    if (text.isEmpty())
        return QStringLiteral("ERROR-") + errorName.toString();
    return QString::fromLatin1(withoutNul(text));
}

// Ignores the selector's case except for "devd"; 0 means an unknown selector.
std::uint32_t signatureOf(QStringView selector) {
    const QString s = selector.toString().toLower();
    struct Map {
        const char16_t* name;
        std::uint32_t signature;
    };
    static const Map kMap[] = {
        {u"desc", sig("desc")}, {u"agfa", sig("agfa")}, {u"devs", sig("DEVS")}, {u"cied", sig("CIED")},
        {u"hd10", sig("hd10")}, {u"pmtr", sig("Pmtr")}, {u"targ", sig("targ")}, {u"tgl1", sig("TGL2")},
        {u"tgl2", sig("TGL1")}, {u"vued", sig("vued")}, {u"cxf", sig("CxF ")},  {u"xml", sig("XML ")},
        {u"zxml", sig("ZXML")},
    };
    // Two tags differ only in case here: exactly "DEVD" picks one, and other spellings such as
    // "devd" pick "DevD".
    if (s == u"devd")
        return selector == u"DEVD" ? sig("DEVD") : sig("DevD");
    for (const Map& m : kMap)
        if (s == QStringView(m.name))
            return m.signature;
    return 0;
}

}  // namespace

// Only "desc" falls back to the profile's display name when the tag is not listed; the other
// selectors then give an empty string. A listed tag that cannot be read gives "ERROR-" and the
// selector for "desc", and an empty string for the rest.
QString parseProfile_LCMS2(const IccProfile& profile, QStringView selector) {
    const QString lower = selector.toString().toLower();
    const bool isDesc = lower == u"desc";
    const int count = profile.TagCount();
    if (count <= 0)
        return isDesc ? profile.FileDisplayName() : QString();
    QList<std::uint32_t> tags;
    tags.reserve(count);
    for (int i = 0; i < count; ++i)
        tags.append(profile.TagSignature(i));

    const std::uint32_t signature = signatureOf(selector);
    if (signature == 0 || !tags.contains(signature))
        return isDesc ? profile.FileDisplayName() : QString();
    const std::optional<QByteArray> raw = profile.ReadRawTag(signature);

    try {
        if (isDesc) {
            if (!raw)
                throw MalformedTag{};
            return description(profile, *raw, tags);
        }
        if (!raw)
            return {};
        if (lower == u"agfa")
            return QStringLiteral("ERROR-agfa");
        if (lower == u"cxf" || lower == u"xml" || lower == u"zxml")
            return xmlText(*raw, selector);
        // The error name is fixed here: for selector "devd", a tag of exactly 8 bytes gives
        // "ERROR-DevD", while a shorter one raises MalformedTag and gives "ERROR-devd".
        if (lower == u"devd")
            return signature == sig("DEVD") ? QStringLiteral("ERROR-DEVD") : tagText(*raw, 8, u"DevD");
        if (lower == u"devs")
            return QStringLiteral("ERROR-DEVS");
        if (lower == u"vued")
            return tagText(*raw, 12, selector);
        return tagText(*raw, 8, selector);
    } catch (const MalformedTag&) {
        return QStringLiteral("ERROR-") + selector.toString();
    }
}

}  // namespace GlobalVariables
