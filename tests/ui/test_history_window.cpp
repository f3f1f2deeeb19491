// The history window: what each save changed, the file as it was, and Restore as a save.
#include "core/history.h"
#include "fault_tools.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/main/history_texts.h"
#include "ui/main/history_window.h"
#include "ui/main/main_texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace dosewick;

namespace {

// Ann Smith and Bob Brown, a history on a clock the test moves, and the main window with Ann shown.
struct Fixture : MainWindowFixture
{
    QTemporaryDir state;
    QDateTime now{QDate(2026, 12, 13), QTime(9, 0), Qt::UTC};
    History history{dir.path(), state.filePath(QStringLiteral("history")), [this] { return now; }};

    Fixture() : MainWindowFixture(QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown")})
    {
        folders = Folders(dir.path(), &history);
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest());
        write(QStringLiteral("Ann Smith/settings.qdx"), annSmithDetails());
        build();
        open(false);
        select(1);
    }

    // Hands `to` (or no history) to the window's folders; Ann's folder stays the working folder.
    void handOver(History* to)
    {
        folders = Folders(dir.path(), to);
        folders.enterPersonFolder(QStringLiteral("Ann Smith"));
    }
    QLineEdit* cell(const char* name) const { return window->findChild<QLineEdit*>(QLatin1String(name)); }
    // Types a new Quantity into row 1 and saves, a minute later than the last save.
    void saveQuantity(const QString& quantity)
    {
        now = now.addSecs(60);
        QLineEdit* qty = cell("qty_0");
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, quantity);
        click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Save));
        desktop.takeLog();
    }
    // Opens the history with Ctrl+H and runs `act` on it; the window is closed afterwards.
    void inHistory(const std::function<void(HistoryWindow&)>& act)
    {
        bool opened = false;
        whenOpen<HistoryWindow>([&](HistoryWindow& w) {
            opened = true;
            act(w);
        });
        window->activateWindow(); // not given back by the offscreen platform once a modal window closed
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(opened);
    }
};

QStringList lines(const HistoryWindow& w, int group)
{
    QStringList found;
    const QTreeWidgetItem* owner = w.findChild<QTreeWidget*>(QStringLiteral("lstVersions"))->topLevelItem(group);
    for (int i = 0; i < owner->childCount(); ++i)
        found << owner->child(i)->text(1) + u'|' + owner->child(i)->text(2);
    return found;
}

void selectLine(HistoryWindow& w, int group, int line)
{
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("lstVersions"));
    tree->setCurrentItem(tree->topLevelItem(group)->child(line));
}

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesInWordsAndRestoreByteForByte();
    void restoreAsksAboutUnsavedEdits_data();
    void restoreAsksAboutUnsavedEdits();
    void nameListRestoredIntoTheSelector();
    void nameListRestoredOverEditsGivenUp();
    void recountThatDiffersIsSaid();
    void saysWhyThereIsNoHistory();
    void restoreWhileTheViewIsOnOrAnotherProgramWrote();
    void restoreOnAFullDisk_data();
    void restoreOnAFullDisk();
    void previewShowsEachFileAsItWas_data();
    void previewShowsEachFileAsItWas();
    void listsWhatTheFolderHoldsWhenOpened();
};

void TestHistoryWindow::savesInWordsAndRestoreByteForByte()
{
    Fixture f;
    const QByteArray original = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    f.saveQuantity(QStringLiteral("56"));
    f.saveQuantity(QStringLiteral("28"));

    f.inHistory([&](HistoryWindow& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("History - Ann Smith"));
        QCOMPARE(lines(w, 0), (QStringList{QStringLiteral("medication|row 1 Aspirin: Quantity 56 \u2192 28"),
                                           QStringLiteral("medication|row 1 Aspirin: Quantity 60 \u2192 56")}));
        selectLine(w, 0, 1);
        auto* preview = w.findChild<QTableWidget*>(QStringLiteral("tblPreview"));
        QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("Aspirin"));
        QCOMPARE(preview->item(0, 3)->text(), QStringLiteral("60"));
        f.now = f.now.addSecs(60);
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblStatus"))
                    ->text()
                    .startsWith(QStringLiteral("Restored: medication")));
        // The restore is a save of its own, listed first and undoable.
        QCOMPARE(lines(w, 0).first(), QStringLiteral("medication|row 1 Aspirin: Quantity 28 \u2192 60"));
    });
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")), original);
    QCOMPARE(f.cell("qty_0")->text(), QStringLiteral("60"));
    // What the window shows is what a later Save writes.
    f.click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Save));
    QVERIFY(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains(",60,1,1,31/03/2024,"));
}

void TestHistoryWindow::restoreAsksAboutUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("quantityAfter");
    QTest::addColumn<QByteArray>("fileQuantity");
    QTest::addColumn<bool>("unsavedAfter");
    QTest::addRow("cancel: nothing restored") << int(Answer::Cancel) << "7" << QByteArray(",56,") << true;
    QTest::addRow("no: edits dropped") << int(Answer::No) << "60" << QByteArray(",60,") << false;
    QTest::addRow("yes: saved, then restored") << int(Answer::Yes) << "60" << QByteArray(",60,") << false;
}

void TestHistoryWindow::restoreAsksAboutUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(QString, quantityAfter);
    QFETCH(QByteArray, fileQuantity);
    QFETCH(bool, unsavedAfter);
    Fixture f;
    f.saveQuantity(QStringLiteral("56"));
    QLineEdit* qty = f.cell("qty_0");
    qty->selectAll();
    QTest::keyClicks(qty, QStringLiteral("7")); // not saved
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer(answer));
    f.inHistory([&](HistoryWindow& w) {
        selectLine(w, 0, 0);
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
    });
    QCOMPARE(f.cell("qty_0")->text(), quantityAfter);
    QVERIFY(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains(fileQuantity));
    QCOMPARE(f.window->isWindowModified(), unsavedAfter);
}

void TestHistoryWindow::nameListRestoredIntoTheSelector()
{
    Fixture f;
    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.dir.filePath(QStringLiteral("userlist.qdx")), "Bob Brown\r\n", &f.history).ok());
    f.inHistory([&](HistoryWindow& w) {
        QCOMPARE(lines(w, 1), QStringList{QStringLiteral("names|names: Ann Smith removed")});
        selectLine(w, 1, 0);
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
    });
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), QByteArray("Ann Smith\r\nBob Brown\r\n"));
    QCOMPARE(nameSelector(*f.window).count(), 3);
    QCOMPARE(nameSelector(*f.window).currentText(), QStringLiteral("Ann Smith"));
}

// Edits given up for a restore of the name list leave the screen: the shown person's rows are the
// file's again, not the edits without their mark.
void TestHistoryWindow::nameListRestoredOverEditsGivenUp()
{
    Fixture f;
    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.dir.filePath(QStringLiteral("userlist.qdx")), "Ann Smith\r\nBob Brown\r\nCara Lee\r\n",
                               &f.history)
                .ok());
    QLineEdit* qty = f.cell("qty_0");
    qty->setFocus();
    qty->selectAll();
    QTest::keyClicks(qty, QStringLiteral("7")); // not saved
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::No);
    f.inHistory([&](HistoryWindow& w) {
        selectLine(w, 1, 0);
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
    });
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), QByteArray("Ann Smith\r\nBob Brown\r\n"));
    QCOMPARE(nameSelector(*f.window).currentText(), QStringLiteral("Ann Smith"));
    QCOMPARE(f.cell("qty_0")->text(), QStringLiteral("60"));
    QVERIFY(!f.window->isWindowModified());
}

void TestHistoryWindow::recountThatDiffersIsSaid()
{
    Fixture f;
    QLineEdit* audit = f.cell("Date1_0");
    audit->setFocus();
    audit->selectAll();
    QTest::keyClicks(audit, QStringLiteral("11/03/2024"));
    f.saveQuantity(QStringLiteral("30"));
    f.inHistory([&](HistoryWindow& w) {
        QCOMPARE(lines(w, 0),
                 QStringList{QStringLiteral(
                     "medication|row 1 Aspirin: Audit Date 01/03/2024 \u2192 11/03/2024, Quantity "
                     "60 \u2192 30; Aspirin 75mg: Counted 30 on 11/03/2024; expected 40 from the count of 60 "
                     "on 01/03/2024 at 2 a day: 10 fewer than the doses account for")});
    });
    // Heard on its row, and on its row still when a row is inserted above it.
    const QString note = QStringLiteral("10 fewer than the doses account for");
    QVERIFY(f.cell("qty_0")->accessibleName().contains(note));
    QVERIFY(f.cell("medname_0")->accessibleName().contains(note));
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::Yes);
    QTest::mouseDClick(f.cell("medname_0"), Qt::LeftButton);
    QVERIFY(!f.cell("qty_0")->accessibleName().contains(note));
    QVERIFY(f.cell("qty_1")->accessibleName().contains(note));
    // The cells' menu leads to the history too.
    bool opened = false;
    whenOpen<HistoryWindow>([&](HistoryWindow&) { opened = true; });
    f.cell("Comment_1")->setFocus();
    QTest::keyClick(f.cell("Comment_1"), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction* action : menu->actions())
        if (action->text() == HistoryTexts::MenuEntry)
            menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(opened);
}

void TestHistoryWindow::saysWhyThereIsNoHistory()
{
    Fixture f;
    f.handOver(nullptr);
    f.inHistory([](HistoryWindow& w) {
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("No earlier versions are kept: this copy of Dosewick keeps none."));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->isEnabled());
    });
    f.handOver(&f.history);
    f.inHistory([](HistoryWindow& w) {
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("No earlier version has been kept yet."));
    });
}

// Where restore meets other states: the current-quantity view on (its rolled-forward values must
// not outlive the restore), and a file another program wrote since (kept before it is replaced).
void TestHistoryWindow::restoreWhileTheViewIsOnOrAnotherProgramWrote()
{
    Fixture f;
    const QByteArray original = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    f.saveQuantity(QStringLiteral("56"));
    f.header(MainTexts::HeaderLabel::Quantity)->setFocus();
    QTest::mouseDClick(f.header(MainTexts::HeaderLabel::Quantity), Qt::LeftButton);
    QCOMPARE(f.header(MainTexts::HeaderLabel::Quantity)->text(), MainTexts::CurrentCaption);
    f.now = f.now.addSecs(60);
    const QByteArray theirs = original + "Zinc,10mg,01/03/2024,28,1,, , ,7,,\r\n";
    f.write(QStringLiteral("Ann Smith/medics.qdx"), theirs); // another program, since the last read
    f.inHistory([&](HistoryWindow& w) {
        selectLine(w, 0, 0); // the version before the save of 56
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
    });
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")), original);
    QVERIFY(f.header(MainTexts::HeaderLabel::Quantity)->text() != MainTexts::CurrentCaption);
    QCOMPARE(f.cell("qty_0")->text(), QStringLiteral("60"));
    QCOMPARE(f.cell("Date1_0")->text(), QStringLiteral("01/03/2024"));
    // What the other program wrote is a version of its own, not lost.
    bool keptTheirs = false;
    for (const KeptVersion& version : f.history.versions(QStringLiteral("Ann Smith")))
        keptTheirs = keptTheirs || testing::fileBytes(version.path) == theirs;
    QVERIFY(keptTheirs);
}

// A restore on a full disk is a save on a full disk: the file stays as it was, the table shows what
// it held before the attempt, unsaved edit and its mark included, and the user is told why.
void TestHistoryWindow::restoreOnAFullDisk_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("answer"); // to the question about the unsaved edit
    QTest::addColumn<QString>("told");
    QTest::addRow("no unsaved edit") << QString() << int(Answer::Cancel) << HistoryTexts::NotRestored;
    QTest::addRow("edit, not saved first") << "7" << int(Answer::No) << HistoryTexts::NotRestored;
    QTest::addRow("edit, saved first") << "7" << int(Answer::Yes) << MainTexts::SaveFailed;
}

void TestHistoryWindow::restoreOnAFullDisk()
{
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(QString, told);
    Fixture f;
    f.saveQuantity(QStringLiteral("56")); // keeps the version with 60
    const QString folder = f.dir.filePath(QStringLiteral("Ann Smith"));
    const QByteArray manifest = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    const QByteArray details = f.read(QStringLiteral("Ann Smith/settings.qdx"));
    // Ann's folder becomes a small file system holding her files as they are, then full.
    testing::Mount mount(folder, "size=64k");
    if (geteuid() != 0 || !mount.mounted())
        QSKIP("Needs root and a tmpfs mount for the full file system test");
    f.write(QStringLiteral("Ann Smith/medics.qdx"), manifest);
    f.write(QStringLiteral("Ann Smith/settings.qdx"), details);
    testing::fillFileSystem(folder);
    const QString shown = edit.isEmpty() ? QStringLiteral("56") : edit;
    if (!edit.isEmpty()) {
        QLineEdit* qty = f.cell("qty_0");
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, edit);
        f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer(answer));
    }
    const bool unsaved = f.window->isWindowModified();
    QCOMPARE(unsaved, !edit.isEmpty());

    f.inHistory([&](HistoryWindow& w) {
        selectLine(w, 0, 0);
        w.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
    });
    const QStringList log = f.desktop.takeLog();
    QVERIFY(!log.isEmpty());
    QVERIFY2(log.last().startsWith(QStringLiteral("message: ") + told), qPrintable(log.last()));
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")), manifest);
    QCOMPARE(f.cell("qty_0")->text(), shown);
    QCOMPARE(f.window->isWindowModified(), unsaved);
    if (!unsaved)
        return;
    // The edit is still one: a switch of person and Exit both ask about it, and keep it on Cancel.
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::Cancel);
    f.window->selectEntry(2);
    QCOMPARE(nameSelector(*f.window).currentText(), QStringLiteral("Ann Smith"));
    f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer::Cancel);
    f.click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Exit));
    QVERIFY(!f.ended);
    QCOMPARE(f.cell("qty_0")->text(), shown);
    QVERIFY(f.window->isWindowModified());
}

void TestHistoryWindow::previewShowsEachFileAsItWas_data()
{
    QTest::addColumn<QString>("file"); // in the data folder
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("shown");
    QTest::addRow("notes") << "Ann Smith/notepad.txt" << QByteArray("Allergic to penicillin\r\nSees Dr Lee\r\n") << 0
                           << "Allergic to penicillin\nSees Dr Lee";
    QTest::addRow("details") << "Ann Smith/settings.qdx"
                             << QByteArray("\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\nDr Jones,,,,,\r\n,,,,\r\n") << 0
                             << "Full Name: Ann Smith\nDate of Birth: 14/05/1941\nReference: R1\nPost Code: AB1 2CD\n"
                                "Doctor: Dr Jones\nSurgery: empty";
    QTest::addRow("name list") << "userlist.qdx" << QByteArray("Ann Smith\r\nBob Brown\r\nCara Lee\r\n") << 1
                               << "Ann Smith\nBob Brown\nCara Lee";
    QTest::addRow("web sites") << "websites.qdx" << QByteArray("Pharmacy,http://pharmacy.example\r\n") << 1
                               << "Pharmacy,http://pharmacy.example";
}

// Each file's version is shown as that file was: never as an empty medication table.
void TestHistoryWindow::previewShowsEachFileAsItWas()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(int, group);
    QFETCH(QString, shown);
    Fixture f;
    f.write(file, before);
    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.dir.filePath(file),
                               file == QLatin1String("userlist.qdx") ? QByteArray("Ann Smith\r\nBob Brown\r\n")
                                                                     : QByteArray("\r\n"),
                               &f.history)
                .ok());
    f.inHistory([&](HistoryWindow& w) {
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("lstVersions"));
        QCOMPARE(tree->topLevelItem(group)->childCount(), 1);
        selectLine(w, group, 0);
        auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("txtPreview"));
        QVERIFY(text->isVisible());
        QVERIFY(!w.findChild<QTableWidget*>(QStringLiteral("tblPreview"))->isVisible());
        QVERIFY2(text->toPlainText().startsWith(shown), qPrintable(text->toPlainText()));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Name list and web sites"));
    });
}

// What the window lists is what the folder holds when it opens: another copy of the program may
// have saved since, or the folder may be gone.
void TestHistoryWindow::listsWhatTheFolderHoldsWhenOpened()
{
    Fixture f;
    f.saveQuantity(QStringLiteral("56"));
    f.inHistory([](HistoryWindow& w) { QCOMPARE(lines(w, 0).size(), 1); });
    History other(f.dir.path(), f.history.folder()); // a second copy on the same data folder
    QVERIFY(saveFileAtomically(f.dir.filePath(QStringLiteral("Ann Smith/notepad.txt")), "theirs\r\n", &other).ok());
    QVERIFY(saveFileAtomically(f.dir.filePath(QStringLiteral("Ann Smith/notepad.txt")), "ours\r\n", &other).ok());
    f.inHistory([](HistoryWindow& w) {
        QCOMPARE(lines(w, 0), (QStringList{QStringLiteral("notes|notes: 1 line added; notes: 1 line removed"),
                                           QStringLiteral("medication|row 1 Aspirin: Quantity 60 \u2192 56")}));
    });
    QVERIFY(QDir(f.history.folder()).removeRecursively());
    f.inHistory([](HistoryWindow& w) {
        QVERIFY(lines(w, 0).isEmpty());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), HistoryTexts::NoVersions);
    });
}

DOSEWICK_TEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
