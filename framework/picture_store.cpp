/*
 * Keeps pictures in a map by key, built in load() from image headers and handed out as shared
 * pointers. A MultiPicture decodes a representation when Image() first asks for it, with decode()
 * running under the picture's mutex. Icons hold a share of the picture and go through Image() too,
 * then keep their own pixmaps per mode and scale. An icon therefore stays usable after the store
 * has dropped the picture from its map.
 */
#include "framework/picture_store.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// An icon over a MultiPicture: each paint takes the representation of its
// device pixel ratio, so only the scales a screen shows are ever decoded.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(std::shared_ptr<const MultiPicture> picture) : picture_(std::move(picture)) {}

    // The copy shares the picture, with its decoded images, but starts with an empty pixmap cache.
    QIconEngine* clone() const override { return new PictureIconEngine(picture_); }

    // Shrinks to fit and never enlarges: a 64x32 picture asked for at 32x32 gives 32x16, at
    // 100x100 it stays 64x32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own(picture_->Width(), picture_->Height());
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels (the logical size times `scale`).
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // Rounds up, so a ratio of 1.25 takes the 2x representation and shrinks it; the small
        // subtraction keeps a ratio a hair above 2 from becoming 3.
        const int rep = std::clamp(static_cast<int>(std::ceil(scale - 1e-6)), 1, 3);
        // The size is not part of the key: the cache holds full-size pixmaps, and shrinking is
        // done anew on a copy at each call.
        const auto key = std::make_pair(static_cast<int>(mode), rep);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QPixmap p = QPixmap::fromImage(picture_->Image(rep));
            // Styles exist only under a QApplication; without one, every mode shows the plain
            // picture.
            if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                p = QApplication::style()->generatedIconPixmap(mode, p, &option);
            }
            it = cache_.emplace(key, p).first;
        }
        QPixmap p = it->second;
        if (p.width() > size.width() || p.height() > size.height())
            p = p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return p;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap p = scaledPixmap(rect.size() * scale, mode, state, scale);
        // Makes the device pixels count as logical ones again: at ratio 2, a 64 pixel pixmap is
        // drawn 32 wide and centred in the rectangle.
        p.setDevicePixelRatio(scale);
        const QSize shown = p.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(QPoint(rect.x() + (rect.width() - shown.width()) / 2,
                                         rect.y() + (rect.height() - shown.height()) / 2),
                                  shown),
                            p);
    }

private:
    std::shared_ptr<const MultiPicture> picture_;
    std::map<std::pair<int, int>, QPixmap> cache_;
};

}  // namespace

// The caller holds mutex_; the fallback calls this method again directly, since going through
// Image() would lock the mutex twice.
const QImage& MultiPicture::decode(size_t i) const {
    Representation& r = reps_[i];
    if (!r.decoded) {
        // Set before the file is read, so one that fails is not read again at each paint.
        r.decoded = true;
        QImage img(r.path);
        if (!img.isNull())
            img.setDevicePixelRatio(static_cast<qreal>(i + 1));
        r.image = std::move(img);
    }
    // Index 0 has nothing to fall back on, which ends the recursion.
    if (r.image.isNull() && i > 0)
        return decode(0);
    return r.image;
}

const QImage& MultiPicture::Image(int scale) const {
    static const QImage none;
    if (reps_.empty())
        return none;
    // Clamped to what was loaded: scale 3 of a two-file picture gives index 1, scale 0 gives index
    // 0.
    const size_t i = static_cast<size_t>(std::clamp(scale, 1, static_cast<int>(reps_.size()))) - 1;
    const std::lock_guard<std::mutex> lock(mutex_);
    // The reference outlives the lock, which works because an image is not written again once its
    // representation is marked decoded.
    return decode(i);
}

bool MultiPicture::HasScale(int scale) const {
    return scale >= 1 && scale <= static_cast<int>(reps_.size());
}

bool MultiPicture::IsDecoded(int scale) const {
    if (!HasScale(scale))
        return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    return reps_[static_cast<size_t>(scale) - 1].decoded;
}

// shared_from_this() needs a picture owned by a shared_ptr, as load() makes it; the QIcon owns the
// engine.
QIcon MultiPicture::Icon() const { return QIcon(new PictureIconEngine(shared_from_this())); }

PictureStore& PictureStore::Program() {
    static PictureStore store(QStringLiteral(":/pictures"));
    return store;
}

PictureStore::PictureStore(QString folder) : folder_(std::move(folder)) {}

void PictureStore::SetFolder(const QString& folder) {
    folder_ = folder;
    // Keys do not name the folder, so old entries would answer for the new one.
    cache_.clear();
}

std::shared_ptr<const MultiPicture> PictureStore::Get(const QString& name, int scales) {
    QStringList files{name + QStringLiteral(".png")};
    if (scales >= 2)
        files << name + QStringLiteral("@2x.png");
    if (scales >= 3)
        files << name + QStringLiteral("@3x.png");
    return load(name, files);
}

std::shared_ptr<const MultiPicture> PictureStore::GetFile(const QString& fileName) {
    return load(fileName, {fileName});
}

std::shared_ptr<const MultiPicture> PictureStore::load(const QString& key, const QStringList& files) {
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    auto picture = std::make_shared<MultiPicture>();
    const QDir dir(folder_);
    for (int i = 0; i < files.size(); ++i) {
        // Counted before the check, so files that fail count too.
        ++reads_;
        const QString path = dir.filePath(files[i]);
        // The header only: that the file is there, is a picture, and its size.
        QImageReader reader(path);
        if (!reader.canRead())
            return nullptr;  // not cached: the next use tries again
        MultiPicture::Representation rep{path, false, QImage()};
        QSize size = reader.size();
        if (!size.isValid()) {
            // A format that tells its size only by decoding.
            QImage img = reader.read();
            if (img.isNull())
                return nullptr;
            img.setDevicePixelRatio(static_cast<qreal>(i + 1));
            size = img.size();
            // The pixels are already here, so decode() need not read the file again.
            rep.decoded = true;
            rep.image = std::move(img);
        }
        // The 1x file alone sets the picture's size.
        if (i == 0)
            picture->size_ = size;
        // The order of the files gives the scale: index i holds scale i + 1.
        picture->reps_.push_back(std::move(rep));
    }
    cache_[key] = picture;
    return picture;
}

}  // namespace framework
