// The time of day the exports write: the locale's long format without its
// time-zone fields.

#include "io/export/export_clock.h"

#include <gtest/gtest.h>

#include <utility>

TEST(ExportClock, TimeFormatsLoseTheirTimeZone) {
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"h:mm:ss AP tttt", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"H'h'mm 'et' ss t", "H'h'mm 'et' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(io::WithoutTimeZone(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(io::WithoutTimeZone(QString::fromUtf8("H\u6642mm\u5206ss\u79d2 t")), QString::fromUtf8("H\u6642mm\u5206ss\u79d2"));
}
