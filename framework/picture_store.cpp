#include "framework/picture_store.h"

#include <QDir>
#include <QPixmap>

namespace framework {

const QImage& MultiPicture::Image(int scale) const {
    static const QImage none;
    if (reps_.empty())
        return none;
    const size_t i = static_cast<size_t>(std::clamp(scale, 1, static_cast<int>(reps_.size()))) - 1;
    return reps_[i];
}

bool MultiPicture::HasScale(int scale) const {
    return scale >= 1 && scale <= static_cast<int>(reps_.size());
}

QIcon MultiPicture::Icon() const {
    QIcon icon;
    for (size_t i = 0; i < reps_.size(); ++i) {
        QPixmap p = QPixmap::fromImage(reps_[i]);
        p.setDevicePixelRatio(static_cast<qreal>(i + 1));
        icon.addPixmap(p);
    }
    return icon;
}

PictureStore& PictureStore::Program() {
    static PictureStore store(QStringLiteral(":/pictures"));
    return store;
}

PictureStore::PictureStore(QString folder) : folder_(std::move(folder)) {}

void PictureStore::SetFolder(const QString& folder) {
    folder_ = folder;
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
        ++reads_;
        QImage img(dir.filePath(files[i]));
        if (img.isNull())
            return nullptr;  // not cached: the next use tries again
        img.setDevicePixelRatio(i + 1);
        picture->reps_.push_back(std::move(img));
    }
    cache_[key] = picture;
    return picture;
}

}  // namespace framework
