/*
 * Builds the frameless start-up dialog: a painted logo, the product lines, platform and version,
 * the data folder as selectable text, the licence check box, the maker line, and Start and End.
 * Start calls the caller's Steps in order. nameListExists comes first. Then either this window
 * hides and the main window opens, or the information window, firstPerson and the main window
 * follow with this window still shown. End rejects the dialog. A double-click on the maker line is
 * caught by this window's event filter and opens the maker's address through the desktop.
 */
#include "ui/startup/splash_window.h"

#include "platform/desktop.h"
#include "ui/startup/message_window.h"
#include "ui/startup/startup_texts.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace dosewick {
namespace {

// A capsule, half blue and half white, on a light disc: drawn rather than shipped as a file.
QPixmap logo(int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill leaves the corners outside the disc see-through; the disc fills the
    // whole square.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(192, 192, 255));
    painter.drawEllipse(QRectF(0, 0, size, size));
    // Moving the origin to the centre and turning it by 35 degrees slants the capsule. For size 96
    // the capsule is about 69 by 25 pixels, with a corner radius of 12.5, half its height, so its
    // ends are round.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(-35);
    const QRectF capsule(-size * 0.36, -size * 0.13, size * 0.72, size * 0.26);
    QPainterPath outline;
    outline.addRoundedRect(capsule, size * 0.13, size * 0.13);
    // The clip lets two plain rectangles make the two halves. Clipping is switched off before the
    // 2.4-pixel outline (for size 96) is stroked, so that the outline is not cut in half.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(capsule.left(), capsule.top(), capsule.width() / 2, capsule.height()), QColor(40, 70, 170));
    painter.fillRect(QRectF(capsule.center().x(), capsule.top(), capsule.width() / 2, capsule.height()), Qt::white);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(20, 30, 90), size / 40.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    return pixmap;
}

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The name is chosen at compile time; on other systems it falls back to QSysInfo's product type.
QString platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::productType();
#endif
}

SplashWindow::SplashWindow(Desktop& desktop, const QString& dataFolder, Steps steps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_desktop(desktop), m_steps(std::move(steps))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(StartupTexts::CompanyProduct);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);

    auto* image = namedLabel(QString(), "imgLogo", frame);
    image->setPixmap(logo(96));
    setReaderName(*image, ReaderTexts::Logo);
    // The logo spans rows 0 to 2 of column 0, so the product lines and folder sit to its right.
    grid->addWidget(image, 0, 0, 3, 1, Qt::AlignTop);

    auto* product = namedLabel(StartupTexts::CompanyProduct, "lblCompanyProduct", frame);
    QFont big = product->font();
    // pointSizeF() is -1 when the font's size is given in pixels, so the product line then gets 20
    // points instead of double.
    big.setPointSizeF(big.pointSizeF() > 0 ? big.pointSizeF() * 2 : 20);
    big.setBold(true);
    product->setFont(big);
    grid->addWidget(product, 0, 1);
    grid->addWidget(namedLabel(StartupTexts::ProductName, "lblProductName", frame), 1, 1);
    grid->addWidget(namedLabel(StartupTexts::PlatformPrefix + platformName(), "lblPlatform", frame), 0, 2,
                    Qt::AlignRight);
    grid->addWidget(namedLabel(StartupTexts::VersionPrefix + QStringLiteral(DOSEWICK_VERSION), "lblVersion", frame), 1,
                    2, Qt::AlignRight);
    auto* folder = namedLabel(dataFolder, "Label1", frame);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(folder, 2, 1, 1, 2);

    auto* warningRow = new QHBoxLayout;
    warningRow->addWidget(namedLabel(StartupTexts::Warning, "lblWarning", frame));
    auto* agreement = new QCheckBox(frame);
    agreement->setObjectName(QStringLiteral("Check1"));
    setReaderName(*agreement, ReaderTexts::ReviewAgreement);
    warningRow->addWidget(agreement);
    warningRow->addStretch();
    grid->addLayout(warningRow, 3, 0, 1, 3);
    // Every click, whether it ticks or clears the box, opens the licence window modally.
    connect(agreement, &QCheckBox::clicked, this, [this] {
        LicenceWindow licence(this);
        licence.exec();
    });

    m_company = namedLabel(StartupTexts::CompanyPrefix + StartupTexts::MakerAddress, "lblCompany", frame);
    // Labels take no double-clicks of their own, so this window's eventFilter watches the maker
    // line.
    m_company->installEventFilter(this);
    grid->addWidget(m_company, 4, 0, 1, 3);

    auto* start = new QPushButton(StartupTexts::Start, frame);
    start->setObjectName(QStringLiteral("Command1"));
    start->setDefault(true);
    auto* end = new QPushButton(StartupTexts::End, frame);
    end->setObjectName(QStringLiteral("Command4"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(end);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // Only Start goes on; End rejects, which ends the splash's exec and so the run.
    connect(start, &QPushButton::clicked, this, &SplashWindow::start);
    connect(end, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Fitted after the layout is complete, so it works on the dialog's full size.
    fitToScreen(*this);
}

// On a later use the main window's exec blocks here until the main window ends the program. On the
// first use the settings window runs first, in add mode.
void SplashWindow::start()
{
    if (m_steps.nameListExists()) {
        hide();
        m_steps.mainWindow();
        return;
    }
    MessageWindow message(this);
    message.exec();
    m_steps.firstPerson();
    // The start-up window stays beneath the main window on the first use.
    m_steps.mainWindow();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_company && event->type() == QEvent::MouseButtonDblClick) {
        m_desktop.openAddress(StartupTexts::MakerAddress);
        // Returning true takes the double-click, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dosewick
