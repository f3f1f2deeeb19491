#pragma once

// The main of every test: Qt Test's own, except that a run in which nothing failed but something was
// skipped (not root, a tool missing) exits with SkippedExitCode, so that CTest shows "Skipped" and
// not "Passed" for a test that did not wholly run. A failure always wins over a skip.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace dosewick::testing {

// CTest's SKIP_RETURN_CODE of every test and end-to-end script (the Automake convention).
inline constexpr int SkippedExitCode = 77;

inline int execReportingSkips(QObject* test, int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt Test counts skips only in its log: a second copy of the log, in a file, is read back.
    QTemporaryDir dir;
    if (!dir.isValid())
        return QTest::qExec(test, arguments);
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    if (!arguments.contains(QStringLiteral("-o")))
        arguments << QStringLiteral("-o") << QStringLiteral("-,txt");
    arguments << QStringLiteral("-o") << log + QStringLiteral(",txt");
    const int failed = QTest::qExec(test, arguments);
    if (failed != 0)
        return failed == SkippedExitCode ? failed + 1 : failed;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression totals(QStringLiteral(R"(^Totals: \d+ passed, 0 failed, (\d+) skipped)"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() && match.captured(1).toInt() > 0 ? SkippedExitCode : 0;
}

} // namespace dosewick::testing

// In place of QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, with the same application objects.
#define DOSEWICK_TEST_MAIN_WRAPPER(TestObject, ...)                                                                    \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QTest::Internal::callInitMain<TestObject>();                                                                   \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return dosewick::testing::execReportingSkips(&tc, argc, argv);                                                 \
    }
#define DOSEWICK_TEST_MAIN(TestObject) DOSEWICK_TEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define DOSEWICK_TEST_GUILESS_MAIN(TestObject)                                                                         \
    DOSEWICK_TEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define DOSEWICK_TEST_APPLESS_MAIN(TestObject) DOSEWICK_TEST_MAIN_WRAPPER(TestObject)
