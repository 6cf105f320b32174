#pragma once
// The data source a banded report runs against: records read one after the
// other, fields asked for by name when an item is printed. `Run` starts at
// the first record; the report lays out one body row per record while `Eof`
// answers false and moves on with `NextRecord`. A field without a value is
// the invalid QVariant, which prints as empty text.

#include <QString>
#include <QVariant>

namespace framework {

class ReportDataset {
public:
    virtual ~ReportDataset() = default;

    virtual void Run() = 0;
    // True once the records are used up. (Not "EOF": that is a C macro.)
    virtual bool Eof() const = 0;
    virtual bool NextRecord() = 0;
    virtual QVariant Field(int column) const = 0;
    virtual QVariant Field(const QString& name) const = 0;
    virtual int Type(const QString& name) const = 0;
};

}  // namespace framework
