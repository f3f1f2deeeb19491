// Every save dialog of the program, driven as a user drives Qt's own file dialog.
#include "core/reorder_list_text.h"
#include "main_window_fixture.h"
#include "mixed_desktop.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/reorder/reorder_window.h"
#include "ui/tools/checklist_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/widgets/page_printing.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace dosewick;

namespace {

// The save dialog's accept button, "Save".
QPushButton* saveButton(QFileDialog& dialog)
{
    // Looks for the first QDialogButtonBox anywhere under the dialog. With no box the loop runs
    // over an empty list, so box is never dereferenced and the function returns null, which the
    // caller checks before clicking.
    auto* box = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

class TestSaveDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameWithoutExtensionIsAskedAboutInFull_data();
    void nameWithoutExtensionIsAskedAboutInFull();
};

// Each of the five dialogs gets one row answering No and one answering Yes, ten rows in all. The
// extension decides which file is planted beforehand and how the file is checked after a Yes.
void TestSaveDialogs::nameWithoutExtensionIsAskedAboutInFull_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("replace");
    const QList<std::pair<const char*, const char*>> dialogs = {
        {"manifest", "pdf"}, {"checklist", "pdf"}, {"notepad", "pdf"}, {"reorder-pdf", "pdf"}, {"reorder-csv", "csv"}};
    for (const auto& [window, extension] : dialogs) {
        QTest::addRow("%s, No", window) << window << extension << false;
        QTest::addRow("%s, Yes", window) << window << extension << true;
    }
}

// "orders" typed over an existing orders.pdf or orders.csv: one question naming that file; No
// leaves it as it was and writes nothing else, Yes replaces that very file.
void TestSaveDialogs::nameWithoutExtensionIsAskedAboutInFull()
{
    QFETCH(QString, window);
    QFETCH(QString, extension);
    QFETCH(bool, replace);

    // No printer: every printout falls back to a PDF file.
    MixedDesktop desktop({.fileDialog = true});
    desktop.scripted.setPrinterPresent(false);
    MainWindowFixture main(annSmithManifest(), &desktop);
    main.open();
    QTemporaryDir target;
    const QString fileName = QStringLiteral("orders.") + extension;
    const QString path = QDir(target.path()).filePath(fileName);
    // These bytes are neither a PDF nor a reorder CSV, so after a Yes they must have been
    // replaced, and after a No they are compared byte for byte.
    const QByteArray before = "the old file, kept\r\n";
    {
        // The file is closed at the end of this block, before any dialog opens over it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    // Only the non-reorder windows print, and each of them is scripted to get one NothingPrinted
    // question answered Yes. allQuestionsAsked at the end checks that it came.
    if (!window.startsWith(QStringLiteral("reorder")))
        desktop.scripted.expectQuestion(PrintTexts::NothingPrinted, Answer::Yes);

    QStringList questions;
    QPointer<QFileDialog> fileDialog;
    // One handler serves every modal that opens here, telling the overwrite QMessageBox apart from
    // the QFileDialog by cast.
    ModalDriver<QDialog> user(
        [&](QDialog& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                questions << box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!replace && fileDialog) // the dialog stays for another name: cancel it
                    QTimer::singleShot(0, fileDialog, &QDialog::reject);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                fileDialog = dialog;
                // Points the dialog at the temporary folder, so the typed name meets the planted
                // file.
                dialog->setDirectory(target.path());
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // Selecting first makes the typed text replace any suggested name instead of
                // adding to it.
                name->selectAll();
                // Only "orders" is typed, without an extension, so the dialog itself must add .pdf
                // or .csv before it finds the existing file.
                QTest::keyClicks(name, QStringLiteral("orders"));
                // Clicked once this driver is free to answer the question it brings.
                QPushButton* save = saveButton(*dialog);
                QVERIFY(save && save->isEnabled());
                QTimer::singleShot(0, save, &QPushButton::click);
            }
        },
        LeftOpen::Leave);

    // Declared outside the branch so the CSV check at the end can read the list the reorder window
    // saved. It stays null for the other windows, whose rows never reach that check.
    std::unique_ptr<ReorderWindow> list;
    if (window == QLatin1String("manifest")) {
        main.click(QStringLiteral("Command1_2"));
    } else if (window == QLatin1String("checklist")) {
        const Manifest saved = main.savedManifest();
        // Checklist and notepad live only inside their branch, so print() must have run the whole
        // dialog sequence before returning, as the counts checked below require.
        ChecklistWindow checklist({QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), saved}, desktop,
                                  DatePattern::DayFirst);
        checklist.show();
        checklist.print();
    } else if (window == QLatin1String("notepad")) {
        NotepadWindow notepad(main.folders, desktop, QStringLiteral("Ann Smith"), QStringLiteral("Doctor on Monday\n"),
                              FileStamp());
        notepad.show();
        notepad.print();
    } else {
        list = std::make_unique<ReorderWindow>(ReorderContext{main.dir.path(), desktop, DatePattern::DayFirst, {}});
        list->show();
        // The row's extension picks the savePdf or the saveCsv button.
        list->findChild<QPushButton*>(extension == QLatin1String("pdf") ? QStringLiteral("savePdf")
                                                                        : QStringLiteral("saveCsv"))
            ->click();
    }

    // Exactly two modals means a No led to no second save attempt, and a Yes to no further prompt.
    QCOMPARE(user.opened(), 2); // the file dialog and its question
    QCOMPARE(questions.size(), 1);
    // The question must name the completed file, e.g. "orders.pdf already exists.", although only
    // "orders" was typed.
    QVERIFY2(questions[0].startsWith(fileName + QStringLiteral(" already exists.")), qPrintable(questions[0]));
    QVERIFY(desktop.scripted.allQuestionsAsked());
    // Hidden and system files are listed too, so any temporary or differently named file left
    // beside the planted one fails the test.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{fileName});
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray after = written.readAll();
    // After No the old bytes must be untouched. After Yes a PDF must start with "%PDF-", and a CSV
    // must equal what reorderListCsv makes of the window's list.
    if (!replace)
        QCOMPARE(after, before);
    else if (extension == QLatin1String("pdf"))
        QVERIFY2(after.startsWith("%PDF-"), after.left(40).constData());
    else
        QCOMPARE(after, reorderListCsv(list->list()));
}

DOSEWICK_TEST_MAIN(TestSaveDialogs)
#include "test_save_dialogs.moc"
