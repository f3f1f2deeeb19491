/*
 * Shows the working folder's web site list as a column of radio buttons above three buttons, and
 * opens the checked option's address through the desktop. The constructor creates the fixed
 * controls once in buildControls(). rebuild() then reads the list, resets the fonts and places,
 * recreates every option past the first, rechains the tab order and sets the height from the
 * number of options shown. editList() runs the editor modally and then calls rebuild(), so the
 * column follows the edited list. m_options is indexed by list position and is null where no
 * option is shown.
 */
#include "ui/tools/knowledge_base_window.h"

#include "platform/desktop.h"
#include "ui/tools/tools_texts.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <array>

namespace dosewick {
namespace {

// Design measures in twips, converted by Twips.
constexpr int clientWidth = 7650;
constexpr int baseHeight = 2160;
// Each shown option adds 500 twips to the height, although options sit 480 apart.
constexpr int heightPerOption = 500;
constexpr int heightBelowOptions = 1100;
// Title bar and frame of the design's outer heights; the rest is the client area.
constexpr int frameHeight = 450;
constexpr int optionLeft = 360;
constexpr int optionTop = 1680;
constexpr int optionStep = 480;
constexpr int optionWidth = 5295;
constexpr int optionHeight = 375;
constexpr int buttonsAboveBottom = 1000;
// Command1 by index: 0 goes, 1 closes, 2 edits.
constexpr std::array<int, 3> buttonLeft = {1200, 5280, 3240};
constexpr int buttonWidth = 1455;
constexpr int buttonHeight = 375;

} // namespace

// CustomizeWindowHint with only the title and close hints gives a title bar with a close box and
// no other frame buttons.
KnowledgeBaseWindow::KnowledgeBaseWindow(Folders& folders, Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folders(folders), m_desktop(desktop)
{
    setObjectName(QStringLiteral("frmnhs"));
    setWindowTitle(KnowledgeBaseTexts::Caption);
    buildControls();
    rebuild();
    if (parent) {
        // A third of the way across the main window, level with its top, and never off the screen.
        const QRect main = parent->frameGeometry();
        const QRect screen = parent->screen()->availableGeometry();
        // The left edge is capped so the window's right edge stays on screen, then raised to at
        // least the screen's left; a main window at x 100 and 900 wide gives 400 before clamping.
        const int left = std::min(main.left() + main.width() / 3, screen.right() - width());
        move(std::max(left, screen.left()), std::max(main.top(), screen.top()));
    }
}

void KnowledgeBaseWindow::buildControls()
{
    m_intro = new QLabel(KnowledgeBaseTexts::Intro, this);
    m_intro->setObjectName(QStringLiteral("Label2"));
    m_intro->setFrameShape(QFrame::Box);
    m_intro->setAlignment(Qt::AlignCenter);
    m_intro->setWordWrap(true);

    m_note = new QLabel(KnowledgeBaseTexts::Note, this);
    m_note->setObjectName(QStringLiteral("Label1"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    QPalette red = m_note->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_note->setPalette(red);

    // Only option 0 is made here; rebuild() never deletes it, so it stays the first tab stop that
    // the chain starts from.
    auto* first = new QRadioButton(this);
    first->setObjectName(QStringLiteral("Option1_0"));
    m_options[0] = first;

    // Created left to right, so that Tab walks the row as it is seen.
    for (const int index : {0, 2, 1}) {
        auto* button = new QPushButton(KnowledgeBaseTexts::ButtonCaptions[index], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        button->setToolTip(KnowledgeBaseTexts::ButtonTips[index]);
        button->setAutoDefault(false);
        m_buttons[static_cast<std::size_t>(index)] = button;
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &KnowledgeBaseWindow::goToWebSite);
    connect(m_buttons[1], &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttons[2], &QPushButton::clicked, this, &KnowledgeBaseWindow::editList);
}

void KnowledgeBaseWindow::rebuild()
{
    // A failed read is reported, and the rebuild still goes on with whatever m_list holds.
    const ReadResult<bool> read = readWebSiteList(m_folders, m_list, &m_listStamp);
    if (!read.ok()) {
        m_desktop.beep();
        m_desktop.inform(KnowledgeBaseTexts::ListNotRead + read.error);
    }
    warnIfWrittenAsUtf8(m_desktop, m_listStamp, m_folders.workingFile(WebSiteListFileName));

    // Every rebuild starts from the design's places and fonts, so that fitting the window to the
    // screen below never shrinks what an earlier rebuild shrank already.
    setFont(QFont());
    for (QPushButton* button : m_buttons)
        button->setFont(QFont());
    const Twips twips(*this);
    m_intro->setFont(designFont(QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif"), 8.25, true));
    m_intro->setGeometry(twips.rect(120, 120, 7215, 495));
    fitFontToBox(*m_intro);
    m_note->setFont(designFont(QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif"), 9.75, true));
    m_note->setGeometry(twips.rect(240, 720, 7095, 735));
    fitFontToBox(*m_note);
    // Option 0 is always placed and shown with list entry 0's caption, whether or not that entry
    // is in use, so shown starts at 1.
    m_options[0]->setGeometry(twips.rect(optionLeft, optionTop, optionWidth, optionHeight));

    const auto captioned = [&](QRadioButton* option, const QString& caption) {
        option->setText(caption);
        option->setFont(designFont(QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif"), 9.75, true));
        // Room for the round mark in front of the caption.
        fitFontToWidth(*option, caption + QStringLiteral("WWW"), option->width());
    };
    captioned(m_options[0], m_list[0].caption);
    // Options from earlier rebuilds are deleted and nulled; deleting a null pointer does nothing.
    for (std::size_t i = 1; i < m_options.size(); ++i) {
        delete m_options[i];
        m_options[i] = nullptr;
    }
    // Each option sits right below the one shown before it, so a position without a caption in a
    // list file leaves no hole in the column.
    int shown = 1;
    QWidget* previous = m_options[0];
    for (std::size_t i = 1; i < m_list.size(); ++i) {
        if (!m_list[i].inUse())
            continue;
        auto* option = new QRadioButton(this);
        // The object name keeps the list position i, so it can skip numbers where captions are
        // missing.
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The third shown option (shown = 2) lands at 1680 + 960 = 2640 twips.
        option->setGeometry(twips.rect(optionLeft, optionTop + optionStep * shown, optionWidth, optionHeight));
        captioned(option, m_list[i].caption);
        // A child created after its dialog is visible stays hidden until it is shown.
        option->show();
        setTabOrder(previous, option);
        previous = option;
        m_options[i] = option;
        ++shown;
    }
    // After the last option, Tab goes through the buttons in their visual order: 0, 2, 1.
    for (const int index : {0, 2, 1}) {
        setTabOrder(previous, m_buttons[static_cast<std::size_t>(index)]);
        previous = m_buttons[static_cast<std::size_t>(index)];
    }

    // Three shown options give 2160 + 1500 + 1100 = 4760 twips: the buttons sit at 3760 and the
    // client area is 4310 twips high.
    const int height = baseHeight + heightPerOption * shown + heightBelowOptions;
    for (std::size_t index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setGeometry(
            twips.rect(buttonLeft[index], height - buttonsAboveBottom, buttonWidth, buttonHeight));
    // The design height includes the frame, but setFixedSize sets only the client area, so
    // frameHeight is taken off.
    setFixedSize(twips(clientWidth), twips(height - frameHeight));
    fitToScreen(*this);
}

void KnowledgeBaseWindow::goToWebSite()
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        // Radio buttons among siblings are exclusive, so at most one is checked; a checked option
        // with a blank address falls through to the prompt.
        if (m_options[i] && m_options[i]->isChecked() && !m_list[i].address.trimmed().isEmpty()) {
            m_desktop.openAddress(m_list[i].address);
            return;
        }
    }
    // Reached when nothing is checked or the checked position has no address.
    m_desktop.beep();
    m_desktop.inform(KnowledgeBaseTexts::SetAddressInList);
}

void KnowledgeBaseWindow::editList()
{
    WebListEditor editor(m_folders, m_desktop, m_list, m_listStamp, this);
    editor.exec();
    // Rebuilding after the editor closes re-reads the list file, so captions and option count
    // match what was saved.
    rebuild();
}

} // namespace dosewick
