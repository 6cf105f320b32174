#pragma once
// The data source of the printed ISO 3664+ reports: one record whose fields
// are the reports' header lines, each a finished text with its label: the
// header forms' texts, the date and time of printing, the instrument line
// and the version line. Every value is built when it is asked for, from the
// settings, the instrument state and the export clock at that moment;
// nothing is kept.

#include "framework/report/report_dataset.h"

#include <cstdint>

namespace tools {

class ISOdataSet final : public framework::ReportDataset {
public:
    void Run() override { mCurrentRecord = 0; }
    bool Eof() const override { return mCurrentRecord > 0; }
    bool NextRecord() override {
        ++mCurrentRecord;
        return false;
    }
    QVariant Field(int) const override { return QVariant(); }
    // The field of that name ("FormCustomer", "FormDate", ..., "VersionInfo",
    // exact case); the invalid QVariant for any other name.
    QVariant Field(const QString& name) const override;
    int Type(const QString&) const override { return 0; }

private:
    int64_t mCurrentRecord = 0;
};

}  // namespace tools
