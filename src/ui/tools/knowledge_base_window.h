#pragma once

#include "core/web_sites.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace dosewick {

class Desktop;
class Folders;

// frmnhs: the web site list of the working folder as a column of options, one of which the
// desktop opens; "Edit List" changes the list through the editor window.
class KnowledgeBaseWindow final : public QDialog
{
    Q_OBJECT

public:
    KnowledgeBaseWindow(Folders& folders, Desktop& desktop, QWidget* parent = nullptr);

    void goToWebSite();
    void editList();

private:
    void buildControls();
    void rebuild();

    Folders& m_folders;
    Desktop& m_desktop;
    WebSiteList m_list = defaultWebSites();
    FileStamp m_listStamp; // what the list file held when last read
    // By list position; positions without a caption have no option.
    QLabel* m_intro = nullptr;
    QLabel* m_note = nullptr;
    std::array<QRadioButton*, WebSiteCount> m_options{};
    std::array<QPushButton*, 3> m_buttons{};
};

} // namespace dosewick
