// Runs on a 1366x768 virtual screen at 150 % (QT_SCALE_FACTOR), set up by CTest.
#include "main_window_fixture.h"
#include "ui/dialogs/audit_date_dialog.h"
#include "ui/dialogs/quantity_dialog.h"
#include "ui/person/open_settings.h"
#include "ui/person/settings_window.h"
#include "ui/startup/message_window.h"
#include "ui/startup/splash_window.h"
#include "ui/tools/checklist_window.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/screen_fit.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

using namespace dosewick;

namespace {

struct Fixture : MainWindowFixture
{
    Manifest longList;

    Fixture()
    {
        for (int r = 0; r <= MaxRowIndex; ++r) {
            longList.setText(r, Column::medname, QStringLiteral("Medication %1").arg(r));
            longList.setText(r, Column::am, QStringLiteral("1"));
        }
    }
};

using WindowMaker = std::function<std::unique_ptr<QWidget>(Fixture&)>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scale_data();
    void scale();
    void windowFitsScreen_data();
    void windowFitsScreen();
};

void TestScreenFit::scale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    QTest::addRow("fits") << QSize(800, 500) << QSize(1920, 1040) << 1.0;
    QTest::addRow("exactly fits") << QSize(1904, 992) << QSize(1920, 1040) << 1.0;
    QTest::addRow("too wide") << QSize(1800, 600) << QSize(916, 1040) << 0.5;
    QTest::addRow("too high") << QSize(1000, 1100) << QSize(1920, 598) << 0.5;
    QTest::addRow("nothing known") << QSize(1000, 1100) << QSize() << 1.0;
}

void TestScreenFit::scale()
{
    QFETCH(QSize, size);
    QFETCH(QSize, available);
    QFETCH(double, scale);
    QCOMPARE(screenFitScale(size, available), scale);
}

void TestScreenFit::windowFitsScreen_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<bool>("shrinks"); // the design is larger than this screen

    QTest::addRow("main window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(f.window.release());
    }) << true;
    QTest::addRow("settings window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        f.program.AddingName = true;
        return std::make_unique<SettingsWindow>(
            SettingsContext{f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()});
    }) << false;
    QTest::addRow("checklist, twenty lines") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<ChecklistWindow>(
            ChecklistSource{QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), f.longList}, f.desktop,
            DatePattern::DayFirst);
    }) << true;
    QTest::addRow("notepad") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<NotepadWindow>(f.folders, f.desktop, QStringLiteral("Ann Smith"), QString(), FileStamp());
    }) << false;
    QTest::addRow("knowledge base, five sites") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<KnowledgeBaseWindow>(f.folders, f.desktop);
    }) << false;
    QTest::addRow("knowledge base, eleven sites") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        QByteArray list;
        for (int i = 0; i < 11; ++i)
            list += "Site " + QByteArray::number(i) + ",http://s" + QByteArray::number(i) + ".example/\r\n";
        f.write(QStringLiteral("websites.qdx"), list);
        return std::make_unique<KnowledgeBaseWindow>(f.folders, f.desktop);
    }) << true;
    QTest::addRow("web site list editor") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<WebListEditor>(f.folders, f.desktop, WebSiteList{}, FileStamp());
    }) << false;
    QTest::addRow("quantity dialog") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<QuantityDialog>(QStringLiteral("Aspirin"), QStringLiteral("10"), *f.window);
    }) << false;
    QTest::addRow("audit date dialog") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<AuditDateDialog>(QStringLiteral("01/03/2024"), f.desktop);
    }) << false;
    QTest::addRow("start-up window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<SplashWindow>(f.desktop, f.dir.path(), SplashWindow::Steps{});
    }) << false;
    QTest::addRow("information window") << WindowMaker([](Fixture&) -> std::unique_ptr<QWidget> {
        return std::make_unique<MessageWindow>();
    }) << false;
    QTest::addRow("agreement window") << WindowMaker([](Fixture&) -> std::unique_ptr<QWidget> {
        return std::make_unique<LicenceWindow>();
    }) << false;
}

void TestScreenFit::windowFitsScreen()
{
    QFETCH(WindowMaker, make);
    QFETCH(bool, shrinks);
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() < 600, "run with the 150 % laptop screen");
    Fixture f;
    const std::unique_ptr<QWidget> window = make(f);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - WindowFrameReserve;
    QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    // Every control, the button row included, lies inside the window, and captions still fit.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow() || child->objectName().isEmpty())
            continue;
        const QRect place(child->mapTo(window.get(), QPoint(0, 0)), child->size());
        QVERIFY2(window->rect().contains(place), qPrintable(child->objectName()));
        if (auto* button = qobject_cast<QPushButton*>(child))
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width(),
                     qPrintable(button->text()));
    }
    // A window that had to shrink did so with its fonts; one that fits keeps them.
    QCOMPARE(window->font().pointSizeF() < QApplication::font().pointSizeF(), shrinks);
}

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
