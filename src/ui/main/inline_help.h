#pragma once

#include "ui/main/main_texts.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace dosewick {

class ManifestGrid;

// Label3 and checktip: the help line follows the pointer over the main window, and while the box
// is ticked the table's cells and headings carry tooltips. A tooltip is set only when the pointer
// moves over its control, so ticking the box takes effect there on the next movement.
class InlineHelp final : public QObject
{
    Q_OBJECT

public:
    InlineHelp(QWidget& window, ManifestGrid& grid, QLabel& line, QCheckBox& tick,
               const std::array<QPushButton*, MainTexts::MainButton::Count>& buttons, QPushButton& knowledgeBase);

    // F1: the control's help sentence on the line, as the pointer would show it; empty where it has none.
    QString show(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Help
    {
        QString line;
        QString tip;
        bool hasTip = false;
    };
    // A cell's description is only its keys; its help is heard through show().
    enum class Described { Yes, No };
    void add(QWidget* control, const QString& line, const QString& tip, bool hasTip,
             Described described = Described::Yes);
    [[nodiscard]] bool overBackground(const QPoint& globalPosition) const;

    QWidget& m_window;
    ManifestGrid& m_grid;
    QLabel& m_line;
    QCheckBox& m_tick;
    QHash<const QObject*, Help> m_help;
};

} // namespace dosewick
