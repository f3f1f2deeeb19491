// The scripted desktop's promise that every window test rests on: a question a test scripted and
// the program never asked fails that test. Each row must fail; QEXPECT_FAIL turns that into a pass,
// and a row that does not fail is reported as a failure in turn.
#include "scripted_desktop.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

class TestScriptedDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unaskedQuestionFailsTheTest_data();
    void unaskedQuestionFailsTheTest();
};

void TestScriptedDesktop::unaskedQuestionFailsTheTest_data()
{
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("asked");
    const QString save = QStringLiteral("Changes made. Do you wish to Save?");
    const QString quit = QStringLiteral("Do you wish to Quit?");
    QTest::addRow("none asked") << QStringList{save} << QStringList{};
    QTest::addRow("the second never asked") << QStringList{save, quit} << QStringList{save};
}

void TestScriptedDesktop::unaskedQuestionFailsTheTest()
{
    QFETCH(QStringList, expected);
    QFETCH(QStringList, asked);
    QEXPECT_FAIL("", "a scripted question was never asked", Abort);
    ScriptedDesktop desktop;
    for (const QString& question : expected)
        desktop.expectQuestion(question, Answer::Yes);
    for (const QString& question : asked)
        desktop.askYesNo(question);
}

DOSEWICK_TEST_MAIN(TestScriptedDesktop)
#include "test_scripted_desktop.moc"
