#include "ui/person/settings_window.h"

#include "core/name_list.h"
#include "core/person_details.h"
#include "core/program_state.h"
#include "platform/desktop.h"
#include "ui/person/placeholder_picture.h"
#include "ui/person/settings_rules.h"
#include "ui/person/settings_texts.h"
#include "ui/person/unlisted_folder_questions.h"
#include "ui/person/unlisted_folder_texts.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/click_keys.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/kept_version.h"
#include "ui/widgets/person_selector.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

namespace dosewick {
namespace {

std::array<QString, SettingsFieldCount> helpTexts(DatePattern pattern)
{
    using namespace SettingsTexts;
    std::array<QString, SettingsFieldCount> texts{NameHelp, BirthHelp + datePatternText(pattern), ReferenceHelp,
                                                  PostCodeHelp};
    std::copy(std::begin(SurgeryHelp), std::end(SurgeryHelp), texts.begin() + 4);
    std::copy(std::begin(PharmacyHelp), std::end(PharmacyHelp), texts.begin() + 4 + SurgeryFieldCount);
    return texts;
}

} // namespace

SettingsWindow::SettingsWindow(const SettingsContext& context, QWidget* parent)
    : QDialog(parent), m_folders(context.folders), m_program(context.program), m_desktop(context.desktop),
      m_pattern(context.pattern), m_selector(context.selector),
      m_addMode(context.program.AddingName || context.selector.selectedEntry() == 0),
      m_helpTexts(helpTexts(context.pattern))
{
    setObjectName(QStringLiteral("frmSetting"));
    setWindowTitle(SettingsTexts::Caption);
    setMouseTracking(true);
    m_form = buildSettingsForm(*this, m_helpTexts);
    wire();
    tellCutPastes(*this, m_desktop);
    load();
    // The title does not say whose settings they are; a reader is told.
    setAccessibleName(m_addMode ? SettingsTexts::ReaderTitleNew
                                : SettingsTexts::ReaderTitle.arg(m_selector.selectorText()));
    fitToScreen(*this);
}

void SettingsWindow::wire()
{
    for (SettingsField* field : m_form.fields()) {
        field->setJudge(field == m_form.name ? &judgeSettingsNameChar : &judgeDetailChar);
        connect(field, &FilteredLineEdit::charRefused, this, [this] { m_desktop.beep(); });
        connect(field, &QLineEdit::textChanged, this, [this] { setAttribute(Qt::WA_WindowModified); });
        if (field == m_form.name)
            connect(field, &QLineEdit::textChanged, this, [this] { m_toldName.clear(); });
        field->installEventFilter(this);
    }
    connect(m_form.name, &FilteredLineEdit::left, this, [this] {
        if (!m_returningFocus)
            nameLeft();
    });
    connect(m_form.birth, &FilteredLineEdit::left, this, [this] {
        if (!m_returningFocus)
            birthLeft();
    });

    // A double-click, Ctrl+Return and the menu entry open the address alike.
    const auto opens = [this](SettingsField* field, const QString& prefix, const QString& action) {
        const auto open = [this, field, prefix] { m_desktop.openAddress(prefix + field->text()); };
        connect(field, &FilteredLineEdit::doubleClicked, this, open);
        field->setMenuActions([action, open] { return std::vector<FieldAction>{{action, open}}; });
        setDescriptionPart(*field, DescriptionPart::Keys, keyRoute(action));
    };
    opens(m_form.surgery[SurgeryField::Email], SettingsTexts::MailTo, SettingsTexts::SendEmail);
    opens(m_form.surgery[SurgeryField::WebSite], QString(), SettingsTexts::GoToSite);
    opens(m_form.pharmacy[PharmacyField::Email], SettingsTexts::MailTo, SettingsTexts::SendEmail);
    opens(m_form.pharmacy[PharmacyField::WebSite], QString(), SettingsTexts::GoToSite);

    using namespace SettingsTexts::SettingsButton;
    connect(m_form.buttons[Save], &QPushButton::clicked, this, &SettingsWindow::save);
    connect(m_form.buttons[Cancel], &QPushButton::clicked, this, &SettingsWindow::cancel);
    connect(m_form.buttons[Delete], &QPushButton::clicked, this, &SettingsWindow::remove);
    addClickKeys(*this, QKeySequence::Save, *m_form.buttons[Save]);
}

void SettingsWindow::load()
{
    m_form.picture->setPixmap(placeholderPicture(m_form.picture->size()));
    if (m_addMode) {
        showPicture(m_folders.dataFile(PlaceholderPictureFileName));
    } else {
        // The person is the one the selector names; a details file never names another.
        const QString person = m_selector.selectorText();
        m_form.name->setText(person);
        m_form.name->setEnabled(false);
        m_folders.enterSubFolder(person);
        // One read serves the boxes and the stamp that a later save compares with the disk.
        // A missing file fails to read like an unreadable one: either leaves the boxes empty.
        if (const ReadResult<QByteArray> bytes = readFileBytes(m_folders.workingFile(DetailsFileName)); bytes.ok()) {
            m_detailsStamp = FileStamp(bytes.value);
            fill(parseDetails(bytes.value));
            showPicture(m_folders.workingFile(PhotoFileName));
            warnIfWrittenAsUtf8(m_desktop, m_detailsStamp, m_folders.workingFile(DetailsFileName));
        }
    }
    // The attribute alone, as in the main window: the title has no "[*]".
    setAttribute(Qt::WA_WindowModified, false);
}

void SettingsWindow::showPicture(const QString& path)
{
    QPixmap picture;
    if (!QFileInfo::exists(path) || !picture.load(path))
        return;
    m_form.picture->setPixmap(picture.scaled(m_form.picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void SettingsWindow::fill(const PersonDetails& d)
{
    m_form.birth->setText(d.dateOfBirth);
    m_form.reference->setText(d.reference);
    m_form.postCode->setText(d.postCode);
    const std::array<QString, SurgeryFieldCount> surgery = {d.doctorName,       d.surgeryName,  d.surgeryPostCode,
                                                            d.surgeryTelephone, d.surgeryEmail, d.surgeryWebSite};
    for (std::size_t i = 0; i < m_form.surgery.size(); ++i)
        m_form.surgery[i]->setText(surgery[i]);
    const std::array<QString, PharmacyFieldCount> pharmacy = {d.pharmacyName, d.pharmacyPostCode, d.pharmacyTelephone,
                                                              d.pharmacyEmail, d.pharmacyWebSite};
    for (std::size_t i = 0; i < m_form.pharmacy.size(); ++i)
        m_form.pharmacy[i]->setText(pharmacy[i]);
}

PersonDetails SettingsWindow::details() const
{
    const auto& s = m_form.surgery;
    const auto& p = m_form.pharmacy;
    return {m_form.name->text(),
            m_form.birth->text(),
            m_form.reference->text(),
            m_form.postCode->text(),
            s[SurgeryField::Doctor]->text(),
            s[SurgeryField::Surgery]->text(),
            s[SurgeryField::PostCode]->text(),
            s[SurgeryField::Telephone]->text(),
            s[SurgeryField::Email]->text(),
            s[SurgeryField::WebSite]->text(),
            p[PharmacyField::Name]->text(),
            p[PharmacyField::PostCode]->text(),
            p[PharmacyField::Telephone]->text(),
            p[PharmacyField::Email]->text(),
            p[PharmacyField::WebSite]->text()};
}

void SettingsWindow::nameLeft()
{
    const QString name = m_form.name->text();
    if (!m_addMode || isEmptyName(name))
        return;
    if (nameBlanksRefused())
        return;
    const ReadResult<bool> taken = isNameTaken(m_folders, name);
    if (!taken.ok() || !taken.value)
        return;
    m_desktop.beep();
    m_desktop.inform(name + SettingsTexts::AlreadyExists);
    m_form.name->clear();
    returnFocus(m_form.name);
    announceFocusLater(*m_form.name);
}

// The name stays as typed, for the blank to be taken out; the focus goes back to it. Said once for
// a name: a click on Save leaves the name box first, and the click itself need not say it again.
bool SettingsWindow::nameBlanksRefused()
{
    const QString name = m_form.name->text();
    const QString why = nameBlanksProblem(name);
    if (why.isEmpty())
        return false;
    returnFocus(m_form.name);
    m_desktop.beep();
    if (name != m_toldName) {
        m_toldName = name;
        m_desktop.inform(why);
    }
    announceFocusLater(*m_form.name);
    return true;
}

void SettingsWindow::birthLeft()
{
    const QString birth = m_form.birth->text();
    if (isEmptyName(m_form.name->text()) || birth.isEmpty() || isValidDate(birth, m_pattern, m_desktop.today().year()))
        return;
    returnFocus(m_form.birth);
    m_form.birth->selectAll(); // what is typed next replaces it
    m_desktop.beep();
    m_desktop.inform(SettingsTexts::EnterValidDate + datePatternText(m_pattern));
    announceFocusLater(*m_form.birth);
}

void SettingsWindow::returnFocus(QWidget* field)
{
    m_returningFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    m_returningFocus = false;
}

void SettingsWindow::showHelp(const QWidget* field)
{
    const auto fields = m_form.fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field)
            m_form.help->setText(m_helpTexts[i]);
}

void SettingsWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over labels, the picture and the buttons reach here too; only the bare window clears.
    const QWidget* under = childAt(event->position().toPoint());
    if (!under)
        m_form.help->clear();
    else
        showHelp(under); // a disabled name box passes its moves on
    QDialog::mouseMoveEvent(event);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        if (const auto* field = qobject_cast<const SettingsField*>(watched))
            showHelp(field);
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is no way out here: edits are given up only through Cancel or the close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsWindow::save()
{
    const QString name = m_form.name->text();
    if (isNoPersonName(name)) {
        m_desktop.beep();
        if (m_desktop.askYesNo(SettingsTexts::NoNameQuestion) == Answer::Yes)
            reject();
        return;
    }
    // Closing as if saved would lose what was typed: on a failure the window stays open with it.
    AddOutcome added = AddOutcome::Added;
    if (m_addMode) {
        if (nameBlanksRefused())
            return;
        added = addPersonAsking(m_folders, m_desktop, details());
        if (added != AddOutcome::Added && added != AddOutcome::TakenBack)
            return;
    } else {
        if (!mayReplaceDetails())
            return;
        if (Status written = writeDetails(m_folders, details()); !written.ok()) {
            m_desktop.beep();
            m_desktop.inform(SettingsTexts::DetailsNotSaved + written.error);
            return;
        }
    }
    tellVersionNotKept(m_desktop, m_folders.history());
    setAttribute(Qt::WA_WindowModified, false);
    if (m_selector.selectedEntry() == 0 || m_program.AddingName) {
        m_selector.appendEntry(name);
        m_selector.selectEntry(m_selector.entryCount() - 1);
    }
    // A person taken back with the details of their folder shows those, as selecting them has.
    if (added != AddOutcome::TakenBack)
        m_selector.setDateOfBirthAndReference(m_form.birth->text(), m_form.reference->text());
    accept();
}

// Details written into the data folder itself would never be read again; details that another
// program changed since loading are replaced only when the user says so.
bool SettingsWindow::mayReplaceDetails()
{
    if (m_folders.workingIsDataFolder()) {
        m_desktop.beep();
        m_desktop.inform(SettingsTexts::DetailsNotSaved + SettingsTexts::FolderNotFound);
        return false;
    }
    const QString path = m_folders.workingFile(DetailsFileName);
    if (!mayReplaceChangedFile(m_desktop, m_detailsStamp, path))
        return false;
    const ReadResult<QByteArray> bytes = formatDetails(details());
    return !bytes.ok() || mayReEncode(m_desktop, m_detailsStamp, path, bytes.value);
}

void SettingsWindow::cancel()
{
    if (isWindowModified()) {
        m_desktop.beep();
        if (m_desktop.askYesNo(SettingsTexts::CancelQuestion) != Answer::Yes)
            return;
    }
    reject();
}

void SettingsWindow::remove()
{
    const QString name = m_form.name->text();
    m_desktop.beep();
    if (m_desktop.askYesNo(SettingsTexts::DeleteQuestionStart + name + SettingsTexts::DeleteQuestionEnd) != Answer::Yes)
        return;

    if (isUsablePersonName(name)) {
        m_program.SelectorQuiet = true;
        const Removal removal =
            removePerson(m_folders, name, [this](const QString& dropped) { takeOutOfSelector(dropped); });
        m_program.SelectorQuiet = false;
        if (!removal.error.isEmpty()) {
            m_desktop.beep();
            m_desktop.inform(SettingsTexts::NotDeleted + removal.error);
            return;
        }
        if (!removal.removed)
            return;
        // The name list was rewritten: a save like any other.
        tellVersionNotKept(m_desktop, m_folders.history());
        if (!removal.keptElsewhere.isEmpty())
            m_desktop.inform(SettingsTexts::LinkKept.arg(QDir::toNativeSeparators(m_folders.dataFolder() + name),
                                                         QDir::toNativeSeparators(removal.keptElsewhere)));
        if (!removal.versionsKept.isEmpty()) {
            m_desktop.beep();
            m_desktop.inform(UnlistedFolderTexts::VersionsNotDeleted.arg(name, removal.versionsKept));
        }
    } else if (QFileInfo::exists(m_folders.dataFile(NameListFileName))) {
        // No line of the list is this person, and no folder of that name may be touched.
        m_folders.enterDataFolder();
    } else {
        return;
    }
    m_program.NameRemoved = true;
    m_selector.clearSelection();
    accept();
}

void SettingsWindow::takeOutOfSelector(const QString& name)
{
    // Entry 0 is "Add Name", never a person.
    for (int entry = 1; entry < m_selector.entryCount(); ++entry) {
        if (m_selector.entryText(entry) == name) {
            m_selector.removeEntry(entry);
            return;
        }
    }
}

void openSettingsWindow(const SettingsContext& context, QWidget* parent)
{
    SettingsWindow window(context, parent);
    window.exec();
}

} // namespace dosewick
