// The benchmarks' CSV reports, from the benchmarks' own entry
// (bench/bench_main.cpp) over the colour benchmarks (bench/colour_bench.cpp),
// built beside the tests as bench_csv_probe: a run of one benchmark and of
// two with different counters, the report on the standard output or in a
// file, asked for by a flag or by the library's environment variable.

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    bool finished = false;
    int exitCode = -1;
    QString out, errors;
};

ProbeRun runProbe(const QStringList& arguments, const QString& formatVariable = {}) {
    ProbeRun r;
#ifdef TESSARA_BENCH_CSV_PROBE
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QStringLiteral("BENCHMARK_"))) env.remove(name);
    if (!formatVariable.isEmpty()) env.insert(QStringLiteral("BENCHMARK_FORMAT"), formatVariable);
    p.setProcessEnvironment(env);
    // Each benchmark timed briefly: only the report's rows are looked at.
    p.start(QStringLiteral(TESSARA_BENCH_CSV_PROBE),
            QStringList{QStringLiteral("--benchmark_min_time=0.001")} + arguments);
    r.finished = p.waitForFinished(120000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
#else
    static_cast<void>(arguments);
    static_cast<void>(formatVariable);
#endif
    return r;
}

// A CSV report's header (its line from "name," on) and rows (the lines
// after it that begin with a quoted name), each cut at its commas (no field
// of these rows holds a comma), the names without their quotes. A report in
// a file has the library's account of the machine before its header.
struct Csv {
    QStringList header;
    QList<QStringList> rows;
};

Csv parse(const QString& text) {
    Csv csv;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (csv.header.isEmpty() ? !line.startsWith(QStringLiteral("name,")) : !line.startsWith(QLatin1Char('"')))
            continue;
        QStringList fields = line.split(QLatin1Char(','));
        for (QString& f : fields)
            if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
                f = f.mid(1, f.size() - 2);
        if (csv.header.isEmpty())
            csv.header = fields;
        else
            csv.rows.append(fields);
    }
    return csv;
}

QString cell(const Csv& csv, int row, const QString& column) {
    const int c = static_cast<int>(csv.header.indexOf(column));
    return c >= 0 && c < csv.rows[row].size() ? csv.rows[row][c] : QStringLiteral("<none>");
}

}  // namespace

TEST(BenchmarksCsv, OneBenchmarkWritesItsRowWhereverTheReportGoes) {
#ifndef TESSARA_BENCH_CSV_PROBE
    GTEST_SKIP() << "Google Benchmark was not found: bench_csv_probe is not built";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("report.csv"));
    const QString one = QStringLiteral("--benchmark_filter=^BM_xy2CCT$");
    struct Case {
        const char* what;
        QStringList arguments;
        QString formatVariable;
        bool inFile;
    } cases[] = {
        {"--benchmark_format=csv", {one, QStringLiteral("--benchmark_format=csv")}, {}, false},
        {"BENCHMARK_FORMAT=csv", {one}, QStringLiteral("csv"), false},
        {"--benchmark_out_format=csv",
         {one, QStringLiteral("--benchmark_out=") + file, QStringLiteral("--benchmark_out_format=csv")},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        const ProbeRun r = runProbe(c.arguments, c.formatVariable);
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        QString text = r.out;
        if (c.inFile) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no report file";
            text = QString::fromUtf8(f.readAll());
            // The console report stays on the standard output.
            EXPECT_TRUE(r.out.contains(QStringLiteral("BM_xy2CCT"))) << r.out.toStdString();
            EXPECT_FALSE(r.out.contains(QStringLiteral("\"BM_xy2CCT\""))) << r.out.toStdString();
        }
        const Csv csv = parse(text);
        ASSERT_GE(csv.header.size(), 4) << text.toStdString();
        EXPECT_EQ(csv.header.mid(0, 4), (QStringList{"name", "iterations", "real_time", "cpu_time"}));
        ASSERT_EQ(csv.rows.size(), 1) << text.toStdString();
        EXPECT_EQ(cell(csv, 0, QStringLiteral("name")), QStringLiteral("BM_xy2CCT"));
        EXPECT_GT(cell(csv, 0, QStringLiteral("iterations")).toLongLong(), 0);
        EXPECT_GT(cell(csv, 0, QStringLiteral("cpu_time")).toDouble(), 0);
        EXPECT_TRUE(cell(csv, 0, QStringLiteral("error_occurred")).isEmpty()) << text.toStdString();
    }
}

// Two benchmarks, the second with a counter the first lacks: one header
// naming it, the first row's cell of it empty.
TEST(BenchmarksCsv, RunsWithDifferentCountersShareOneHeader) {
#ifndef TESSARA_BENCH_CSV_PROBE
    GTEST_SKIP() << "Google Benchmark was not found: bench_csv_probe is not built";
#endif
    const ProbeRun r = runProbe({QStringLiteral("--benchmark_filter=^BM_xy2CCT$|^BM_Floor_CCT_Ohno2013_Squares$"),
                            QStringLiteral("--benchmark_format=csv")});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const Csv csv = parse(r.out);
    EXPECT_EQ(csv.header.count(QStringLiteral("points")), 1) << r.out.toStdString();
    ASSERT_EQ(csv.rows.size(), 2) << r.out.toStdString();
    EXPECT_EQ(cell(csv, 0, QStringLiteral("name")), QStringLiteral("BM_xy2CCT"));
    EXPECT_EQ(cell(csv, 0, QStringLiteral("points")), QString());
    EXPECT_EQ(cell(csv, 1, QStringLiteral("name")), QStringLiteral("BM_Floor_CCT_Ohno2013_Squares"));
    EXPECT_EQ(cell(csv, 1, QStringLiteral("points")), QStringLiteral("1502"));
    for (const QStringList& row : csv.rows) EXPECT_EQ(row.size(), csv.header.size()) << row.join(',').toStdString();
}
