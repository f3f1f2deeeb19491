#include "platform/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace dosewick;

// Stands in for the desktop's browser and mail program.
class AddressCatcher : public QObject
{
    Q_OBJECT

public:
    QStringList opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(); }
};

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxTitleIconAndDefault();
    void escapeOnAQuestionMeansNo();
    void onlyWebAndMailAddressesAreOpened();
};

namespace {

// Runs `act` on the next message box once it is shown.
void onNextBox(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(box);
        }
    });
    timer->start(10);
}

} // namespace

void TestDesktop::messageBoxTitleIconAndDefault()
{
    QtDesktop desktop;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    onNextBox([&](QMessageBox* box) {
        title = box->windowTitle();
        icon = box->icon();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Yes)->click();
    });
    const Answer answer = desktop.askYesNo(QStringLiteral("Save?"));
    QCOMPARE(answer, Answer::Yes);
    QCOMPARE(title, QStringLiteral("Dosewick"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(defaultButton.contains(QStringLiteral("Yes")));

    onNextBox([&](QMessageBox* box) {
        title = box->windowTitle();
        box->accept();
    });
    desktop.inform(QStringLiteral("Saved"), QStringLiteral("Quit"));
    QCOMPARE(title, QStringLiteral("Quit"));
}

void TestDesktop::escapeOnAQuestionMeansNo()
{
    QtDesktop desktop;
    onNextBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(desktop.askYesNo(QStringLiteral("Save?")), Answer::No);
}

void TestDesktop::onlyWebAndMailAddressesAreOpened()
{
    AddressCatcher catcher;
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    QtDesktop desktop;
    desktop.openAddress(QStringLiteral("www.example.org/surgery"));
    desktop.openAddress(QStringLiteral("mailto:gp@example.org"));
    desktop.openAddress(QStringLiteral("file:///etc/passwd"));
    desktop.openAddress(QStringLiteral("ftp://example.org/x"));
    desktop.openAddress(QStringLiteral("/usr/bin/xterm"));
    QCOMPARE(catcher.opened,
             (QStringList{QStringLiteral("http://www.example.org/surgery"), QStringLiteral("mailto:gp@example.org")}));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
