#pragma once

#include "browser/CAddonListWindow.h"

class CAddonPresentationManager;
class ListView;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The browse layout that the Work With window and the removal wizard's
// selection window share: the add-on list under the flip bars, the tab strip
// with the files (and one file's details), the Details page, the description
// and the health report, the documents and the picture beside the list, and
// the buttons Help, Rebuild and OK. The controls carry the names the
// presenter knows; BrowseControls_HandOver gives them to it.
class CAddonBrowseWindow : public CAddonListWindow
{
    Q_OBJECT
public:
    // The header, the add-on list, the tab strip, the hidden utility box and
    // the buttons are CAddonListWindow's.
    ListView *lvwAddonItems = nullptr, *lvwDocumentItems = nullptr;
    QFrame *frameAddonItems = nullptr, *frameAddonItemDetails = nullptr, *frameDetails = nullptr,
           *frameDescription = nullptr, *frameReport = nullptr;
    QPlainTextEdit *txtAddonDescription = nullptr;
    QTextEdit *txtMessages = nullptr;
    QLabel *lblAddonItemCurrentFile = nullptr, *lblAddonItemPreferredFile = nullptr,
           *lblSceneryLibraryFolder = nullptr, *lblSceneryLibraryTitle = nullptr,
           *lblSceneryLibraryArea = nullptr, *lblSceneryLibraryLayer = nullptr;
    QLineEdit *txtAddonItemCurrentFile = nullptr, *txtAddonItemPreferredFile = nullptr,
              *txtSceneryLibraryFolder = nullptr, *txtSceneryLibraryTitle = nullptr,
              *txtSceneryLibraryArea = nullptr, *txtSceneryLibraryLayer = nullptr;
    QCheckBox *chkSceneryLibraryEnabled = nullptr;
    QPushButton *cmdSceneryParameters = nullptr;
    QLabel *imagePicture = nullptr;

protected:
    // Makes every control of the layout; the header gets its caption.
    CAddonBrowseWindow(const QString &formName, const QString &headerCaption, QWidget *parent);

    // The sizes the layout keeps: heights from the window's font, widths the
    // captions need.
    void BrowseControls_SizeToFont();
    // Hands the layout's controls (the bars and the Details page included)
    // to the presenter under their names.
    void BrowseControls_HandOver(CAddonPresentationManager &presenter);
};
