// Runs on a 1366x768 virtual screen at 150 % (QT_SCALE_FACTOR), set up by CTest.
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "test_main.h"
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
#include "ui/widgets/page_printing.h"
#include "ui/widgets/screen_fit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

using namespace dosewick;

namespace {

// Adds a manifest with text in every row from 0 to MaxRowIndex. The checklist row uses it to get a
// window taller than the test screen.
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

// Registering the maker type lets QTest data columns carry it. Each row then builds its own window
// from a fresh Fixture.
Q_DECLARE_METATYPE(WindowMaker)

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scale_data();
    void scale();
    void readableScale_data();
    void readableScale();
    void printedAtDesignSize_data();
    void printedAtDesignSize();
    void windowFitsScreen_data();
    void windowFitsScreen();
    void laidOutWindowScrollsWhole();
    void longMessageFitsScreen_data();
    void longMessageFitsScreen();
};

void TestScreenFit::scale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    QTest::addRow("fits") << QSize(800, 500) << QSize(1920, 1040) << 1.0;
    // The expected values agree with 16 by 40 pixels held back from the available size: 1904x1000
    // just fits 1920x1040, (916-16)/1800 = 0.5 for the too-wide row, and (590-40)/1100 = 0.5 for
    // the too-high row.
    QTest::addRow("exactly fits") << QSize(1904, 1000) << QSize(1920, 1040) << 1.0;
    QTest::addRow("too wide") << QSize(1800, 600) << QSize(916, 1040) << 0.5;
    QTest::addRow("too high") << QSize(1000, 1100) << QSize(1920, 590) << 0.5;
    // An empty available size leaves the scale at 1.
    QTest::addRow("nothing known") << QSize(1000, 1100) << QSize() << 1.0;
}

void TestScreenFit::scale()
{
    QFETCH(QSize, size);
    QFETCH(QSize, available);
    QFETCH(double, scale);
    QCOMPARE(screenFitScale(size, available), scale);
}

// The main window's design (1200x730 with the usual 9 point font) on laptop screens, in the
// logical pixels Qt gives a window at each scale factor.
void TestScreenFit::readableScale_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("scrolls");
    QTest::addRow("1920x1080, fits") << QSize(1920, 1080) << 9.0 << 1.0 << false;
    // The height limits: (640-40)/730 ≈ 0.82, which takes 9 points to about 7.4, still at or above
    // the 7 point floor these rows use, so nothing scrolls.
    QTest::addRow("1024x640, shrinks once") << QSize(1024, 640) << 9.0 << 600.0 / 730 << false;
    // (600-40)/730 ≈ 0.77 would take 9 points to about 6.9, so the scale stops at 7/9 and the rest
    // scrolls.
    QTest::addRow("1024x600, too small to read") << QSize(1024, 600) << 9.0 << 7.0 / 9 << true;
    QTest::addRow("1280x800 scaled 1.5, too small to read") << QSize(853, 533) << 9.0 << 7.0 / 9 << true;
    QTest::addRow("1024x600 scaled 2, too small to read") << QSize(512, 300) << 9.0 << 7.0 / 9 << true;
    // (533-40)/730 ≈ 0.675 takes 12 points to about 8.1, above the floor, so shrinking alone fits
    // the window.
    QTest::addRow("larger system font shrinks further") << QSize(853, 533) << 12.0 << 493.0 / 730 << false;
    // Text already at 7 points cannot shrink at all: the scale stays 1 and the window scrolls.
    QTest::addRow("text already at the limit scrolls") << QSize(1024, 600) << 7.0 << 1.0 << true;
}

void TestScreenFit::readableScale()
{
    QFETCH(QSize, available);
    QFETCH(double, points);
    QFETCH(double, scale);
    QFETCH(bool, scrolls);
    // 1200x730 is the main-window design described above.
    const ScreenFit fit = screenFit(QSize(1200, 730), available, points);
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.scrolls, scrolls);
}

namespace {

// Records the page's painting into a QPicture and returns the bounding rectangle of what was
// actually drawn, so a crop or a shift would change its size.
QRectF drawn(const Page& page)
{
    QPicture picture;
    QPainter painter(&picture);
    page.paint(painter);
    painter.end();
    return QRectF(picture.boundingRect());
}

} // namespace

// A window shrunk or scrolled to fit the screen prints as large as one that was never fitted.
void TestScreenFit::printedAtDesignSize_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("scrolls");
    QTest::addRow("shrunk") << 12.0 << false;
    QTest::addRow("scrolled") << 9.0 << true;
}

void TestScreenFit::printedAtDesignSize()
{
    QFETCH(double, points);
    QFETCH(bool, scrolls);
    QWidget window;
    QFont font = window.font();
    font.setPointSizeF(points);
    window.setFont(font);
    window.setAutoFillBackground(true);
    // A fixed 1200x700 design, wider and taller than the test screen's logical size (1366x768 at
    // 150 % is about 910x512), so fitting must change it.
    window.setFixedSize(1200, 700);
    auto* label = new QLabel(QStringLiteral("Aspirin 75mg"), &window);
    // A label near the bottom stretches the drawn rectangle down the page, so a page cut to the
    // fitted size would show.
    label->setGeometry(20, 600, 400, 60);
    // The page is taken before fitting, as the design to compare against.
    const Page design = widgetPage(window, PageOrientation::Landscape);
    const QRectF designDrawn = drawn(design);

    const double scale = fitToScreen(window);
    // Both rows must really shrink, or the size comparison below would prove nothing.
    QVERIFY2(scale < 0.85, qPrintable(QString::number(scale)));
    // At 9 points the fit reaches the readable floor and moves the controls into a scrolled
    // content widget. At 12 points shrinking alone is enough, so the content is the window itself.
    QCOMPARE(&fittedContent(window) != &window, scrolls);
    QCOMPARE(fittedScale(window), scale);
    const Page fitted = widgetPage(window, PageOrientation::Landscape);
    // Whole pixels on the screen: the design comes back to within a pixel or two.
    QVERIFY2(std::abs(fitted.size.width() - design.size.width()) <= 2 &&
                 std::abs(fitted.size.height() - design.size.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(fitted.size.width()).arg(fitted.size.height())));
    // Same dpi, so the page sizes above and the drawn rectangles below are compared in the same
    // units.
    QCOMPARE(fitted.dpi, design.dpi);
    const QRectF fittedDrawn = drawn(fitted);
    QVERIFY2(std::abs(fittedDrawn.width() - designDrawn.width()) <= 2 &&
                 std::abs(fittedDrawn.height() - designDrawn.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(fittedDrawn.width()).arg(fittedDrawn.height())));
}

void TestScreenFit::windowFitsScreen_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<bool>("shrinks"); // the design is larger than this screen

    QTest::addRow("main window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        // release() hands the fixture's main window to the returned pointer, so the window is
        // destroyed with that pointer.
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
        return std::make_unique<NotepadWindow>(f.folders, f.desktop, QStringLiteral("Ann Smith"), QString(),
                                               FileStamp());
    }) << false;
    QTest::addRow("knowledge base, five sites") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<KnowledgeBaseWindow>(f.folders, f.desktop);
    }) << false;
    // Eleven sites written to websites.qdx make the knowledge base too tall for the screen, where
    // the default five do not, as the shrinks column says.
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
    // Without the scaled laptop screen the shrinks column would not hold, so the test refuses to
    // run on another screen.
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() < 600, "run with the 150 % laptop screen");
    Fixture f;
    const std::unique_ptr<QWidget> window = make(f);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The frame reserve is given in device pixels, so dividing by the device pixel ratio turns it
    // into the logical pixels the window size uses.
    const QSize room =
        screen->availableGeometry().size() - (QSizeF(WindowFrameReserve) / screen->devicePixelRatio()).toSize();
    QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    // Every control, the button row included, lies inside the window (or what it scrolls), and
    // captions still fit.
    QWidget& content = fittedContent(*window);
    // What the window shows is still there, laid out as designed.
    const QList<QWidget*> shown = content.findChildren<QWidget*>();
    // Guards against a window that fits only by losing its controls: at least one named, visible
    // control larger than 10x10 must remain.
    QVERIFY(std::any_of(shown.begin(), shown.end(), [&](const QWidget* w) {
        return w->isVisible() && !w->objectName().isEmpty() && w->width() > 10 && w->height() > 10;
    }));
    // Only named, visible children that are not windows are checked. mapTo gives each one's place
    // in content's coordinates, so nested controls are tested against the whole content.
    for (QWidget* child : content.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow() || child->objectName().isEmpty())
            continue;
        const QRect place(child->mapTo(&content, QPoint(0, 0)), child->size());
        QVERIFY2(content.rect().contains(place), qPrintable(child->objectName()));
        // Each line of a multi-line button caption must fit the button's width at the fitted font.
        if (auto* button = qobject_cast<QPushButton*>(child))
            for (const QString& line : button->text().split(u'\n'))
                QVERIFY2(button->fontMetrics().horizontalAdvance(line) <= button->width(), qPrintable(line));
    }
    // A window that had to shrink did so with its fonts; one that fits keeps them.
    QCOMPARE(window->font().pointSizeF() < QApplication::font().pointSizeF(), shrinks);
    // Never below the readable size, judged on the smallest text the window shows.
    for (const QWidget* child : content.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        const auto* button = qobject_cast<const QAbstractButton*>(child);
        // A line edit counts even when empty, since it shows typed text. The 0.01 allows for
        // rounding in scaled point sizes.
        const bool text = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty()) ||
                          qobject_cast<const QLineEdit*>(child);
        if (text && child->isVisible())
            QVERIFY2(child->font().pointSizeF() >= SmallestReadablePoints - 0.01,
                     qPrintable(QStringLiteral("%1: %2 pt").arg(child->objectName()).arg(child->font().pointSizeF())));
    }
}

// A window whose controls a layout places, too large to shrink readably: inside its scroll bars
// every control is still there and laid out, the second time it is fitted too (after a rebuild
// that put its design back).
void TestScreenFit::laidOutWindowScrollsWhole()
{
    // Twelve 700x90 boxes in a two-column grid make a design at least 1400 by 540 before spacing,
    // too large for this screen.
    QDialog window;
    auto* outer = new QVBoxLayout(&window);
    // SetFixedSize makes the dialog take the layout's size, so its design size comes from the
    // grid.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    for (int i = 0; i < 12; ++i) {
        auto* box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("Text%1").arg(i));
        box->setFixedSize(700, 90);
        grid->addWidget(box, i / 2, i % 2);
    }
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    outer->addWidget(save);
    // The second round puts back the boxes' sizes and the default font, then fits again. Fitting a
    // window that was fitted before must again yield a complete scrolled layout.
    for (int round = 0; round < 2; ++round) {
        if (round > 0) { // the rebuild
            for (QLineEdit* box : window.findChildren<QLineEdit*>())
                box->setFixedSize(700, 90);
            window.setFont(QFont());
        }
        fitToScreen(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget& content = fittedContent(window);
        // This design cannot be shrunk readably, so the content must have moved into a separate
        // scrolled widget.
        QVERIFY(&content != &window);
        for (int i = 0; i < 12; ++i) {
            auto* box = content.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
            // Each box must be found under the content, visible, and wholly inside the area that
            // scrolls.
            QVERIFY(box && box->isVisible());
            QVERIFY2(content.rect().contains(QRect(box->mapTo(&content, QPoint(0, 0)), box->size())),
                     qPrintable(box->objectName()));
        }
        QVERIFY(save->isVisible());
        // Laid out: the boxes stand in two columns, not heaped at the corner.
        QVERIFY(content.findChild<QLineEdit*>(QStringLiteral("Text1"))->x() > 300);
    }
}

// A message box that carries a long text (a changed file's path, a list of what could not be
// read) stays on the screen with its buttons, over the window it answers.
void TestScreenFit::longMessageFitsScreen_data()
{
    QTest::addColumn<QString>("text");
    // Forty repeats make a text too long to show whole, so the box must scroll. The second row
    // only wraps.
    QTest::addRow("scrolls") << QStringLiteral("/home/carer/.local/share/Dosewick/Ann Smith/medics.qdx was changed "
                                               "by another program. ")
                                    .repeated(40);
    QTest::addRow("wraps") << QStringLiteral("These lines of the name list /home/carer/.local/share/Dosewick/"
                                             "userlist.qdx cannot be used as persons. They are not shown, and "
                                             "nothing of them is read, changed or deleted; correct them there with "
                                             "a text editor:\n\n\"../etc\" on the name list: it starts with a dot");
}

void TestScreenFit::longMessageFitsScreen()
{
    QFETCH(QString, text);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog parent;
    // A 400x200 parent centred on the available area, so the box is expected near the middle of
    // the screen.
    parent.setGeometry(QRect(QPoint(), QSize(400, 200)).translated(available.center() - QPoint(200, 100)));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.activateWindow();
    QRect box;
    QRect button;
    // The handler records the box's frame and the Yes button's global rectangle while the box is
    // shown, then ends it with No so that askYesNo returns.
    whenOpen<QMessageBox>([&](QMessageBox& shown) {
        box = shown.frameGeometry();
        QAbstractButton* yes = shown.button(QMessageBox::Yes);
        button = QRect(yes->mapToGlobal(QPoint(0, 0)), yes->size());
        shown.done(QMessageBox::No);
    });
    QtDesktop().askYesNo(text);
    QVERIFY2(available.contains(box),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    // The Yes button is checked in global coordinates, taken through mapToGlobal.
    QVERIFY(available.contains(button));
    // Over the window it answers, not pushed to the screen's edge.
    QVERIFY2(std::abs(box.center().y() - parent.frameGeometry().center().y()) < 50,
             qPrintable(QStringLiteral("box at %1, window at %2").arg(box.y()).arg(parent.frameGeometry().y())));
}

DOSEWICK_TEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
