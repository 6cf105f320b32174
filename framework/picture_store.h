#pragma once
// The program's fixed pictures, loaded on first use and kept for the run.
//
// A picture named N is the file "N.png" with, where it has them, its finer
// twins "N@2x.png" and "N@3x.png"; the three make one multi-resolution
// picture. Getting a picture reads only the files' headers (to know that
// every file is there and a picture, and the picture's size); each
// representation is decoded when it is first drawn or asked for, so a screen
// at scale 1 never decodes the 2x and 3x files. A load that yields a picture
// is cached and never repeated; a load that yields none is not cached and is
// tried again on the next use.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace framework {

// One picture with a representation per scale factor (1, 2, 3).
class MultiPicture : public std::enable_shared_from_this<MultiPicture> {
public:
    // The representation for a scale factor: the finest one not above it,
    // else the 1x one; decoded on the first call. A file that cannot be
    // decoded after all gives the 1x representation (or a null image).
    const QImage& Image(int scale = 1) const;
    bool HasScale(int scale) const;
    // Whether the representation of `scale` has been decoded yet.
    bool IsDecoded(int scale) const;
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    // The picture as an icon: a paint at device pixel ratio r uses (and
    // decodes) the finest representation not above r.
    QIcon Icon() const;

private:
    friend class PictureStore;
    struct Representation {
        QString path;
        bool decoded = false;
        QImage image;
    };
    const QImage& decode(size_t i) const;
    // Index 0 is 1x. Decoding fills a representation in from a const
    // accessor, under the mutex: pictures are shared by every caller.
    mutable std::vector<Representation> reps_;
    QSize size_;
    mutable std::mutex mutex_;
};

class PictureStore {
public:
    // The shared store of the program's pictures.
    static PictureStore& Program();

    // Pictures are read from `folder` (a file folder or a Qt resource path).
    explicit PictureStore(QString folder);
    QString Folder() const { return folder_; }
    void SetFolder(const QString& folder);

    // The picture `name` with `scales` representations (1: the 1x file only,
    // 2: also @2x, 3: also @3x); nullptr when it could not be loaded. Every
    // listed file must be there and be a picture.
    std::shared_ptr<const MultiPicture> Get(const QString& name, int scales);
    // A single picture file looked up by its full name ("logo.bmp").
    std::shared_ptr<const MultiPicture> GetFile(const QString& fileName);

    // Number of files opened so far to load pictures (for tests of the caching).
    int Reads() const { return reads_; }

private:
    std::shared_ptr<const MultiPicture> load(const QString& key, const QStringList& files);
    QString folder_;
    std::map<QString, std::shared_ptr<const MultiPicture>> cache_;
    int reads_ = 0;
};

}  // namespace framework
