/*
 * Tests the knowledge base window, which lists web sites as radio options read from a list file,
 * and its editor for that list. ToolsFixture writes list files into a folder, opens the main
 * window and clicks the button that shows the knowledge base; handlers registered with onNextModal
 * act inside each modal window before it closes, and nest to reach the editor. shownBy records
 * captions, object names, height and positions, and Shown compares them with design sizes in twips
 * through Twips. The scripted desktop logs beeps, messages and opened addresses, and answers the
 * editor's close question; one test uses the real desktop with real message boxes instead.
 */
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "test_main.h"
#include "tools_fixture.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/tools_texts.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/twips.h"

#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <optional>

using namespace dosewick;

namespace {

// The captions of the list used when no list file is there, in the order shown.
const QStringList defaultCaptions = {QStringLiteral("Medicine/Drug Checker"), QStringLiteral("Sympton Checker"),
                                     QStringLiteral("Care and Support"), QStringLiteral("Healthy Living"),
                                     QStringLiteral("Search for Services e.g. Dentist")};

// The options shown, top to bottom.
QList<QRadioButton*> options(QWidget* w)
{
    // The search order of findChildren is not the order on screen, so the options are sorted by
    // their top edge.
    QList<QRadioButton*> shown = w->findChildren<QRadioButton*>();
    std::sort(shown.begin(), shown.end(), [](QRadioButton* a, QRadioButton* b) { return a->y() < b->y(); });
    return shown;
}

QStringList captions(QWidget* w)
{
    QStringList texts;
    for (QRadioButton* option : options(w))
        texts << option->text();
    return texts;
}

// The editor's boxes come in pairs: a caption at 2 × row and its address at 2 × row + 1, so boxes
// 18 and 19 hold row 9.
FilteredLineEdit* box(WebListEditor* e, int index)
{
    return e->findChild<FilteredLineEdit*>(QStringLiteral("Text1_%1").arg(index));
}

void press(QWidget* w, const QString& button)
{
    w->findChild<QPushButton*>(button)->click();
}

// The design's outer heights count a title bar above the window's own area.
constexpr int titleBarTwips = 450;

// What the knowledge base shows when it opens, and how it is laid out.
struct Shown
{
    QStringList captions;
    QStringList names;
    // The window's client height, not its frame height.
    int height = 0; // pixels
    QList<int> buttonTops;
    // Empty until shownBy has seen a window, and holds the twips-to-pixel conversion for that
    // window.
    std::optional<Twips> twips;
    // Stays true only if every option sits exactly on the designed step.
    bool evenSteps = true;
    bool noneChecked = true;

    // The pixels of the design's outer height, in twips; none while no window was shown.
    int heightOf(int outerTwips) const { return twips ? (*twips)(outerTwips - titleBarTwips) : -1; }
    bool buttonsFromBottom(int outerTwips) const
    {
        // True only when there are exactly three buttons and all three share the top of outer
        // height minus 1000 twips; for 5760 that is 4760 twips.
        return twips && buttonTops.size() == 3 && buttonTops.count((*twips)(outerTwips - 1000)) == 3;
    }
};

Shown shownBy(KnowledgeBaseWindow* w)
{
    const Twips twips(*w);
    // Names and button tops start empty and are filled below.
    Shown shown{captions(w), {}, w->height(), {}, twips};
    const QList<QRadioButton*> column = options(w);
    for (qsizetype i = 0; i < column.size(); ++i) {
        shown.names << column[i]->objectName();
        // Option i must sit at 1680 + 480 × i twips, so the third option (i = 2) sits at 2640.
        shown.evenSteps = shown.evenSteps && column[i]->y() == twips(1680 + 480 * int(i));
        shown.noneChecked = shown.noneChecked && !column[i]->isChecked();
    }
    for (int i = 0; i < 3; ++i)
        shown.buttonTops << w->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i))->y();
    return shown;
}

} // namespace

class TestKnowledgeBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultListAndWords();
    void listFileSetsOptionsAndHeight_data();
    void listFileSetsOptionsAndHeight();
    void listOfTheSelectedPerson();
    void goToWebSite_data();
    void goToWebSite();
    void editorShowsAtMostTenEntries();
    void editorSaveShowsExactlyTheSavedEntries();
    void editorCloseAsksOnlyAfterAKey_data();
    void editorCloseAsksOnlyAfterAKey();
    void unreadableListAndFailedSave();
    void realQuestionBoxInTheEditor();
};

void TestKnowledgeBase::defaultListAndWords()
{
    ToolsFixture f;
    MainWindow& main = f.open();
    // Fixes the main window's place, so the checks on where the knowledge base opens have a known
    // start.
    main.move(60, 40);
    Shown shown;
    QString caption, intro, note, editorCaption;
    QStringList tips, editorTips;
    QRect place;
    int clientWidth = 0;
    // Everything is read while the modal window is open and checked after the click returns,
    // because the window is gone by then.
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        shown = shownBy(w);
        caption = w->windowTitle();
        intro = w->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        note = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        for (int i = 0; i < 3; ++i) {
            const auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i));
            tips << button->text() + u'|' + button->toolTip();
        }
        place = w->frameGeometry();
        clientWidth = w->width();
        // Registered before Edit is pressed, so it is ready when the editor opens; the editor is
        // closed with Command1_1 and no key, so no question is asked.
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            editorCaption = e->windowTitle();
            editorTips << box(e, 0)->toolTip() << box(e, 19)->toolTip();
            press(e, QStringLiteral("Command1_1"));
        });
        // Command1_2 opens the editor, and Command1_1 then closes the knowledge base.
        press(w, QStringLiteral("Command1_2"));
        press(w, QStringLiteral("Command1_1"));
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(caption, QStringLiteral("Dosewick - External Help"));
    QCOMPARE(shown.captions, defaultCaptions);
    // Five options give the design's outer height of 5760 twips.
    QCOMPARE(shown.height, shown.heightOf(5760));
    QVERIFY(shown.evenSteps);
    QVERIFY(shown.buttonsFromBottom(5760));
    QVERIFY(shown.noneChecked);
    QCOMPARE(intro, QStringLiteral("This list is of the  Knowledge base. It may be changed/edited by you to suit your "
                                   "own country/circumstances. Click Edit button below to make changes. "));
    QCOMPARE(note, QStringLiteral("NOTE: Selecting below  will take you to External Web Sites. You are entirely "
                                  "responsible for your use of them. Only act on any information gleaned AFTER "
                                  "consultation with your doctor."));
    QCOMPARE(tips, (QStringList{QStringLiteral("Go to Web Site|Click after Selecting an Option to go to that Web Site"),
                                QStringLiteral("Close|Close this Window"),
                                QStringLiteral("Edit List|Click to Add, Change, Delete We Bistes")}));
    // A third of the way across the main window, level with it, but never off the screen.
    const QRect screen = main.screen()->availableGeometry();
    QCOMPARE(place.top(), main.frameGeometry().top());
    QVERIFY(place.left() <= main.frameGeometry().left() + main.frameGeometry().width() / 3);
    // The window's left edge and its client width must both fit inside the screen's available
    // area.
    QVERIFY(place.left() >= screen.left() && place.left() + clientWidth <= screen.right() + 1);
    QCOMPARE(editorCaption, QStringLiteral("Dosewick - Web Site List"));
    QCOMPARE(editorTips,
             (QStringList{QStringLiteral(" Enter a Caption for the Web Site. e.g. Medicine Finder"),
                          QStringLiteral(" Enter a Web Site Address e.g. http://www.nhs.uk/service-search")}));
    // Opening, editing and closing without changes leaves nothing in the log.
    QVERIFY(f.desktop.takeLog().isEmpty());
}

void TestKnowledgeBase::listFileSetsOptionsAndHeight_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("captions");
    // The design's outer height in twips, which grows by 500 with each option shown: one option
    // gives 3760, two give 4260, eleven give 8760.
    QTest::addColumn<int>("height");
    QTest::addRow("two entries") << QByteArray("GP,www.gp.example\r\nNHS 111,https://111.example\r\n")
                                 << QStringList{QStringLiteral("GP"), QStringLiteral("NHS 111")} << 4260;
    // An empty list file does not fall back to the whole default list; only its first caption is
    // shown.
    QTest::addRow("empty file keeps the first default") << QByteArray() << QStringList{defaultCaptions.first()} << 3760;
    QByteArray eleven;
    QStringList elevenCaptions;
    // Writes twelve lines but expects only the first eleven captions, since the window shows no
    // more than eleven.
    for (int i = 0; i < 12; ++i) {
        eleven += QByteArray("Site ") + QByteArray::number(i) + ",www.site" + QByteArray::number(i) + ".example\r\n";
        if (i < 11)
            elevenCaptions << QStringLiteral("Site %1").arg(i);
    }
    QTest::addRow("twelve entries show the first eleven") << eleven << elevenCaptions << 8760;
    // A line without a caption leaves no hole in the column.
    QTest::addRow("line without caption") << QByteArray("A,a.example\r\n,b.example\r\nC,c.example\r\n")
                                          << QStringList{QStringLiteral("A"), QStringLiteral("C")} << 4260;
}

void TestKnowledgeBase::listFileSetsOptionsAndHeight()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, captions);
    QFETCH(int, height);
    ToolsFixture f;
    // The list file is written before open, so the window reads it on first showing.
    f.write(QStringLiteral("websites.qdx"), file);
    f.open();
    Shown shown;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        shown = shownBy(w);
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(shown.captions, captions);
    QCOMPARE(shown.height, shown.heightOf(height));
    QVERIFY(shown.evenSteps);
    QVERIFY(shown.buttonsFromBottom(height));
}

void TestKnowledgeBase::listOfTheSelectedPerson()
{
    ToolsFixture f;
    f.write(QStringLiteral("websites.qdx"), "Everyone,www.all.example\r\n");
    f.write(QStringLiteral("Ann Smith/websites.qdx"), "Ann's,www.ann.example\r\n");
    f.open();
    // Selecting a person makes the window read the list in that person's own folder, in place of
    // the shared one.
    f.select(1);
    QStringList shown;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        shown = captions(w);
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(shown, QStringList{QStringLiteral("Ann's")});
}

void TestKnowledgeBase::goToWebSite_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: the default list
    // Index into the options as shown, top to bottom.
    QTest::addColumn<int>("option");      // -1: none chosen
    QTest::addColumn<QStringList>("log");
    // Going to a site with no option chosen, or with an option that has no address, gives a beep
    // and a message and opens nothing.
    const QStringList refused{QStringLiteral("beep"),
                              QStringLiteral("message: Please set the website address in the list first")};
    QTest::addRow("none chosen") << QByteArray() << -1 << refused;
    QTest::addRow("default entry")
        << QByteArray() << 2
        << QStringList{QStringLiteral(
               "open: http://www.nhs.uk/Conditions/social-care-and-support-guide/Pages/what-is-social-care.aspx")};
    QTest::addRow("caption without address") << QByteArray("GP,www.gp.example\r\nDentist,\r\n") << 1 << refused;
    // A mail address is passed on to the desktop unchanged, with no web prefix added.
    QTest::addRow("mail address") << QByteArray("GP,mailto:gp@example.org\r\n") << 0
                                  << QStringList{QStringLiteral("open: mailto:gp@example.org")};
}

void TestKnowledgeBase::goToWebSite()
{
    QFETCH(QByteArray, file);
    QFETCH(int, option);
    QFETCH(QStringList, log);
    ToolsFixture f;
    if (!file.isEmpty())
        f.write(QStringLiteral("websites.qdx"), file);
    f.open();
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        if (option >= 0)
            options(w).at(option)->click();
        // Command1_0 goes to the chosen site.
        press(w, QStringLiteral("Command1_0"));
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    // takeLog holds exactly what the desktop was asked to do: a beep and a message, or one opened
    // address.
    QCOMPARE(f.desktop.takeLog(), log);
}

void TestKnowledgeBase::editorShowsAtMostTenEntries()
{
    ToolsFixture f;
    QByteArray eleven, ten;
    // Eleven lines go into the file; ten holds the first ten, which is what saving from the editor
    // must write back.
    for (int i = 0; i < 11; ++i) {
        const QByteArray line = "Site " + QByteArray::number(i) + ",www.site" + QByteArray::number(i) + ".example\r\n";
        eleven += line;
        if (i < 10)
            ten += line;
    }
    f.write(QStringLiteral("websites.qdx"), eleven);
    f.open();
    QString lastCaption, lastAddress;
    int shownAfterSave = 0;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            // The editor's last pair of boxes holds row 9, so the eleventh line is not shown in
            // the editor.
            lastCaption = box(e, 18)->text();
            lastAddress = box(e, 19)->text();
            press(e, QStringLiteral("Command1_0"));
        });
        press(w, QStringLiteral("Command1_2"));
        // Counted after the editor closes, when the window has reloaded the saved list.
        shownAfterSave = int(options(w).size());
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(lastCaption, QStringLiteral("Site 9"));
    QCOMPARE(lastAddress, QStringLiteral("www.site9.example"));
    QCOMPARE(f.read(QStringLiteral("websites.qdx")), ten);
    // The saved file and the reloaded window both hold ten entries, one fewer than were read.
    QCOMPARE(shownAfterSave, 10);
}

void TestKnowledgeBase::editorSaveShowsExactlyTheSavedEntries()
{
    ToolsFixture f;
    f.open();
    bool changedByComma = false;
    QString captionAfterComma;
    QStringList shown;
    int height = 0; // pixels
    int designed = -1;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            // Row 0 gets a new address, row 1 loses its caption, row 2 its address; row 5 is new.
            box(e, 1)->setFocus();
            box(e, 1)->selectAll();
            QTest::keyClicks(box(e, 1), QStringLiteral("www.drugs.example"));
            box(e, 2)->clear();
            box(e, 5)->clear();
            // A comma in a caption would break the comma-separated line, so it types nothing, yet
            // the key still marks the editor as changed.
            QTest::keyClick(box(e, 10), u',');
            changedByComma = e->changed();
            captionAfterComma = box(e, 10)->text();
            // The comma inside this text is dropped too, leaving "Chemist late".
            QTest::keyClicks(box(e, 10), QStringLiteral("Chemist, late"));
            QTest::keyClicks(box(e, 11), QStringLiteral("www.chemist.example"));
            // Saving drops the row whose caption was emptied and keeps the row with a caption but
            // no address, saved with an empty address.
            press(e, QStringLiteral("Command1_0"));
        });
        press(w, QStringLiteral("Command1_2"));
        shown = captions(w);
        height = w->height();
        // Five entries remain after the save, and the window takes the design height for five.
        designed = Twips(*w)(5760 - titleBarTwips);
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QVERIFY(changedByComma);
    QCOMPARE(captionAfterComma, QString());
    // Lines end in carriage return and line feed, and rows without a caption leave no gap.
    QCOMPARE(f.read(QStringLiteral("websites.qdx")),
             QByteArray("Medicine/Drug Checker,www.drugs.example\r\n"
                        "Care and Support,\r\n"
                        "Healthy Living,http://www.nhs.uk/livewell/Pages/Livewellhub.aspx\r\n"
                        "Search for Services e.g. Dentist,http://www.nhs.uk/service-search\r\n"
                        "Chemist late,www.chemist.example\r\n"));
    QCOMPARE(shown, (QStringList{QStringLiteral("Medicine/Drug Checker"), QStringLiteral("Care and Support"),
                                 QStringLiteral("Healthy Living"), QStringLiteral("Search for Services e.g. Dentist"),
                                 QStringLiteral("Chemist late")}));
    QCOMPARE(height, designed);
}

void TestKnowledgeBase::editorCloseAsksOnlyAfterAKey_data()
{
    // The key pressed in the first caption box before Close.
    QTest::addColumn<int>("key"); // 0: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("openAfterFirstClose");
    // Opening and closing with no key asks nothing and closes.
    QTest::addRow("no key") << 0 << -1 << false;
    // Tab moves to the next box but does not count as a change, so nothing is asked.
    QTest::addRow("Tab to the next box only") << int(Qt::Key_Tab) << -1 << false;
    // A typed letter counts as a change; No keeps the editor open with the typed text.
    QTest::addRow("typed, No keeps the edits") << int(Qt::Key_X) << int(Answer::No) << true;
    // An arrow key changes no text but still counts as a key, so the question comes; Yes lets the
    // editor close.
    QTest::addRow("arrow key, Yes") << int(Qt::Key_Left) << int(Answer::Yes) << false;
}

void TestKnowledgeBase::editorCloseAsksOnlyAfterAKey()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(bool, openAfterFirstClose);
    ToolsFixture f;
    // A question is only expected when an answer is given; a question that was not expected would
    // fail the check.
    if (answer >= 0)
        f.desktop.expectQuestion(QStringLiteral("Changes made...do you still wish to Close"), Answer(answer));
    f.open();
    bool open = false;
    QString kept;
    QStringList shown;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            // The key goes to box 0 without setting the focus first, and the letter lands before
            // the existing caption.
            if (key)
                QTest::keyClick(box(e, 0), Qt::Key(key));
            press(e, QStringLiteral("Command1_1"));
            open = e->isVisible();
            kept = box(e, 0)->text();
            if (open)
                e->done(QDialog::Rejected);
        });
        press(w, QStringLiteral("Command1_2"));
        shown = captions(w);
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(open, openAfterFirstClose);
    if (open)
        QCOMPARE(kept, QStringLiteral("xMedicine/Drug Checker"));
    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(shown, defaultCaptions);
    // Closing never saves: the window still shows the defaults and no list file is created.
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("websites.qdx"))));
}

void TestKnowledgeBase::unreadableListAndFailedSave()
{
    // A folder where the list file should be: it can be neither read nor replaced.
    ToolsFixture f;
    // A folder with something in it sits at the list file's path, so the list can neither be read
    // nor replaced by a file.
    QDir(f.dir.path()).mkpath(QStringLiteral("websites.qdx/inside"));
    f.open();
    bool open = false;
    QStringList log, openingLog, shown;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        // Taken as soon as the window opens, so the read failure is kept apart from the later save
        // failure.
        openingLog = f.desktop.takeLog();
        shown = captions(w);
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            QTest::keyClicks(box(e, 0), QStringLiteral("GP"));
            press(e, QStringLiteral("Command1_0"));
            open = e->isVisible();
            log = f.desktop.takeLog();
            e->done(QDialog::Rejected);
        });
        press(w, QStringLiteral("Command1_2"));
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    QCOMPARE(openingLog.size(), 2);
    // The second logged entry is the failed-read message; on failure all entries are printed,
    // joined by bars.
    QVERIFY2(openingLog.at(1).startsWith(QStringLiteral("message: ") + KnowledgeBaseTexts::ListNotRead),
             qPrintable(openingLog.join(u'|')));
    // A list that cannot be read falls back to the default captions.
    QCOMPARE(shown, defaultCaptions);
    // The editor stays open after the failed save, with a beep followed by the failed-save
    // message.
    QVERIFY(open);
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    QVERIFY2(log.at(1).startsWith(QStringLiteral("message: ") + KnowledgeBaseTexts::ListNotSaved),
             qPrintable(log.at(1)));
}

void TestKnowledgeBase::realQuestionBoxInTheEditor()
{
    ToolsFixture f;
    // Real message boxes are used here instead of scripted answers, so the question is answered by
    // the dialog itself.
    QtDesktop real;
    f.open(&real);
    QStringList boxTexts; // every message box, closed as OK would
    // Accepts every message box that opens and keeps its text.
    ModalDriver<QMessageBox> closer([&](QMessageBox& box) {
        boxTexts << box.text();
        box.accept();
    });
    bool openAfterNo = false;
    QString typed;
    onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
        onNextModal<WebListEditor>([&](WebListEditor* e) {
            box(e, 3)->setFocus();
            // The "!" goes in front of the address already in box 3, the address of row 1.
            QTest::keyClicks(box(e, 3), QStringLiteral("!"));
            press(e, QStringLiteral("Command1_1"));
            openAfterNo = e->isVisible();
            typed = box(e, 3)->text();
            // Saving after the question was refused writes the edited address.
            press(e, QStringLiteral("Command1_0"));
        });
        press(w, QStringLiteral("Command1_2"));
        w->accept();
    });
    f.click(QStringLiteral("Command3"));
    // The real box answers No when closed: the editor stays, then saves.
    QCOMPARE(boxTexts, QStringList{QStringLiteral("Changes made...do you still wish to Close")});
    QVERIFY(openAfterNo);
    QCOMPARE(typed, QStringLiteral("!http://www.nhs.uk/symptom-checker"));
    // The saved line keeps the edited address with its "!", right after the comma.
    QVERIFY(f.read(QStringLiteral("websites.qdx")).contains(",!http://www.nhs.uk/symptom-checker\r\n"));
}

DOSEWICK_TEST_MAIN(TestKnowledgeBase)
#include "test_knowledge_base.moc"
