#pragma once

#include "core/web_sites.h"

#include <QDialog>
#include <array>

namespace dosewick {

class Desktop;
class FilteredLineEdit;
class Folders;

inline constexpr int WebListRows = 10;

// frmweblist: ten caption and address rows written as the working folder's web site list.
class WebListEditor final : public QDialog
{
    Q_OBJECT

public:
    // Takes the list's entries in use, in order, up to ten; `stamp` is what the list file held
    // when the list was read.
    WebListEditor(Folders& folders, Desktop& desktop, const WebSiteList& list, FileStamp stamp,
                  QWidget* parent = nullptr);

    [[nodiscard]] bool changed() const { return m_changed; }
    [[nodiscard]] std::array<WebSite, WebListRows> rows() const;

    // Writes the rows and closes; a failed save says so and keeps the editor open.
    void save();
    // Asks before edits are lost; the close box and Escape come here too.
    void closeEditor();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Folders& m_folders;
    Desktop& m_desktop;
    FileStamp m_stamp;
    // Text1 by index: 2r the caption of row r, 2r + 1 its address.
    std::array<FilteredLineEdit*, std::size_t{2} * WebListRows> m_boxes{};
    bool m_changed = false;
};

} // namespace dosewick
