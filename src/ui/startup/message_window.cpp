/*
 * Two plain modal start-up dialogs: the first-use notice and the scrolling licence. Both end with
 * the same centred Close button, which accepts the dialog, and both are fitted to the screen only
 * after their layout and size are set.
 */
#include "ui/startup/message_window.h"

#include "ui/startup/startup_texts.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dosewick {
namespace {

QPushButton* closeButton(QDialog* dialog)
{
    auto* button = new QPushButton(StartupTexts::Close, dialog);
    button->setObjectName(QStringLiteral("Command1"));
    // As the default button it is pressed by Enter, so either dialog closes from the keyboard.
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace

MessageWindow::MessageWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmmessage"));
    setWindowTitle(StartupTexts::InformationCaption);
    auto* message = new QLabel(StartupTexts::FirstUse, this);
    message->setObjectName(QStringLiteral("lblmessage"));
    message->setWordWrap(true);
    message->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(closeButton(this), 0, Qt::AlignHCenter);
    fitToScreen(*this);
}

LicenceWindow::LicenceWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formeula"));
    setWindowTitle(StartupTexts::LicenceCaption);
    QString text;
    for (const QString& paragraph : StartupTexts::LicenceParagraphs)
        text += paragraph + u'\n';
    auto* licence = new QLabel(text, this);
    licence->setObjectName(QStringLiteral("lbleula"));
    licence->setWordWrap(true);
    licence->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(licence);
    // The label follows the scroll area's width, so word wrap follows the window and only taller
    // text scrolls.
    scroll->setWidgetResizable(true);
    // The Tab stop that scrolls the licence is heard as the licence, whole.
    setReaderName(*scroll, readerNameFromCaption(StartupTexts::LicenceCaption), text.trimmed());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(closeButton(this), 0, Qt::AlignHCenter);
    // The starting size is set before fitToScreen, so that call gets the sized dialog.
    resize(560, 420);
    fitToScreen(*this);
}

} // namespace dosewick
