/*
 * Exercises the settings window through Qt Test. Each slot builds a Fixture over a temporary data
 * folder holding a name list and two person folders, then opens the window in add or edit mode as
 * the main window would. It drives the window with simulated keys, mouse moves, clicks and
 * clipboard pastes, and checks the boxes, the help line, the files written and the scripted
 * desktop's log of beeps, messages, questions and opened links. Questions are answered ahead of
 * time with expectQuestion and checked afterwards with allQuestionsAsked. Tests that open the
 * window through the main window register a handler with whenOpen before the step that opens it;
 * one test swaps in a recording selector, and the last uses real message boxes closed by a modal
 * driver.
 */
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/person/settings_texts.h"
#include "ui/person/settings_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dosewick;

namespace {

// The first person's details file. It has a leading empty line, then a personal line (name, birth,
// reference, post code), a line holding 0, a six-field GP line and a five-field chemist line, each
// ended by CRLF. editModeLoadsSelectedPerson reads these fields back in box order, Text2 to
// Text6_4.
const QByteArray annDetails = "\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\n"
                              "Dr Jones,Park Surgery,PS1 1AA,0100,gp@park.example,www.park.example\r\n"
                              "Boots,PH1 1AA,0200,ph@chem.example,www.chem.example\r\n";
// An empty line, as older lists may hold: the selector skips it and a removal keeps it.
const QByteArray nameList = "Ann Smith\r\n\r\nBob Brown\r\n";

// Adding a person, the name box takes typing; editing one, it stays shut.
bool addsName(const QWidget& settings)
{
    // Assumes the window holds a QLineEdit named Text1; the enabled state alone tells add mode
    // from edit mode in the tests.
    return settings.findChild<QLineEdit*>(QStringLiteral("Text1"))->isEnabled();
}

bool isRed(const QPixmap& picture)
{
    // Samples only the centre pixel, so a scaled or framed picture still counts as red if its
    // middle is.
    const QColor c = picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
    // The loose thresholds allow for the colour drift of JPEG saving, since writeRedPicture stores
    // its image as JPG.
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

// A data folder with Ann Smith (details, manifest, photo) and Bob Brown (a photo, no details), the
// main window over it, and the settings window opened the way the main window opens it.
struct Fixture : MainWindowFixture
{
    // Owned here, so the window lives until the fixture ends; a second openSettings replaces it
    // and destroys the earlier window.
    std::unique_ptr<SettingsWindow> settings;

    // Starts the base fixture over an empty folder. With withPeople false it stays empty, with no
    // name list, which deleteBeforeAnyNameList relies on.
    explicit Fixture(bool withPeople = true) : MainWindowFixture(EmptyFolder{})
    {
        if (!withPeople)
            return;
        // The name list is written before the folders. Only Ann Smith gets a details file and a
        // manifest, so entry 2 opens with empty boxes and no details.
        write(QStringLiteral("userlist.qdx"), nameList);
        QDir(dir.path()).mkdir(QStringLiteral("Ann Smith"));
        QDir(dir.path()).mkdir(QStringLiteral("Bob Brown"));
        write(QStringLiteral("Ann Smith/settings.qdx"), annDetails);
        // The manifest fills the main window's table; editModeSave and
        // deleteThroughSettingsEmptiesTable check its first medicine name.
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest());
        writeRedPicture(QStringLiteral("Ann Smith/medic_photo.jpg"));
        writeRedPicture(QStringLiteral("Bob Brown/medic_photo.jpg"));
    }

    void writeRedPicture(const QString& name) const
    {
        // A plain 60 by 80 red image; its size matters only to isRed sampling the middle.
        QImage red(60, 80, QImage::Format_RGB32);
        red.fill(Qt::red);
        // A QVERIFY failure here returns from this helper only, after recording the failure.
        QVERIFY(red.save(dir.filePath(name), "JPG"));
    }

    MainWindow& openMain(DatePattern pattern = DatePattern::DayFirst)
    {
        // Builds the main window with the given date pattern, which later drives the date format
        // in help texts and birth checks.
        build(nullptr, pattern);
        window->show();
        window->activateWindow();
        // Only warns when the window never becomes active; the test carries on.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
        return *window;
    }

    // The window shown without its own event loop, so that a test can act on it step by step.
    SettingsWindow& openSettings(DatePattern pattern = DatePattern::DayFirst)
    {
        // Settings can be opened without a prior openMain. The main window must exist, because its
        // person selector and the window itself are passed in.
        if (!window)
            openMain(pattern);
        // The window gets the fixture's folders, program state and scripted desktop, so its beeps,
        // messages and questions land in desktop's log rather than on screen; the main window is
        // its parent.
        settings = std::make_unique<SettingsWindow>(
            SettingsContext{folders, program, desktop, pattern, window->personSelector()}, window.get());
        show(*settings);
        return *settings;
    }
    // A dialog counts as active while its parent is; the test needs the focus in the dialog itself.
    static void show(QWidget& window)
    {
        window.show();
        window.activateWindow();
        // Waits on QApplication::activeWindow itself rather than isActiveWindow, for the reason in
        // the comment above.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
            qWarning("window not active");
    }
    // As "Add Name" leaves things.
    SettingsWindow& openAdd(DatePattern pattern = DatePattern::DayFirst)
    {
        if (!window)
            openMain(pattern);
        // Setting AddingName and entering the data folder before the window is built is what makes
        // it open in add mode, with the name box enabled.
        program.AddingName = true;
        folders.enterDataFolder();
        return openSettings(pattern);
    }
    SettingsWindow& openEdit(int entry)
    {
        if (!window)
            openMain();
        // Selecting the entry in the main window is what makes the window open on that person.
        window->selectEntry(entry);
        // Drops whatever selecting wrote to the desktop log, so each test's log checks start from
        // the window's own actions.
        desktop.takeLog();
        return openSettings();
    }

    template <typename T = QWidget> T* child(const QString& name) const
    {
        // Searches all descendants of the settings window by object name.
        T* found = settings->findChild<T*>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* field(const QString& name) const { return child<QLineEdit>(name); }
    void click(const QString& button) const { child<QPushButton>(button)->click(); }
    void leave(QWidget* from, QWidget* to) const
    {
        // Imitates tabbing out: the from box gets focus first, then the to box with
        // TabFocusReason. The window therefore sees from losing focus to to, the step that runs
        // the checks nameLeft and birthLeft look for.
        from->setFocus(Qt::OtherFocusReason);
        to->setFocus(Qt::TabFocusReason);
    }
    // Label4 is the help line that pointer moves over the boxes fill and the bare window clears.
    QString helpLine() const { return child<QLabel>(QStringLiteral("Label4"))->text(); }
};

void moveMouse(QWidget* widget, QPoint at)
{
    // A move with no button held, sent straight to the widget rather than through the window
    // system, so it lands without a real pointer. The global position is worked out from the local
    // point.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
void moveMouseOver(QWidget* widget)
{
    // The centre of the widget's own rectangle, so the move lands inside it whatever its size.
    moveMouse(widget, widget->rect().center());
}

// Types as a keyboard would, characters beyond ASCII included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // ASCII goes through keyClick with a char, which QTest maps to a key. For Zoë, Z and o
        // take this path and ë takes the other.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QStringList strings(std::initializer_list<const char*> items)
{
    // Turns UTF-8 literals into a QStringList, for data columns and expected lists.
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name, which QTest runs once per
// row.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAndTabOrder();
    void fieldHelpAndTooltips_data();
    void fieldHelpAndTooltips();
    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void controlKeysEditDetailBoxes();
    void nameLeft_data();
    void nameLeft();
    void blanksInTheName_data();
    void blanksInTheName();
    void birthLeft_data();
    void birthLeft();
    void doubleClicks_data();
    void doubleClicks();
    void pictures_data();
    void pictures();
    void editModeLoadsSelectedPerson();
    void cancel_data();
    void cancel();
    void saveWithoutName_data();
    void saveWithoutName();
    void addNameSavesSelectsAndLoads();
    void saveNewName_data();
    void saveNewName();
    void nameTooLongForAFolder();
    void editModeSave();
    void editModeSaveFailureKeepsWindowOpen();
    void deleteThroughSettingsEmptiesTable();
    void deleteTakesEveryLineOutQuietly();
    void deleteAnsweredNo();
    void deleteBeforeAnyNameList();
    void deleteInAddMode_data();
    void deleteInAddMode();
    void realMessageBoxKeepsFocusOnce_data();
    void realMessageBoxKeepsFocusOnce();
};

void TestSettingsWindow::controlsAndTabOrder()
{
    // Add mode on a fresh fixture. It checks names, captions and group colours, that every box is
    // empty, and that opening writes nothing to the desktop log.
    Fixture f;
    SettingsWindow& w = f.openAdd();
    QCOMPARE(w.objectName(), QStringLiteral("frmSetting"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Dosewick Settings"));
    QVERIFY(addsName(w));
    const QStringList groups = {QStringLiteral("Personal"), QStringLiteral("GP"), QStringLiteral("Chemist")};
    // The three group labels are Label1_0 to Label1_2, and their colour is read from the palette's
    // Window role.
    for (int i = 0; i < 3; ++i) {
        QLabel* group = f.child<QLabel>(QStringLiteral("Label1_%1").arg(i));
        QCOMPARE(group->text(), groups.at(i));
        QCOMPARE(group->palette().color(QPalette::Window), QColor(192, 255, 255));
    }
    const QStringList captions = {
        QStringLiteral("Full Name"), QStringLiteral("Date of Birth"), QStringLiteral("Reference"),
        QStringLiteral("Post Code"), QStringLiteral("Full Name"),     QStringLiteral("Surgery"),
        QStringLiteral("Post Code"), QStringLiteral("Telephone"),     QStringLiteral("Email"),
        QStringLiteral("Web Site"),  QStringLiteral("Name"),          QStringLiteral("Post Code"),
        QStringLiteral("Telephone"), QStringLiteral("Email"),         QStringLiteral("Web Site")};
    // Label2_0 to Label2_14 caption the fifteen boxes in the same order as the tab order below.
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(f.child<QLabel>(QStringLiteral("Label2_%1").arg(i))->text(), captions.at(i));
    QCOMPARE(f.child<QLabel>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Note: For Next of Kin or Emergency Numbers please use official hospital/home details"));
    QVERIFY(f.helpLine().isEmpty());
    QVERIFY(!f.child<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
    QCOMPARE(f.child<QPushButton>(QStringLiteral("Command1_0"))->text(), QStringLiteral("Save"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("Command1_1"))->text(), QStringLiteral("Cancel"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("Command1_2"))->text(), QStringLiteral("Delete"));
    // Save left, Delete right of centre, Cancel right.
    const int save = f.child(QStringLiteral("Command1_0"))->x();
    const int remove = f.child(QStringLiteral("Command1_2"))->x();
    const int cancel = f.child(QStringLiteral("Command1_1"))->x();
    // Measured against half the window width: Save must start left of the centre, Delete right of
    // it, and Cancel further right than Delete.
    QVERIFY(save < w.width() / 2 && remove > w.width() / 2 && cancel > remove);

    const QStringList order = {
        QStringLiteral("Text1"),      QStringLiteral("Text2"),      QStringLiteral("Text3"),
        QStringLiteral("Text4"),      QStringLiteral("Text5_0"),    QStringLiteral("Text5_1"),
        QStringLiteral("Text5_2"),    QStringLiteral("Text5_3"),    QStringLiteral("Text5_4"),
        QStringLiteral("Text5_5"),    QStringLiteral("Text6_0"),    QStringLiteral("Text6_1"),
        QStringLiteral("Text6_2"),    QStringLiteral("Text6_3"),    QStringLiteral("Text6_4"),
        QStringLiteral("Command1_0"), QStringLiteral("Command1_2"), QStringLiteral("Command1_1")};
    // Walks the focus chain from Text1, skipping widgets without Tab focus such as labels, and
    // checks each stop by name. The tab order ends Save, Delete, Cancel, although Cancel sits
    // rightmost.
    QWidget* at = f.child(order.front());
    for (const QString& name : order) {
        QCOMPARE(at->objectName(), name);
        // Only the boxes, whose names start with T, are checked for empty text.
        if (name.startsWith(u'T'))
            QVERIFY(f.field(name)->text().isEmpty());
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
    }
    // Opening in add mode must not beep, ask or show anything.
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestSettingsWindow::fieldHelpAndTooltips_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("help");
    const int dayFirst = int(DatePattern::DayFirst);
    // Rows default to day-first dates, and the box name doubles as the row name.
    const auto row = [&](const char* field, const char* tooltip, const char* help) {
        QTest::addRow("%s", field) << QString::fromLatin1(field) << dayFirst << QString::fromLatin1(tooltip)
                                   << QString::fromLatin1(help);
    };
    row("Text1", "Enter the Name of the person whose medication is being tracked ",
        "FULL NAME: Please enter the full name to be used");
    row("Text2", "Enter the person's date of birth in format dd/mm/yyyy",
        "DATE of BIRTH: Enter Date of Birth in format dd/mm/yyyy");
    // With month-first dates only the help text changes to mm/dd/yyyy; the tooltip keeps
    // dd/mm/yyyy.
    QTest::addRow("Text2 month first") << QStringLiteral("Text2") << int(DatePattern::MonthFirst)
                                       << QStringLiteral("Enter the person's date of birth in format dd/mm/yyyy")
                                       << QStringLiteral("DATE of BIRTH: Enter Date of Birth in format mm/dd/yyyy");
    row("Text3", "Enter any other Reference if applicable. e.g. Hosp. No. or Nickname",
        "Reference: Please enter any Reference for this person, eg NI NUmber, Hospital No etc");
    row("Text4", "Enter a Post Code", "POST CODE: Please enter the POST CODE of wher this person lives");
    row("Text5_0", "Enter the name of the person's doctor",
        "Doctor's Name: Please enter the name of the registered doctor");
    row("Text5_1", "Enter the Surgery's Name", "Surgery: Please enter the name of the registered Surgery");
    row("Text5_2", "Enter the Surgery's Post Code", "POST CODE: Please enter the Post Code of the  Surgery");
    row("Text5_3", "Enter the Surgery's Telephone Number", "TELEPHONE: Please enter the Tel. No.  of the Surgery");
    row("Text5_4", "Enter the Surgery'semail address",
        "EMAIL: Please enter the email address of the surgery. Double-click to send email");
    row("Text5_5", "Enter the Surgery's Web Site Address. e.g. www.riversidesurgery.example",
        "WEB SITE: Please enter the website address of the surgery. Double-click to go to site");
    row("Text6_0", "Enter the name of the Chemist/Pharmacy",
        "Pharmacy Name: Please enter the name of the regular Pharmacy");
    row("Text6_1", "Enter the Pharmacy's Post Code", "POST CODE: Please enter the Post Code of the  Pharmacy");
    row("Text6_2", "Enter the Pharmacy's  Telephone Number", "TELEPHONE: Please enter the Tel. No.  of the Pharmacy");
    row("Text6_3", "Enter the Pharmacy's email address",
        "EMAIL: Please enter the email address of the Pharmacy. Double-click to send email");
    row("Text6_4", "Enter the Pharmacy's Web Site Address. e.g. www.highstreetpharmacy.example",
        "WEB SITE: Please enter the website address of the Pharmacy. Double-click to go to site");
}

void TestSettingsWindow::fieldHelpAndTooltips()
{
    QFETCH(QString, field);
    QFETCH(int, pattern);
    QFETCH(QString, tooltip);
    QFETCH(QString, help);
    Fixture f;
    SettingsWindow& w = f.openAdd(DatePattern(pattern));
    QLineEdit* box = f.field(field);
    QCOMPARE(box->toolTip(), tooltip);
    // Hovering the box puts its help text in Label4.
    moveMouseOver(box);
    QCOMPARE(f.helpLine(), help);
    // The whole help text fits the help line.
    auto* line = f.child<QLabel>(QStringLiteral("Label4"));
    // contentsRect leaves out the label's frame and margins, so the check is against the area the
    // text really gets.
    QVERIFY(line->fontMetrics().horizontalAdvance(help) <= line->contentsRect().width());

    // Labels, the picture and the buttons leave the line alone; the bare window empties it.
    for (const QString& other : {QStringLiteral("Label2_0"), QStringLiteral("Label1_1"), QStringLiteral("Label3"),
                                 QStringLiteral("Image1"), QStringLiteral("Command1_2")}) {
        // Each of these lies between boxes or on a label or button, and hovering it must keep the
        // last help text.
        moveMouseOver(f.child(other));
        QCOMPARE(f.helpLine(), help);
    }
    const QPoint background(2, 2);
    // The point (2,2) is checked to have no child, so the move reaches the window's own
    // background, which clears the line.
    QVERIFY(!w.childAt(background));
    moveMouse(&w, background);
    QVERIFY(f.helpLine().isEmpty());
}

void TestSettingsWindow::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // beeps counts the refused characters. Each typed character that is refused is dropped and
    // beeps once.
    QTest::addColumn<int>("beeps");
    QTest::addRow("name: letters and blanks") << "Text1"
                                              << "Ann Smith"
                                              << "Ann Smith" << 0;
    QTest::addRow("name: digit") << "Text1"
                                 << "Ann2"
                                 << "Ann" << 1;
    // O'Neil/..\x,- keeps O, N, e, i, l and x. The apostrophe, slash, two dots, backslash, comma
    // and hyphen are seven refusals, so seven beeps.
    QTest::addRow("name: punctuation and path") << "Text1"
                                                << "O'Neil/..\\x,-"
                                                << "ONeilx" << 7;
    QTest::addRow("name: letter with accent") << "Text1" << QString::fromUtf8("Zoë") << "Zo" << 1;
    // In the date box only the comma is refused, so 1st May stays as typed; whether the date is
    // valid is checked on leaving, in birthLeft.
    QTest::addRow("date: comma refused") << "Text2"
                                         << "01,02/1950"
                                         << "0102/1950" << 1;
    QTest::addRow("date: anything else") << "Text2"
                                         << "1st May"
                                         << "1st May" << 0;
    QTest::addRow("reference: comma") << "Text3"
                                      << "A,B"
                                      << "AB" << 1;
    QTest::addRow("post code: comma") << "Text4"
                                      << "AB1,2CD"
                                      << "AB12CD" << 1;
    // Digits are refused in the name box only; the detail boxes take them.
    QTest::addRow("doctor: digits fine") << "Text5_0"
                                         << "Dr 2"
                                         << "Dr 2" << 0;
    QTest::addRow("surgery mail: comma") << "Text5_4"
                                         << "a,b@c"
                                         << "ab@c" << 1;
    QTest::addRow("pharmacy site: comma") << "Text6_4"
                                          << "www.x,y"
                                          << "www.xy" << 1;
    // € and é pass the box's character set while Ω does not, so aΩb leaves ab with one beep.
    QTest::addRow("code page: euro taken") << "Text6_0" << QString::fromUtf8("€5 é") << QString::fromUtf8("€5 é") << 0;
    QTest::addRow("code page: omega refused") << "Text6_0" << QString::fromUtf8("aΩb") << "ab" << 1;
}

void TestSettingsWindow::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    Fixture f;
    SettingsWindow& w = f.openAdd();
    QLineEdit* box = f.field(field);
    box->setFocus();
    type(box, typed);
    QCOMPARE(box->text(), expected);
    // QStringList(n, s) holds n copies of beep, so the log must hold exactly one beep per refused
    // character and nothing else.
    QCOMPARE(f.desktop.log(), QStringList(beeps, QStringLiteral("beep")));
    // Any accepted character marks the window modified; it stays unmodified only when every
    // character typed was refused.
    QCOMPARE(w.isWindowModified(), !expected.isEmpty());
    if (field == QLatin1String("Text1")) {
        // Backspace and the delete key edit the name.
        QTest::keyClick(box, Qt::Key_Backspace);
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), expected.mid(1).chopped(1));
        // Only the size is compared, so the two editing keys must add no beep.
        QCOMPARE(f.desktop.log().size(), beeps);
    }
}

void TestSettingsWindow::pasting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    QTest::addRow("name: clean") << "Text1"
                                 << "Ann Smith"
                                 << "Ann Smith" << 0;
    // A paste beeps once however many characters it loses: ../Ann/..\Smith drops seven and still
    // logs a single beep.
    QTest::addRow("name: path") << "Text1"
                                << "../Ann/..\\Smith"
                                << "AnnSmith" << 1;
    // CR, LF and the digit are dropped, while the blank before nd is kept.
    QTest::addRow("name: line break and digits") << "Text1"
                                                 << "Ann\r\nSmith 2nd"
                                                 << "AnnSmith nd" << 1;
    // When nothing is left the box stays empty, with one beep all the same.
    QTest::addRow("name: nothing usable") << "Text1"
                                          << "1/2"
                                          << "" << 1;
    QTest::addRow("date: comma") << "Text2"
                                 << "01,02/1950"
                                 << "0102/1950" << 1;
    QTest::addRow("reference: comma and line break") << "Text3"
                                                     << "a,b\r\nc\td"
                                                     << "abcd" << 1;
    QTest::addRow("pharmacy mail: outside code page") << "Text6_3" << QString::fromUtf8("ph→@x") << "ph@x" << 1;
}

void TestSettingsWindow::pasting()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    Fixture f;
    f.openAdd();
    QLineEdit* box = f.field(field);
    box->setFocus();
    QApplication::clipboard()->setText(pasted);
    // Ctrl+V brings the whole clipboard text in as one edit; the rows expect one beep per paste,
    // where typing_data expects one per character.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), expected);
    QCOMPARE(f.desktop.log(), QStringList(beeps, QStringLiteral("beep")));
}

void TestSettingsWindow::controlKeysEditDetailBoxes()
{
    Fixture f;
    f.openAdd();
    QLineEdit* reference = f.field(QStringLiteral("Text3"));
    reference->setFocus();
    QTest::keyClicks(reference, QStringLiteral("abc"));
    // Ctrl+A must select all rather than be refused as a character, so the Z typed next replaces
    // abc.
    QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(reference, QStringLiteral("Z"));
    QCOMPARE(reference->text(), QStringLiteral("Z"));
    // Return must neither beep nor press Save; the window stays open.
    QTest::keyClick(reference, Qt::Key_Return);
    QCOMPARE(f.desktop.log(), QStringList());
    QVERIFY(f.settings->isVisible()); // Enter presses no button
    // Escape must not close the window either; only Cancel and the close box close it.
    QTest::keyClick(reference, Qt::Key_Escape);
    QVERIFY(f.settings->isVisible());
}

void TestSettingsWindow::nameLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    // Only an exact, same-case whole name counts as taken: ann smith and Ann Smithers pass.
    QTest::addRow("on the list") << "Ann Smith" << true;
    QTest::addRow("other letter case") << "ann smith" << false;
    QTest::addRow("longer") << "Ann Smithers" << false;
    QTest::addRow("new") << "Carol" << false;
    // An empty box is not matched against the list's empty line.
    QTest::addRow("empty, list has an empty line") << "" << false;
    QTest::addRow("blanks only") << "  " << false;
}

void TestSettingsWindow::nameLeft()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    Fixture f;
    SettingsWindow& w = f.openAdd();
    QLineEdit* name = f.field(QStringLiteral("Text1"));
    QLineEdit* birth = f.field(QStringLiteral("Text2"));
    name->setFocus();
    QTest::keyClicks(name, typed);
    // Leaving the box is what runs the name check.
    f.leave(name, birth);
    if (taken) {
        // A taken name beeps and shows the message. The box is emptied and keeps the focus, so the
        // move to birth never happens.
        QCOMPARE(f.desktop.log(),
                 (QStringList{QStringLiteral("beep"), QStringLiteral("message: Ann Smith Already Exists")}));
        QVERIFY(name->text().isEmpty());
        QCOMPARE(w.focusWidget(), name);
    } else {
        QCOMPARE(f.desktop.log(), QStringList());
        QCOMPARE(name->text(), typed);
        QCOMPARE(w.focusWidget(), birth);
    }
}

void TestSettingsWindow::blanksInTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");  // the name box is left before Save
    QTest::addColumn<QString>("why"); // empty: taken
    using namespace SettingsTexts;
    // The trailing blank is reported as the reason, rather than a clash with the listed name.
    QTest::addRow("blank at the end of a listed name") << "Ann Smith " << true << NameBlankAtEnd;
    QTest::addRow("blank at the start") << " Carol" << true << NameBlankAtStart;
    QTest::addRow("two blanks together") << "Carol  Moss" << true << NameBlanksTogether;
    // The box is never left, so the refusal comes from Save alone.
    QTest::addRow("Save at once") << "Carol " << false << NameBlankAtEnd;
    // A single blank between words is allowed; the empty why marks the name as accepted.
    QTest::addRow("a blank between words") << "Carol Moss" << true << QString();
}

// A name whose blanks make it look like another is refused, with why, when the box is left and on
// Save; the name stays for the blank to be taken out, and nothing is added.
void TestSettingsWindow::blanksInTheName()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QString, why);
    Fixture f;
    SettingsWindow& w = f.openAdd();
    QLineEdit* name = f.field(QStringLiteral("Text1"));
    name->setFocus();
    QTest::keyClicks(name, typed);
    // The full refusal as the desktop logs it: a beep, then NameRefused filled with the name and
    // the reason.
    const QStringList told{QStringLiteral("beep"),
                           QStringLiteral("message: ") + SettingsTexts::NameRefused.arg(typed, why)};
    if (leave) {
        f.leave(name, f.field(QStringLiteral("Text2")));
        // Leaving a refused name beeps with the reason and keeps the focus in the name box; an
        // accepted name lets the focus move on.
        QCOMPARE(f.desktop.takeLog(), why.isEmpty() ? QStringList() : told);
        QCOMPARE(w.focusWidget(), why.isEmpty() ? f.field(QStringLiteral("Text2")) : name);
    }
    // Save comes after, whether or not the box was left.
    f.click(QStringLiteral("Command1_0"));
    if (why.isEmpty()) {
        // An accepted name is appended to the list as one more CRLF line.
        QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList + typed.toLatin1() + "\r\n");
        return;
    }
    // Said once: the click that left the box need not say it again.
    QCOMPARE(f.desktop.takeLog(), leave ? QStringList{QStringLiteral("beep")} : told);
    QVERIFY(w.isVisible());
    // The refused name stays in the box as typed, blanks and all.
    QCOMPARE(name->text(), typed);
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    // No folder is made for a refused name.
    QVERIFY(!QFileInfo::exists(f.dir.filePath(typed)));
}

void TestSettingsWindow::birthLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("message");
    const int day = int(DatePattern::DayFirst);
    const int month = int(DatePattern::MonthFirst);
    const QString dayMessage = QStringLiteral("Please enter a valid date with this format: dd/mm/yyyy");
    QTest::addRow("no such day") << "Carol"
                                 << "31/02/1950" << day << dayMessage;
    QTest::addRow("text") << "Carol"
                          << "soon" << day << dayMessage;
    QTest::addRow("a blank") << "Carol"
                             << " " << day << dayMessage;
    QTest::addRow("valid") << "Carol"
                           << "14/05/1941" << day << QString();
    // Neither 1/2, with no year, nor an empty box is refused on leaving, while a single blank is.
    QTest::addRow("no year") << "Carol"
                             << "1/2" << day << QString();
    QTest::addRow("empty") << "Carol"
                           << "" << day << QString();
    // With no name, or blanks only, the date is not checked at all, so an impossible date passes.
    QTest::addRow("no name: no check") << ""
                                       << "31/02/1950" << day << QString();
    QTest::addRow("blank name: no check") << "   "
                                          << "31/02/1950" << day << QString();
    // Read month first, 14/05/1941 has month 14, so it is refused and the message names
    // mm/dd/yyyy.
    QTest::addRow("month first: day first refused")
        << "Carol"
        << "14/05/1941" << month << QStringLiteral("Please enter a valid date with this format: mm/dd/yyyy");
    QTest::addRow("month first: valid") << "Carol"
                                        << "05/14/1941" << month << QString();
}

void TestSettingsWindow::birthLeft()
{
    QFETCH(QString, name);
    QFETCH(QString, birth);
    QFETCH(int, pattern);
    QFETCH(QString, message);
    Fixture f;
    SettingsWindow& w = f.openAdd(DatePattern(pattern));
    QLineEdit* nameBox = f.field(QStringLiteral("Text1"));
    QLineEdit* birthBox = f.field(QStringLiteral("Text2"));
    QLineEdit* reference = f.field(QStringLiteral("Text3"));
    // setText fills both boxes without key events, so only the leave check is tested.
    nameBox->setText(name);
    birthBox->setText(birth);
    f.leave(birthBox, reference);
    // A refused date is left in the box for correction, not cleared.
    QCOMPARE(birthBox->text(), birth);
    if (message.isEmpty()) {
        QCOMPARE(f.desktop.log(), QStringList());
        QCOMPARE(w.focusWidget(), reference);
    } else {
        QCOMPARE(f.desktop.log(), (QStringList{QStringLiteral("beep"), QStringLiteral("message: ") + message}));
        QCOMPARE(w.focusWidget(), birthBox);
    }
}

void TestSettingsWindow::doubleClicks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");
    QTest::addRow("surgery mail") << "Text5_4"
                                  << "gp@park.example" << strings({"open: mailto:gp@park.example"});
    // Even an empty mail box opens mailto: with nothing after it.
    QTest::addRow("surgery mail, empty") << "Text5_4"
                                         << "" << strings({"open: mailto:"});
    // A web site is opened as typed, with no scheme added.
    QTest::addRow("surgery site") << "Text5_5"
                                  << "www.park.example" << strings({"open: www.park.example"});
    QTest::addRow("pharmacy mail") << "Text6_3"
                                   << "ph@chem.example" << strings({"open: mailto:ph@chem.example"});
    QTest::addRow("pharmacy site") << "Text6_4"
                                   << "https://chem.example" << strings({"open: https://chem.example"});
    // Double-clicks on the name boxes and the reference open nothing, even when the text looks
    // like a site.
    QTest::addRow("surgery name") << "Text5_1"
                                  << "Park Surgery" << QStringList();
    QTest::addRow("pharmacy name") << "Text6_0"
                                   << "Boots" << QStringList();
    QTest::addRow("reference") << "Text3"
                               << "www.x.example" << QStringList();
}

void TestSettingsWindow::doubleClicks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    Fixture f;
    f.openAdd();
    QLineEdit* box = f.field(field);
    box->setText(text);
    QTest::mouseDClick(box, Qt::LeftButton);
    QCOMPARE(f.desktop.log(), log);
    // The double-click must leave the text as it was.
    QCOMPARE(box->text(), text);
}

void TestSettingsWindow::pictures_data()
{
    // whoami holds the bytes for whoami.jpg: jpg means a real red picture, other bytes are written
    // raw, and empty means no file.
    QTest::addColumn<int>("entry"); // 0: add mode
    QTest::addColumn<QByteArray>("whoami");
    QTest::addColumn<bool>("photo");
    QTest::addRow("add mode, whoami.jpg") << 0 << QByteArray("jpg") << true;
    QTest::addRow("add mode, none") << 0 << QByteArray() << false;
    // An unreadable whoami.jpg gives no red, and the log stays empty, so it is passed over
    // silently.
    QTest::addRow("add mode, unreadable whoami.jpg") << 0 << QByteArray("not a picture") << false;
    QTest::addRow("edit mode, details and photo") << 1 << QByteArray("jpg") << true;
    // Entry 2 has a red photo and a red whoami.jpg on disk, yet no red is shown, because the
    // folder has no details file.
    QTest::addRow("edit mode, photo without details") << 2 << QByteArray("jpg") << false;
}

void TestSettingsWindow::pictures()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, whoami);
    QFETCH(bool, photo);
    Fixture f;
    if (whoami == "jpg")
        f.writeRedPicture(QStringLiteral("whoami.jpg"));
    else if (!whoami.isEmpty())
        f.write(QStringLiteral("whoami.jpg"), whoami);
    if (entry == 0)
        f.openAdd();
    else
        f.openEdit(entry);
    const QPixmap picture = f.child<QLabel>(QStringLiteral("Image1"))->pixmap();
    // A picture is shown in every row; its colour alone tells whether one of the red files on disk
    // was used.
    QVERIFY(!picture.isNull());
    QCOMPARE(isRed(picture), photo);
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestSettingsWindow::editModeLoadsSelectedPerson()
{
    Fixture f;
    // The details file names someone else: the window still belongs to the selected person.
    f.write(QStringLiteral("Ann Smith/settings.qdx"), QByteArray(annDetails).replace("Ann Smith,", "Bob Brown,"));
    SettingsWindow& w = f.openEdit(1);
    // Edit mode, so the name box is disabled.
    QVERIFY(!addsName(w));
    QLineEdit* name = f.field(QStringLiteral("Text1"));
    QCOMPARE(name->text(), QStringLiteral("Ann Smith"));
    QVERIFY(!name->isEnabled());
    // Typing into the disabled box changes nothing.
    QTest::keyClicks(name, QStringLiteral("X"));
    QCOMPARE(name->text(), QStringLiteral("Ann Smith"));
    // Each value lands in the box matching its place in the details file, the name box aside.
    const QStringList expected =
        strings({"14/05/1941", "R1", "AB1 2CD", "Dr Jones", "Park Surgery", "PS1 1AA", "0100", "gp@park.example",
                 "www.park.example", "Boots", "PH1 1AA", "0200", "ph@chem.example", "www.chem.example"});
    const QStringList fields = strings({"Text2", "Text3", "Text4", "Text5_0", "Text5_1", "Text5_2", "Text5_3",
                                        "Text5_4", "Text5_5", "Text6_0", "Text6_1", "Text6_2", "Text6_3", "Text6_4"});
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(f.field(fields.at(i))->text(), expected.at(i));
    // Filling the boxes from the file does not count as a change.
    QVERIFY(!w.isWindowModified());
    // Editing works inside the person's own folder.
    QCOMPARE(f.folders.workingFolder(), f.folders.personFolder(QStringLiteral("Ann Smith")));
    // The help line follows the pointer over the disabled name too.
    moveMouseOver(name);
    QCOMPARE(f.helpLine(), QStringLiteral("FULL NAME: Please enter the full name to be used"));
}

void TestSettingsWindow::cancel_data()
{
    QTest::addColumn<int>("entry"); // 0: add mode
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<bool>("closed");
    QTest::addRow("add mode, untouched") << 0 << "" << -1 << true;
    // The boxes filled on opening do not count as changes, so Cancel closes without asking.
    QTest::addRow("edit mode, right after opening") << 1 << "" << -1 << true;
    QTest::addRow("edit mode, person without details") << 2 << "" << -1 << true;
    // x typed in the reference marks the window modified, so Cancel asks: Yes closes and No keeps
    // it open.
    QTest::addRow("changed, yes") << 1 << "x" << int(Answer::Yes) << true;
    QTest::addRow("changed, no") << 1 << "x" << int(Answer::No) << false;
    // In add mode a typed name alone is enough to make Cancel ask.
    QTest::addRow("add mode, a name typed, no") << 0 << "x" << int(Answer::No) << false;
}

void TestSettingsWindow::cancel()
{
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    Fixture f;
    SettingsWindow& w = entry == 0 ? f.openAdd() : f.openEdit(entry);
    // Add mode types into the name box; edit mode types into the reference, since its name box is
    // disabled.
    QLineEdit* box = f.field(entry == 0 ? QStringLiteral("Text1") : QStringLiteral("Text3"));
    QTest::keyClicks(box, typed);
    // The answer must be registered before the click that asks.
    if (answer >= 0)
        f.desktop.expectQuestion(SettingsTexts::CancelQuestion, Answer(answer));
    f.click(QStringLiteral("Command1_1"));
    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(w.isVisible(), !closed);
    QStringList expected;
    if (answer >= 0)
        expected << QStringLiteral("beep") << QStringLiteral("question: Changes made...do you still wish to Cancel");
    QCOMPARE(f.desktop.log(), expected);
    // Cancel writes nothing, whatever the answer.
    QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), annDetails);
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    if (!closed) {
        // The close box gives the edits up without a question.
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.desktop.log(), expected);
        QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), annDetails);
    }
}

void TestSettingsWindow::saveWithoutName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addRow("empty, yes") << "" << int(Answer::Yes);
    QTest::addRow("empty, no") << "" << int(Answer::No);
    QTest::addRow("blanks only, yes") << "   " << int(Answer::Yes);
    // The words Enter Name count as no name at all.
    QTest::addRow("Enter Name, no") << "Enter Name" << int(Answer::No);
}

void TestSettingsWindow::saveWithoutName()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    Fixture f;
    SettingsWindow& w = f.openAdd();
    QTest::keyClicks(f.field(QStringLiteral("Text1")), typed);
    // The reference is filled so the window holds an edit besides the name.
    QTest::keyClicks(f.field(QStringLiteral("Text3")), QStringLiteral("R9"));
    f.desktop.expectQuestion(SettingsTexts::NoNameQuestion, Answer(answer));
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(f.desktop.log(),
             (QStringList{QStringLiteral("beep"),
                          QStringLiteral("question: You haven't created a Name. Do you wish to Cancel?")}));
    // Yes closes without saving and No keeps the window open; either way no folder or list line is
    // added.
    QCOMPARE(w.isVisible(), answer == int(Answer::No));
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown")}));
    // Three selector entries: Add Name and the two people.
    QCOMPARE(nameSelector(*f.window).count(), 3);
}

void TestSettingsWindow::addNameSavesSelectsAndLoads()
{
    Fixture f;
    MainWindow& main = f.openMain();
    // A person is selected first, so the test also shows that adding moves the selection to the
    // new name.
    main.selectEntry(1);
    // The handler is registered before the step that opens the window, and it runs on the window
    // the main window opens for Add Name.
    whenOpen<SettingsWindow>([&](SettingsWindow& w) {
        QVERIFY(addsName(w));
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Carol Jones"));
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("02/03/1960"));
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("Text5_0")), QStringLiteral("Dr Who"));
        w.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        QVERIFY(!w.isVisible());
    });
    // Entry 0 is Add Name; choosing it opens the window that the handler drives.
    main.selectEntry(0); // "Add Name"
    QCOMPARE(f.desktop.log(), QStringList());
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList + "Carol Jones\r\n");
    // Empty boxes become empty fields. The personal line keeps four fields, the GP line six and
    // the chemist line five.
    QCOMPARE(f.read(QStringLiteral("Carol Jones/settings.qdx")),
             QByteArray("\r\nCarol Jones,02/03/1960,,\r\n0\r\nDr Who,,,,,\r\n,,,,\r\n"));
    QCOMPARE(nameSelector(main).count(), 4);
    // The new name is appended at index 3 and selected.
    QCOMPARE(nameSelector(main).currentIndex(), 3);
    QCOMPARE(main.personSelector().selectorText(), QStringLiteral("Carol Jones"));
    QCOMPARE(f.folders.workingFolder(), f.folders.personFolder(QStringLiteral("Carol Jones")));
    // AddingName is cleared once the name is saved.
    QVERIFY(!f.program.AddingName);
    // The main window shows the new person's birth date, which proves the saved details were
    // loaded.
    QCOMPARE(main.findChild<QLineEdit*>(QStringLiteral("dob"))->text(), QStringLiteral("02/03/1960"));
    // The new person has no manifest, so the table is empty.
    QVERIFY(tableText(main, 0, Column::medname).isEmpty());
}

void TestSettingsWindow::saveNewName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderExists");
    QTest::addRow("only a name") << "Zed" << false;
    // Names differing only in letter case are separate names here, so this one is saved as new.
    QTest::addRow("other letter case of a listed name") << "ann smith" << false;
    // What a file system blind to letter case does with "ann smith": the folder is there already;
    // with a file not of a person's in it, it is not offered back.
    QTest::addRow("folder exists") << "Carol" << true;
}

void TestSettingsWindow::saveNewName()
{
    QFETCH(QString, name);
    QFETCH(bool, folderExists);
    Fixture f;
    if (folderExists) {
        // The folder already holds a stray file, so the name's folder cannot be made fresh.
        QDir(f.dir.path()).mkdir(name);
        f.write(name + QStringLiteral("/letter.odt"), "x");
    }
    SettingsWindow& w = f.openAdd();
    QLineEdit* nameBox = f.field(QStringLiteral("Text1"));
    nameBox->setFocus();
    QTest::keyClicks(nameBox, name);
    f.leave(nameBox, f.field(QStringLiteral("Text2")));
    f.click(QStringLiteral("Command1_0"));
    // A failure adds nothing and keeps the window open with what was typed.
    QCOMPARE(w.isVisible(), folderExists);
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), folderExists ? nameList : nameList + name.toLatin1() + "\r\n");
    const QByteArray details = f.read(name + QStringLiteral("/settings.qdx"));
    if (folderExists) {
        const QStringList log = f.desktop.log();
        QCOMPARE(log.size(), 2);
        // The first log entry is the beep; the second is the message, which starts with this line.
        QVERIFY(log.at(1).startsWith(QStringLiteral("message: Error creating directory\n")));
        QCOMPARE(nameBox->text(), name);
        QVERIFY(details.isEmpty());
        QCOMPARE(nameSelector(*f.window).count(), 3);
        // Nothing is selected after the failed save, and no entry is added.
        QCOMPARE(nameSelector(*f.window).currentIndex(), -1);
    } else {
        QCOMPARE(f.desktop.log(), QStringList());
        // With only a name, the details file is the fixed skeleton:
        // \r\nZed,,,\r\n0\r\n,,,,,\r\n,,,,\r\n.
        QCOMPARE(details, "\r\n" + name.toLatin1() + ",,,\r\n0\r\n,,,,,\r\n,,,,\r\n");
        QCOMPARE(nameSelector(*f.window).count(), 4);
        QCOMPARE(f.window->personSelector().selectorText(), name);
        // Saving a new person leaves the other people's details untouched.
        QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), annDetails);
    }
}

// A name too long for a folder: the message says so in words and names the data folder whole.
void TestSettingsWindow::nameTooLongForAFolder()
{
    Fixture f;
    SettingsWindow& w = f.openAdd();
    // Z plus 300 a's is 301 characters, the number the message must state.
    const QString name = QString(300, u'a').prepend(u'Z');
    QLineEdit* nameBox = f.field(QStringLiteral("Text1"));
    nameBox->setFocus();
    QTest::keyClicks(nameBox, name);
    // Leaving first runs the name check, so Save goes on to try making the folder.
    f.leave(nameBox, f.field(QStringLiteral("Text2")));
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(w.isVisible());
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    const QStringList log = f.desktop.log();
    QCOMPARE(log.size(), 2);
    const QString message = log.at(1);
    QVERIFY2(message.startsWith(QStringLiteral("message: Error creating directory\n")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("a name of 301 characters is longer than a folder's name may be")),
             qPrintable(message));
    // The name itself is not echoed: not even its first 40 characters appear.
    QVERIFY2(!message.contains(name.left(40)), qPrintable(message));
    // The message ends with the data folder path, cleaned and with native separators.
    QVERIFY2(message.endsWith(QDir::toNativeSeparators(QDir::cleanPath(f.dir.path()))), qPrintable(message));
}

void TestSettingsWindow::editModeSave()
{
    Fixture f;
    SettingsWindow& w = f.openEdit(1);
    QLineEdit* reference = f.field(QStringLiteral("Text3"));
    // selectAll, then typing, replaces the loaded value.
    reference->selectAll();
    QTest::keyClicks(reference, QStringLiteral("R2"));
    QLineEdit* birth = f.field(QStringLiteral("Text2"));
    birth->selectAll();
    QTest::keyClicks(birth, QStringLiteral("15/05/1941"));
    // A cleared box is saved as an empty last field on the chemist line.
    f.field(QStringLiteral("Text6_4"))->clear();
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(!w.isVisible());
    QCOMPARE(f.desktop.log(), QStringList());
    // Only the changed fields differ from the first person's details.
    QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")),
             QByteArray("\r\nAnn Smith,15/05/1941,R2,AB1 2CD\r\n0\r\n"
                        "Dr Jones,Park Surgery,PS1 1AA,0100,gp@park.example,www.park.example\r\n"
                        "Boots,PH1 1AA,0200,ph@chem.example,\r\n"));
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    // The main window's birth and reference fields take the saved values at once.
    QCOMPARE(f.window->findChild<QLineEdit*>(QStringLiteral("dob"))->text(), QStringLiteral("15/05/1941"));
    QCOMPARE(f.window->findChild<QLineEdit*>(QStringLiteral("ref"))->text(), QStringLiteral("R2"));
    QCOMPARE(nameSelector(*f.window).count(), 3);
    // The selection stays on the edited person, and the table still shows the manifest.
    QCOMPARE(nameSelector(*f.window).currentIndex(), 1);
    QCOMPARE(tableText(*f.window, 0, Column::medname), QStringLiteral("Aspirin"));
}

void TestSettingsWindow::editModeSaveFailureKeepsWindowOpen()
{
    Fixture f;
    SettingsWindow& w = f.openEdit(2); // Bob Brown: no details yet
    QTest::keyClicks(f.field(QStringLiteral("Text3")), QStringLiteral("B7"));
    // Removing the folder after the window opened makes the save fail.
    QVERIFY(QDir(f.dir.filePath(QStringLiteral("Bob Brown"))).removeRecursively());
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(w.isVisible());
    // The window stays open and still modified, with the typed B7 kept.
    QVERIFY(w.isWindowModified());
    const QStringList log = f.desktop.takeLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    QVERIFY(log.at(1).startsWith(QStringLiteral("message: Sorry: the details could not be saved")));
    QCOMPARE(f.field(QStringLiteral("Text3"))->text(), QStringLiteral("B7"));
    // The failed save leaves nothing in the data folder, and the main window's reference stays
    // empty.
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("settings.qdx"))));
    QVERIFY(f.window->findChild<QLineEdit*>(QStringLiteral("ref"))->text().isEmpty());
}

void TestSettingsWindow::deleteThroughSettingsEmptiesTable()
{
    Fixture f;
    MainWindow& main = f.openMain();
    main.selectEntry(1);
    QCOMPARE(tableText(main, 0, Column::medname), QStringLiteral("Aspirin"));
    f.desktop.expectQuestion(QStringLiteral("Are you SURE you wish to Delete Ann Smith and ALL its associated Data?"),
                             Answer::Yes);
    // The handler presses Delete on the window the Settings button opens, which is in edit mode
    // for the selected person.
    whenOpen<SettingsWindow>([](SettingsWindow& w) {
        QVERIFY(!addsName(w));
        w.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
        QVERIFY(!w.isVisible());
    });
    // Command1_6 is the main window's Settings button.
    main.findChild<QPushButton*>(QStringLiteral("Command1_6"))->click(); // "Settings"
    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(f.desktop.log(),
             (QStringList{
                 QStringLiteral("beep"),
                 QStringLiteral("question: Are you SURE you wish to Delete Ann Smith and ALL its associated Data?")}));
    // The deleted name leaves the selector, Bob Brown moves to index 1, and the selection is
    // cleared.
    QCOMPARE(nameSelector(main).count(), 2);
    QCOMPARE(nameSelector(main).itemText(1), QStringLiteral("Bob Brown"));
    QCOMPARE(main.personSelector().selectorText(), QStringLiteral("Select Name"));
    QVERIFY(tableText(main, 0, Column::medname).isEmpty());
    QVERIFY(!f.program.NameRemoved); // read and cleared by "Settings"
    QVERIFY(!f.program.SelectorQuiet);
    // The list is rewritten without the deleted name, and its empty line is kept: the old list
    // becomes \r\nBob Brown\r\n.
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), QByteArray("\r\nBob Brown\r\n"));
    // The person's folder goes, while the other person's folder is left intact.
    QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("Ann Smith"))));
    QVERIFY(QFileInfo::exists(f.dir.filePath(QStringLiteral("Bob Brown/medic_photo.jpg"))));
    // After the delete, work returns to the data folder.
    QVERIFY(f.folders.workingIsDataFolder());
}

namespace {

// A selector that notes whether the selector was quiet each time an entry left it.
class RecordingSelector final : public PersonSelector
{
public:
    // Keeps a reference to the program state, which must outlive the selector; selected is the
    // entry index, and -1 means none.
    RecordingSelector(const ProgramState& program, QStringList entries, int selected)
        : m_program(program), m_entries(std::move(entries)), m_selected(selected)
    {
    }
    QString selectorText() const override
    {
        return m_selected < 0 ? QStringLiteral("Select Name") : m_entries.at(m_selected);
    }
    int selectedEntry() const override { return m_selected; }
    int entryCount() const override { return int(m_entries.size()); }
    QString entryText(int index) const override { return m_entries.at(index); }
    void appendEntry(const QString& name) override { m_entries.append(name); }
    // Notes SelectorQuiet as it stood at each removal, and drops the selection when the selected
    // entry is the one removed.
    void removeEntry(int index) override
    {
        m_entries.removeAt(index);
        quietOnRemoval.append(m_program.SelectorQuiet);
        if (index == m_selected)
            m_selected = -1;
    }
    void selectEntry(int index) override { m_selected = index; }
    void clearSelection() override { m_selected = -1; }
    // Does nothing; this test checks no main window fields.
    void setDateOfBirthAndReference(const QString&, const QString&) override {}

    QList<bool> quietOnRemoval;
    const QStringList& entries() const { return m_entries; }

private:
    const ProgramState& m_program;
    QStringList m_entries;
    int m_selected;
};

} // namespace

void TestSettingsWindow::deleteTakesEveryLineOutQuietly()
{
    Fixture f;
    // The same name twice, so the delete must take out every line holding it.
    f.write(QStringLiteral("userlist.qdx"), "Ann Smith\r\nBob Brown\r\nAnn Smith\r\n");
    // Mirrors the file behind Add Name, with the first Ann Smith selected.
    RecordingSelector selector(f.program, strings({"Add Name", "Ann Smith", "Bob Brown", "Ann Smith"}), 1);
    f.folders.enterPersonFolder(QStringLiteral("Ann Smith"));
    // Built with no parent and with this selector, so no main window takes part.
    SettingsWindow w({f.folders, f.program, f.desktop, DatePattern::DayFirst, selector});
    w.show();
    f.desktop.expectQuestion(QStringLiteral("Are you SURE you wish to Delete Ann Smith and ALL its associated Data?"),
                             Answer::Yes);
    w.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    QVERIFY(!w.isVisible());
    // Both Ann Smith entries are removed from the selector.
    QCOMPARE(selector.entries(), (strings({"Add Name", "Bob Brown"})));
    // Each removal happened while SelectorQuiet was set, and it is cleared again afterwards.
    QCOMPARE(selector.quietOnRemoval, (QList<bool>{true, true}));
    QVERIFY(!f.program.SelectorQuiet);
    // NameRemoved stays set, because nothing here plays the main window's part of clearing it.
    QVERIFY(f.program.NameRemoved);
    QCOMPARE(selector.selectedEntry(), -1);
    // The file keeps only the other name, with no line added.
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), QByteArray("Bob Brown\r\n"));
}

void TestSettingsWindow::deleteAnsweredNo()
{
    Fixture f;
    SettingsWindow& w = f.openEdit(1);
    f.desktop.expectQuestion(QStringLiteral("Are you SURE you wish to Delete Ann Smith and ALL its associated Data?"),
                             Answer::No);
    // Answering No leaves the window open and every file and selector entry as it was.
    f.click(QStringLiteral("Command1_2"));
    QVERIFY(w.isVisible());
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), annDetails);
    QCOMPARE(nameSelector(*f.window).count(), 3);
    QVERIFY(!f.program.NameRemoved);
}

void TestSettingsWindow::deleteBeforeAnyNameList()
{
    // No name list, no person folders.
    Fixture f(false);
    MainWindow& main = f.openMain();
    SettingsWindow& w = f.openAdd();
    // The name typed in add mode is what the question names.
    QTest::keyClicks(f.field(QStringLiteral("Text1")), QStringLiteral("Ann"));
    f.desktop.expectQuestion(QStringLiteral("Are you SURE you wish to Delete Ann and ALL its associated Data?"),
                             Answer::Yes);
    f.click(QStringLiteral("Command1_2"));
    QVERIFY(f.desktop.allQuestionsAsked());
    // Deleting with no name list leaves the window open, deletes nothing and sets no flags.
    QVERIFY(w.isVisible());
    QVERIFY(!f.program.NameRemoved);
    QVERIFY(!f.program.SelectorQuiet);
    // The data folder stays empty: no list file is created.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(nameSelector(main).count(), 1);
}

void TestSettingsWindow::deleteInAddMode_data()
{
    QTest::addColumn<QString>("name");
    // The question names whatever is in the box, even nothing.
    QTest::addRow("empty name") << "";
    QTest::addRow("blank name") << "  ";
    QTest::addRow("new name") << "Zed";
}

void TestSettingsWindow::deleteInAddMode()
{
    QFETCH(QString, name);
    Fixture f;
    // A stray file, to show that deleting in add mode touches nothing on disk.
    f.write(QStringLiteral("notes.txt"), "keep");
    MainWindow& main = f.openMain();
    // A person is selected before Add Name is set up, to show that person survives.
    main.selectEntry(2);
    SettingsWindow& w = f.openAdd();
    f.field(QStringLiteral("Text1"))->setText(name);
    f.desktop.expectQuestion(
        QStringLiteral("Are you SURE you wish to Delete %1 and ALL its associated Data?").arg(name), Answer::Yes);
    f.click(QStringLiteral("Command1_2"));
    // The window closes, yet the list, the folders and the selector count are untouched.
    QVERIFY(!w.isVisible());
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown"), QStringLiteral("notes.txt"),
                          QStringLiteral("userlist.qdx")}));
    QCOMPARE(QDir(f.dir.filePath(QStringLiteral("Bob Brown"))).entryList(QDir::Files),
             QStringList{QStringLiteral("medic_photo.jpg")});
    QCOMPARE(nameSelector(main).count(), 3);
    // The selection is cleared and NameRemoved set, as after a real delete.
    QCOMPARE(main.personSelector().selectorText(), QStringLiteral("Select Name"));
    QVERIFY(f.program.NameRemoved);
    QVERIFY(f.folders.workingIsDataFolder());
}

void TestSettingsWindow::realMessageBoxKeepsFocusOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("textAfter");
    QTest::addRow("date of birth") << "Text2"
                                   << "31/02/1950"
                                   << "Please enter a valid date with this format: dd/mm/yyyy"
                                   << "31/02/1950";
    // A taken name is cleared on leaving, so the box ends empty.
    QTest::addRow("name on the list") << "Text1"
                                      << "Bob Brown"
                                      << "Bob Brown Already Exists"
                                      << "";
}

void TestSettingsWindow::realMessageBoxKeepsFocusOnce()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    QFETCH(QString, textAfter);
    Fixture f;
    // A real desktop, so the window shows real message boxes instead of logging to the scripted
    // one.
    QtDesktop real;
    f.openMain();
    f.program.AddingName = true;
    f.folders.enterDataFolder();
    // Set up as openAdd would, but with the real desktop passed in.
    f.settings = std::make_unique<SettingsWindow>(
        SettingsContext{f.folders, f.program, real, DatePattern::DayFirst, f.window->personSelector()}, f.window.get());
    SettingsWindow& w = *f.settings;
    Fixture::show(w);
    // A name is filled so the date check runs; without one, birthLeft shows the date is not
    // checked.
    if (field != QLatin1String("Text1"))
        f.field(QStringLiteral("Text1"))->setText(QStringLiteral("Carol"));
    QLineEdit* box = f.field(field);
    box->setFocus();
    QTest::keyClicks(box, typed);

    QStringList shown;
    {
        QStringList boxTexts; // every message box, closed as OK would
        // Accepts each message box that opens and records its text.
        ModalDriver<QMessageBox> closer([&](QMessageBox& box) {
            boxTexts << box.text();
            box.accept();
        });
        // Moving the focus out of the box runs the leave check that shows the box.
        f.field(QStringLiteral("Text3"))->setFocus(Qt::TabFocusReason);
        // Waits until a box has been shown and closed.
        QTRY_VERIFY(!boxTexts.isEmpty() && !QApplication::activeModalWidget());
        // Reactivating the window returns the focus to the checked box; a second check at that
        // point would show another box.
        w.activateWindow();
        // A second box would come up with the focus back in the window.
        QTRY_VERIFY(QApplication::activeWindow() == &w);
        // Copied while the driver is alive, before the scope ends and the driver goes.
        shown = boxTexts;
    }
    // Exactly one box, with the expected text.
    QCOMPARE(shown, QStringList{boxText});
    QCOMPARE(box->text(), textAfter);
    // The focus stays in the checked box after the message.
    QCOMPARE(w.focusWidget(), box);
    QVERIFY(w.isVisible());
}

DOSEWICK_TEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
