#pragma once
// The ten named file types through which the file dialogs filter and the
// measurement-load controls accept dropped files. Made once by
// _Initialize() at start-up; each accessor returns the same object.

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

struct FileType {
    QString name;        // what the dialogs show ("text", "image/bmp", ...)
    QString extensions;  // ".txt", or empty for every file
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = true;

    // The filter of a file dialog: "name (*.ext)", or "name (*)" without an extension.
    QString Filter() const;
};

// Types joined for one dialog, in the order given (the framework's "+").
struct FileTypeList {
    std::vector<const FileType*> types;
    // The dialog filter: the types' filters joined by ";;".
    QString Filter() const;
};
FileTypeList operator+(const FileType& a, const FileType& b);
FileTypeList operator+(FileTypeList a, const FileType& b);

namespace FileTypes {

void _Initialize();

const FileType& Text();
const FileType& BMP();
const FileType& JPG();
const FileType& PNG();
const FileType& ICC();
const FileType& ICM();
const FileType& AllFiles();
const FileType& CSV();
const FileType& TIF();
const FileType& XML();

// The ten names joined by ";" (the accepted drop types).
QString All();

}  // namespace FileTypes

}  // namespace app
