#include "ui/main/main_window.h"

#include "platform/desktop.h"
#include "ui/main/inline_help.h"
#include "ui/main/main_texts.h"
#include "ui/main/manifest_grid.h"
#include "ui/main/table_commands.h"
#include "ui/main/table_speech.h"
#include "ui/reorder/reorder_list_button.h"
#include "ui/tools/checklist_window.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_combo_box.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace dosewick {
namespace {

// The design's Rem. Qty column ends past its 14265 twips; the window is widened to show it whole.
constexpr int clientWidth = 14445;
constexpr int clientHeight = 8790;
constexpr int buttonTop = 8355;
constexpr int buttonHeight = 375;

// Left edge and width of Command1 0..11 (width 0: hidden).
constexpr std::array<int, 12> buttonLeft = {240, 2280, 1200, 12480, 2040, 3600, 4200, 3000, 10080, 8760, 11280, 5280};
constexpr std::array<int, 12> buttonWidth = {855, 0, 735, 975, 855, 0, 975, 1095, 1095, 1215, 1095, 975};

// A QDialog for its modal windows' sake, the main window is the program's frame to a screen reader:
// a dialog's loose labels (headings, twenty Rem. Qty labels) are read out on every return to it,
// a frame says its title and the control with the focus.
QAccessibleInterface* mainWindowForReaders(const QString& className, QObject* object)
{
    if (className == QLatin1String("dosewick::MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

MainWindow::MainWindow(Folders& folders, ProgramState& program, Desktop& desktop, DatePattern pattern, QWidget* parent)
    : QDialog(parent), m_folders(folders), m_desktop(desktop),
      m_controller(m_manifest, folders, program, desktop, pattern)
{
    setObjectName(QStringLiteral("frmmain"));
    static const bool asFrame = (QAccessible::installFactory(mainWindowForReaders), true);
    Q_UNUSED(asFrame);
    setWindowTitle(MainTexts::Caption);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(background);
    setAutoFillBackground(true);

    buildHeader();
    m_grid = new ManifestGrid(m_manifest, m_controller, this);
    m_speech = new TableSpeech(m_manifest, *m_grid, this);
    m_commands = std::make_unique<TableCommands>(m_manifest, m_controller, program, desktop, *m_grid, *m_speech,
                                                 personSelector(), *this);
    m_controller.setTableReplacing([this] { m_commands->forgetCurrentQuantities(); });
    m_controller.setCalculated([this] { m_speech->calculated(); });
    wireDoubleClicks();
    wireHistory();
    buildButtons();
    m_help = new InlineHelp(*this, *m_grid, *m_helpLine, *m_inlineHelp, m_buttons, *m_knowledgeBase);
    nameForReaders();
    wireKeys();
    tellCutPastes(*this, desktop);
    setTabOrder(m_grid->lastCell(), m_buttons[MainTexts::MainButton::Save]);
    m_controller.attach(*this, *m_grid);

    const Twips twips(*this);
    m_grid->setGeometry(0, 0, twips(clientWidth), twips(clientHeight - 600));
    m_grid->lower();
    setFixedSize(twips(clientWidth), twips(clientHeight));
    fitToScreen(*this);
    fillSelector();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildHeader()
{
    const Twips twips(*this);
    m_title = new QLabel(MainTexts::TitleCaption, this);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setFont(designFont(QStringLiteral("Old English Text MT"), QStringLiteral("serif"), 14.25, true));
    m_title->setGeometry(twips.rect(240, 0, 3135, 450));
    fitFontToWidth(*m_title, MainTexts::TitleCaption + u' ', m_title->width());

    // The selector and the name box share one place in the design; they stand side by side here
    // so that both can be used.
    m_selector = new ReaderComboBox(this);
    m_selector->setObjectName(QStringLiteral("Nameheader"));
    m_selector->setPlaceholderText(SelectorTexts::SelectName);
    m_selector->setFont(designFont(QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif"), 9.75, true));
    m_selector->setGeometry(twips.rect(3360, 30, 1620, 390));
    m_selector->installEventFilter(this);
    m_selector->view()->window()->installEventFilter(this);
    setReaderName(*m_selector->view(), ReaderTexts::Person);
    // A choice is taken once the selector's list has closed and finished its own handling of the
    // click or key: "Add Name" opens a modal window, and the list's handling resumed after that
    // window closed could report the same choice again. A choice reported while one waits or is
    // being taken is that same choice.
    connect(m_selector, &QComboBox::activated, this, [this] {
        if (m_choicePending)
            return;
        m_choicePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_controller.selectPerson();
                followChanges();
                m_choicePending = false;
            },
            Qt::QueuedConnection);
    });

    m_name = new FilteredLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name1"));
    m_name->setText(MainTexts::EnterName);
    m_name->setFont(designFont(QStringLiteral("Arial Narrow"), QStringLiteral("sans-serif"), 14.25, false));
    m_name->setGeometry(twips.rect(5040, 0, 1380, 450));
    fitFontToWidth(*m_name, MainTexts::EnterName + QStringLiteral("WW"), m_name->width());
    m_name->setJudge([](QChar ch) { return judgeNameChar(ch); });
    connect(m_name, &FilteredLineEdit::charRefused, this, [this] { m_controller.nameCharRefused(); });
    connect(m_name, &FilteredLineEdit::changeMarked, this, [this] {
        m_controller.changeMarked();
        followChanges();
    });

    const std::array<QString, 2> captions = {MainTexts::DateOfBirth, MainTexts::Ref};
    const std::array<int, 2> captionLeft = {6480, 9120};
    const std::array<int, 2> captionWidth = {1380, 560};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(captions[i], this);
        caption->setObjectName(QStringLiteral("Label2_%1").arg(i));
        caption->setGeometry(twips.rect(captionLeft[i], 120, captionWidth[i], 300));
    }
    auto settingsOnly = [this](FilteredLineEdit* box, const char* name, const QRect& place) {
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        box->setGeometry(place);
        box->setJudge([](QChar) { return CharVerdict{false, false, MainTexts::UseSettings}; });
        connect(box, &FilteredLineEdit::charRefused, this, [this] { m_controller.settingsReminder(); });
        connect(box, &FilteredLineEdit::clicked, this, [this] { m_controller.settingsReminder(); });
    };
    m_dob = new FilteredLineEdit(this);
    m_dob->setText(QStringLiteral(" "));
    settingsOnly(m_dob, "dob", twips.rect(7920, 120, 975, 300));
    m_ref = new FilteredLineEdit(this);
    settingsOnly(m_ref, "ref", twips.rect(9720, 120, 1695, 300));

    m_inlineHelp = new QCheckBox(MainTexts::ShowInlineHelp, this);
    m_inlineHelp->setObjectName(QStringLiteral("checktip"));
    m_inlineHelp->setGeometry(twips.rect(11640, 120, 2500, 300));
}

void MainWindow::buildButtons()
{
    const Twips twips(*this);
    m_helpLine = new QLabel(this);
    m_helpLine->setObjectName(QStringLiteral("Label3"));
    m_helpLine->setGeometry(twips.rect(240, 7980, 13800, 330));

    // Created in the row's order left to right, so that Tab walks the row as it is seen.
    namespace Button = MainTexts::MainButton;
    const auto rowOrder =
        std::to_array<int>({Button::Save, Button::Print, Button::ClearAll, Button::Checklist, Button::Settings,
                            Button::Notepad, -1, Button::Pharmacy, Button::GpSite, Button::ContactUs, Button::Exit});
    for (const int index : rowOrder) {
        if (index < 0) {
            m_knowledgeBase = new QPushButton(MainTexts::KnowledgeBase, this);
            m_knowledgeBase->setObjectName(QStringLiteral("Command3"));
            m_knowledgeBase->setGeometry(twips.rect(6360, buttonTop, 1500, buttonHeight));
            buildReorderListButton();
            continue;
        }
        auto* button = new QPushButton(MainTexts::ButtonCaptions[index], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        button->setAutoDefault(false);
        button->setGeometry(twips.rect(buttonLeft[index], buttonTop, buttonWidth[index], buttonHeight));
        m_buttons[static_cast<std::size_t>(index)] = button;
    }
    for (const int hidden : {Button::Calculate, Button::RemoveRow}) {
        auto* button = new QPushButton(MainTexts::ButtonCaptions[hidden], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(hidden));
        button->hide();
        m_buttons[static_cast<std::size_t>(hidden)] = button;
    }
    m_dummySave = new QPushButton(MainTexts::DummySave, this);
    m_dummySave->setObjectName(QStringLiteral("Command2"));
    m_dummySave->hide();
    m_knowledgeBase->setAutoDefault(false);

    const auto changing = [this](QPushButton* button, const std::function<void()>& action) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            action();
            followChanges();
        });
    };
    changing(m_buttons[Button::Save], [this] { m_controller.saveButton(); });
    changing(m_buttons[Button::Calculate], [this] { m_controller.calculate(); });
    connect(m_buttons[Button::Print], &QPushButton::clicked, this, &MainWindow::printManifest);
    changing(m_buttons[Button::Exit], [this] { m_controller.exit(); });
    changing(m_buttons[Button::ClearAll], [this] { m_commands->clearAll(); });
    changing(m_buttons[Button::Settings], [this] { m_controller.settingsButton(); });
    connect(m_buttons[Button::Checklist], &QPushButton::clicked, this, &MainWindow::openChecklist);
    changing(m_dummySave, [this] { m_controller.save(); });
    const auto runs = [this](QPushButton* button, std::function<void()> CompanionTools::*tool) {
        connect(button, &QPushButton::clicked, this, [this, tool] {
            if (m_tools.*tool)
                (m_tools.*tool)();
        });
    };
    runs(m_buttons[Button::GpSite], &CompanionTools::surgerySite);
    runs(m_buttons[Button::Pharmacy], &CompanionTools::pharmacySite);
    runs(m_buttons[Button::ContactUs], &CompanionTools::contactUs);
    runs(m_buttons[Button::Notepad], &CompanionTools::notepad);
    runs(m_knowledgeBase, &CompanionTools::knowledgeBase);
}

// Beyond the design: in the gap between Knowledge Base and Pharmacy, touching neither.
void MainWindow::buildReorderListButton()
{
    const auto unsavedTable = [this]() -> std::optional<ShownManifest> {
        if (!m_controller.state().ChangesMade || m_selector->currentIndex() <= 0)
            return std::nullopt;
        return ShownManifest{m_selector->currentText(), &m_manifest};
    };
    m_reorderList = new ReorderListButton(m_folders, m_desktop, m_controller.datePattern(), unsavedTable, this);
    m_reorderList->setGeometry(Twips(*this).rect(7920, buttonTop, 780, buttonHeight));
}

void MainWindow::followChanges()
{
    // The attribute alone: setWindowModified would want a "[*]" in the title, and a window that
    // looks the same either way is what the user knows.
    setAttribute(Qt::WA_WindowModified, m_controller.state().ChangesMade);
}

void MainWindow::nameForReaders()
{
    // "Person", whoever is chosen: the person, or "Select Name", is its value.
    setReaderName(*m_selector, ReaderTexts::Person);
    setReaderName(*m_name, ReaderTexts::Name);
    setReaderName(*m_dob, MainTexts::DateOfBirth);
    setReaderName(*m_ref, readerNameFromCaption(MainTexts::Ref));
    setReaderName(*m_helpLine, ReaderTexts::HelpLine);
}

ManifestHeader MainWindow::header() const
{
    return {m_fileTitle, m_name->text(), m_dob->text(), m_ref->text()};
}

void MainWindow::setHeader(const ManifestHeader& header)
{
    // The title shown is the window's own caption; the file's first field is only kept.
    m_fileTitle = header.title;
    m_name->setText(header.name);
    m_dob->setText(header.dateOfBirth);
    m_ref->setText(header.reference);
}

void MainWindow::printManifest()
{
    // The page shows the table as it is, without the help line and the buttons.
    std::vector<QWidget*> offPage{m_helpLine, m_knowledgeBase, m_reorderList};
    offPage.insert(offPage.end(), m_buttons.begin(), m_buttons.end());
    const HiddenForPage forPage(offPage);
    const QString person = m_selector->currentIndex() > 0 ? m_selector->currentText() : QString();
    printOrSavePdf(m_desktop, widgetPage(*this, PageOrientation::Landscape),
                   pageFileStem(person, QStringLiteral("manifest"), m_desktop.today()));
}

void MainWindow::openChecklist()
{
    // "Add Name" too opens the checklist, of the table as it is.
    if (!anyEntrySelected()) {
        m_desktop.beep();
        m_desktop.inform(MainTexts::SelectNameFirst);
        return;
    }
    ChecklistWindow checklist({selectorText(), m_dob->text(), m_manifest}, m_desktop, m_controller.datePattern(), this);
    checklist.exec();
}

void MainWindow::openSettings()
{
    if (m_settingsOpener)
        m_settingsOpener();
}

void MainWindow::endProgram()
{
    m_ended = true;
    if (m_ender)
        m_ender();
    else
        QApplication::exit(0);
    done(QDialog::Accepted);
}

void MainWindow::reject()
{
    // Escape never ends the program: only Exit and the close box do, and they ask first.
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_ended) {
        m_controller.exit();
        followChanges();
    }
    if (m_ended)
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    m_grid->paintHeaders();
    if (m_controller.activate())
        setWindowTitle(windowTitle() + u' ' + m_desktop.shortDate(m_controller.state().TodayDate));
    // Each return to the window, after a save's message box too, counts the red rows afresh.
    m_reorderList->refreshCount();
}

} // namespace dosewick
