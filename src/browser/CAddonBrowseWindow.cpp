/*
 * Builds the widgets of the add-on browsing layout, sizes them from the window's font and passes
 * them to a presenter. The constructor creates them all, so the sizing and hand-over methods can
 * use the pointers without checking them. Sizing sets widths and heights only; positions are not
 * decided here. After the hand-over the presenter works on the very same widgets through copies of
 * the pointers, while the window stays their Qt owner. A control added to the layout usually needs
 * a line in each of the three steps.
 */
#include "browser/CAddonBrowseWindow.h"

#include "browser/CAddonPresentationManager.h"
#include "common/modTwips.h"
#include "ui/ListView.h"
#include "ui/PathLineEdit.h"
#include "ui/PictureLabel.h"
#include "ui/modControlsCreate.h"
#include "ui/modRoutines_Control.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTabBar>

namespace {

// Designed height (twips) of the boxes the layout does not size.
constexpr qint32 BrowseWindowBoxHeight = 285;

} // namespace

CAddonBrowseWindow::CAddonBrowseWindow(const QString &formName, const QString &headerCaption, QWidget *parent)
    : CAddonListWindow(formName, parent)
{
    // Creation order is also Qt's default tab order and stacking order for siblings, so moving
    // this call or ListBottom_Create shifts what they create relative to the controls made in
    // between.
    ListTop_Create(headerCaption);

    // The four pages of the tab strip; each is drawn as the strip's page.
    frameAddonItems = Frame_Create(this, "frameAddonItems");
    frameDetails = Frame_Create(this, "frameDetails");
    frameDescription = Frame_Create(this, "frameDescription");
    frameReport = Frame_Create(this, "frameReport");
    for (QFrame *page : {frameAddonItems, frameDetails, frameDescription, frameReport})
        page->setFrameShape(QFrame::StyledPanel);

    // Files: the file list over the one-file details.
    lvwAddonItems = Control_Create<ListView>(frameAddonItems, "lvwAddonItems");
    frameAddonItemDetails = Frame_Create(frameAddonItems, "frameAddonItemDetails");
    frameAddonItemDetails->setFrameShape(QFrame::StyledPanel);
    frameAddonItemDetails->setFrameShadow(QFrame::Raised);
    // The labels and boxes below are children of this inner frame, not of the page, so showing or
    // hiding the frame takes them all with it.
    QFrame *item = frameAddonItemDetails;
    lblAddonItemCurrentFile =
        Label_Create(item, "lblAddonItemCurrentFile", QStringLiteral("Current Folder and Filename:"));
    lblAddonItemPreferredFile =
        Label_Create(item, "lblAddonItemPreferredFile", QStringLiteral("Installation Folder and Filename:"));
    lblSceneryLibraryFolder = Label_Create(item, "lblSceneryLibraryFolder", QStringLiteral("Scenery Library Folder:"));
    lblSceneryLibraryTitle = Label_Create(item, "lblSceneryLibraryTitle", QStringLiteral("Scenery Library Title:"));
    lblSceneryLibraryArea = Label_Create(item, "lblSceneryLibraryArea", QStringLiteral("Scenery Library Area:"));
    lblSceneryLibraryLayer = Label_Create(item, "lblSceneryLibraryLayer", QStringLiteral("Layer:"));
    // The paths keep their last folders (the add-on's own) in sight.
    txtAddonItemCurrentFile = PathLineEdit_Create(item, "txtAddonItemCurrentFile");
    txtAddonItemPreferredFile = PathLineEdit_Create(item, "txtAddonItemPreferredFile");
    txtSceneryLibraryFolder = PathLineEdit_Create(item, "txtSceneryLibraryFolder");
    txtSceneryLibraryTitle = LineEdit_Create(item, "txtSceneryLibraryTitle");
    txtSceneryLibraryArea = LineEdit_Create(item, "txtSceneryLibraryArea");
    txtSceneryLibraryLayer = LineEdit_Create(item, "txtSceneryLibraryLayer");
    // The file's details are shown, not edited.
    for (QLineEdit *box : {txtAddonItemCurrentFile, txtAddonItemPreferredFile, txtSceneryLibraryFolder,
                           txtSceneryLibraryTitle, txtSceneryLibraryArea, txtSceneryLibraryLayer})
        box->setReadOnly(true);
    chkSceneryLibraryEnabled = CheckBox_Create(item, "chkSceneryLibraryEnabled", QStringLiteral("Enabled"));
    cmdSceneryParameters = Button_Create(item, "cmdSceneryParameters", QStringLiteral("Parameters"));
    // An explicitly hidden child stays hidden when its parent is shown, so the one-file details do
    // not appear with the page until something shows this frame itself.
    frameAddonItemDetails->hide();

    // Details.
    DetailsPage_Create(frameDetails, QStringLiteral("Location:"));

    // Description and report.
    txtAddonDescription = new QPlainTextEdit(frameDescription);
    // The creation helpers used above take the object name as an argument; the two text boxes are
    // made with plain new, so their names are set by hand.
    txtAddonDescription->setObjectName(QStringLiteral("txtAddonDescription"));
    // The report lists paths indented under its sentences; a long one that
    // wraps goes on under its own start.
    txtMessages = new QTextEdit(frameReport);
    txtMessages->setObjectName(QStringLiteral("txtMessages"));
    txtMessages->setReadOnly(true);
    txtMessages->setAcceptRichText(false);
    // The user cannot edit the report, so an undo history would only hold on to text that the
    // program has replaced.
    txtMessages->setUndoRedoEnabled(false);
    TextBox_HangingIndents_Keep(txtMessages);

    // The documents and the picture beside the list.
    lvwDocumentItems = Control_Create<ListView>(this, "lvwDocumentItems");
    // The place shows the one picture file selected in the lists; without
    // one it says so rather than stand blank under the documents.
    auto *picture = Control_Create<PictureLabel>(this, "imagePicture");
    // Set through the local pointer because imagePicture is declared as a plain QLabel, which has
    // no setBlankText.
    picture->setBlankText(QStringLiteral("No picture\nSelect one of the addon's picture files to see it here"));
    imagePicture = picture;
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown literally.
    imagePicture->setTextFormat(Qt::PlainText);
    // The picture fills the box, which the layout gives the picture's shape.
    imagePicture->setScaledContents(true);
    imagePicture->setFrameShape(QFrame::StyledPanel);

    ListBottom_Create();
}

// Needs the controls the constructor made, and has to run again after a font change because
// nothing here follows the font by itself.
void CAddonBrowseWindow::BrowseControls_SizeToFont()
{
    // The two extra pixels leave room around the line: a font 16 pixels high gives 18, which the
    // labels and the check box use as their height.
    const int textHeight = fontMetrics().height() + 2;
    auto fit = [&](QLabel *l) { l->resize(l->sizeHint().width() + 4, textHeight); };
    DetailsPage_SizeToFont();
    for (QLabel *l : {lblAddonItemCurrentFile, lblAddonItemPreferredFile, lblSceneryLibraryFolder,
                      lblSceneryLibraryTitle, lblSceneryLibraryArea, lblSceneryLibraryLayer})
        fit(l);
    // The designed height is a minimum that a large font may exceed. At 15 twips to the pixel, 285
    // twips are 19 pixels; with a text height of 18 the font asks for 20, so the boxes become 20
    // high.
    const int boxHeight = qMax(Pixels_FromTwips(BrowseWindowBoxHeight), textHeight + 2);
    // Only the height changes; each box keeps the width it has.
    for (QLineEdit *box : {txtAddonItemCurrentFile, txtAddonItemPreferredFile, txtSceneryLibraryFolder,
                           txtSceneryLibraryTitle, txtSceneryLibraryArea, txtSceneryLibraryLayer})
        box->resize(box->width(), boxHeight);
    chkSceneryLibraryEnabled->resize(chkSceneryLibraryEnabled->sizeHint().width(), textHeight);
    // A longer caption widens the button beyond its designed width, which is 73 pixels at 15 twips
    // to the pixel. The height is fixed at 22 by the same measure and does not follow the font.
    cmdSceneryParameters->resize(qMax(Pixels_FromTwips(1095), cmdSceneryParameters->sizeHint().width()),
                                 Pixels_FromTwips(330));
    lblNoAddonsToWorkWith->resize(lblNoAddonsToWorkWith->sizeHint().width() + 8, Pixels_FromTwips(330));
}

// Copies pointers only: the widgets still belong to their Qt parents and go away with the window,
// so the presenter must not delete them.
void CAddonBrowseWindow::BrowseControls_HandOver(CAddonPresentationManager &p)
{
    p.txtHiddenUtility = txtHiddenUtility;
    p.lvwAddons = lvwAddons;
    p.lvwAddonItems = lvwAddonItems;
    // Comes after the add-on and file lists are assigned, so both are there for the call. The
    // members assigned further down, the document list among them, are not set by this method yet
    // at that point.
    p.ListReports_Connect();
    p.lvwDocumentItems = lvwDocumentItems;
    p.txtAddonDescription = txtAddonDescription;
    p.txtAddonItemCurrentFile = txtAddonItemCurrentFile;
    p.txtAddonItemPreferredFile = txtAddonItemPreferredFile;
    p.txtSceneryLibraryArea = txtSceneryLibraryArea;
    p.txtSceneryLibraryFolder = txtSceneryLibraryFolder;
    p.txtSceneryLibraryLayer = txtSceneryLibraryLayer;
    p.txtSceneryLibraryTitle = txtSceneryLibraryTitle;
    p.chkSceneryLibraryEnabled = chkSceneryLibraryEnabled;
    p.cmdSceneryParameters = cmdSceneryParameters;
    p.imagePicture = imagePicture;
    p.frameAddonItemDetails = frameAddonItemDetails;
    p.lblNoAddonsToWorkWith = lblNoAddonsToWorkWith;
    p.cmdHelp = cmdHelp;
    p.cmdRebuild = cmdRebuild;
    p.cmdOK = cmdOK;
    p.tabstripAddon = tabstripAddon;
    p.frameAddonItems = frameAddonItems;
    p.frameDetails = frameDetails;
    p.frameDescription = frameDescription;
    p.frameReport = frameReport;
    p.txtMessages = txtMessages;
    // The Details page and the bars belong to the base class, which hands over its own controls;
    // of the base's members, only those named directly in this method are passed here.
    DetailsPage_HandOver(p);
    p.lblHeader = lblHeader;
    Bars_HandOver(p);
}
