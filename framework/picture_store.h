#pragma once
// The program's fixed pictures, loaded on first use and kept for the run.
//
// A picture named N is the file "N.png" with, where it has them, its finer
// twins "N@2x.png" and "N@3x.png"; the three load as one multi-resolution
// picture. A load that yields a picture is cached and never repeated; a load
// that yields none is not cached and is tried again on the next use.

#include <QIcon>
#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace framework {

// One picture with a representation per scale factor (1, 2, 3).
class MultiPicture {
public:
    // The representation for a scale factor: the finest one not above it,
    // else the 1x one.
    const QImage& Image(int scale = 1) const;
    bool HasScale(int scale) const;
    int Width() const { return reps_.empty() ? 0 : reps_.front().width(); }
    int Height() const { return reps_.empty() ? 0 : reps_.front().height(); }
    // All representations as an icon (each with its device pixel ratio).
    QIcon Icon() const;

private:
    friend class PictureStore;
    std::vector<QImage> reps_;  // index 0 is 1x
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
    // listed file must load.
    std::shared_ptr<const MultiPicture> Get(const QString& name, int scales);
    // A single picture file looked up by its full name ("logo.bmp").
    std::shared_ptr<const MultiPicture> GetFile(const QString& fileName);

    // Number of file reads made so far (for tests of the caching).
    int Reads() const { return reads_; }

private:
    std::shared_ptr<const MultiPicture> load(const QString& key, const QStringList& files);
    QString folder_;
    std::map<QString, std::shared_ptr<const MultiPicture>> cache_;
    int reads_ = 0;
};

}  // namespace framework
