/*
 * Collects helpers that several windows can share: filling numbered menu items, styling and sizing
 * header labels, asking a confirmation with a check box, enforcing a minimum size and filling the
 * about window. Windows are reached through member names given as text, so renaming such a member
 * means changing the text here too. The confirmation uses the dialog created by name and turns to
 * an installed function, kept in one static variable, only when there is no such dialog.
 */
#include "ui/modFormMembers.h"

#include "common/TarvoError.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modResources.h"
#include "ui/modRoutines_Form.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>

#include <utility>

// Fills the item numbered n and moves n on by one, so a caller can add items in a row with the
// same variable. Item 0 is used as it stands and higher ones come from mnuItems_Load; a negative n
// also lands on item 0.
void mnuItems_Item_Set(frmContextMenus *host, qint16 &n, const QString &caption, bool checked, bool disabled)
{
    if (!host)
        throw TarvoError(91, QStringLiteral("Object variable or With block variable not set"));
    QAction *item = n > 0 ? host->mnuItems_Load(n) : host->mnuItems(0);
    MenuItem_Checked_Set(item, checked);
    item->setEnabled(!disabled);
    // A separator line shows no text.
    const bool separator = caption == QLatin1String("-");
    item->setSeparator(separator);
    item->setText(separator ? QString() : caption);
    // The item is already filled at this point; the error keeps n from passing the largest 16-bit
    // value.
    if (n == 32767)
        throw TarvoError(6, QStringLiteral("Overflow"));
    ++n;
}

void MenuItem_Checked_Set(QAction *item, bool checked)
{
    if (!item)
        return;
    // Checkable comes first, since a tick counts only on a checkable action. An unchecked item is
    // made uncheckable, so a click cannot tick it.
    item->setCheckable(checked);
    item->setChecked(checked);
}

void Form_HeaderLabel_Style(QLabel *label)
{
    if (!label)
        throw TarvoError(91, QStringLiteral("Object variable or With block variable not set"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Color_FromStored(HighlightTextColor));
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Measured last, because bold text needs more room.
    label->adjustSize();
}

void Form_HeaderLabel_Place(QLabel *label, qint32 left, qint32 top, qint32 width, qint32 overlap)
{
    if (!label)
        return;
    label->setWordWrap(true);
    // Keeps the horizontal alignment and replaces only the vertical part.
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    // The height follows from wrapping the text at the given width. A width of 0 is taken as 15
    // twips here and in the bounds below, so both agree.
    const qint32 text = Twips_FromPixels(label->heightForWidth(Pixels_FromTwips(qMax(15, width))));
    Control_Bounds_Put(label, left, top, qMax(15, width), qMax(Layout_Twips315, text + overlap));
}

namespace {

ConfirmDialogWindow &confirmDialog_Window()
{
    // Built on first use, so installing a function works even during static initialisation.
    static ConfirmDialogWindow window;
    return window;
}

} // namespace

ConfirmDialogWindow ConfirmDialog_Window_Install(ConfirmDialogWindow window)
{
    // Hands back the previous function so that the caller can restore it later; an empty one
    // switches the fallback off.
    return std::exchange(confirmDialog_Window(), std::move(window));
}

qint16 ConfirmDialog_WithCheckBox_Show(const QString &caption, const QString &message, bool showCancel,
                                       qint16 showMode, qint16 initialButton, qint16 &yesMethod,
                                       const QString &checkBoxText, bool checkBoxDefault, bool &checkBoxValue,
                                       qint32 windowHeight)
{
    QPointer<CFormBase> dialog = Forms_Create(QStringLiteral("frmYesYesToAllNoNoToAllCancel"));
    if (!dialog && confirmDialog_Window()) {
        ConfirmDialogQuestion question;
        question.caption = caption;
        question.message = message;
        question.showCancel = showCancel;
        question.showMode = showMode;
        question.initialButton = initialButton;
        question.checkBoxText = checkBoxText;
        question.checkBoxDefault = checkBoxDefault;
        question.windowHeight = windowHeight;
        const ConfirmDialogAnswer answer = confirmDialog_Window()(question);
        yesMethod = answer.yesMethod;
        checkBoxValue = answer.checkBoxValue;
        return answer.button;
    }
    if (!dialog)
        throw TarvoError(429, QStringLiteral("The confirmation dialog is not available."));
    Form_Member_Set(dialog, "mintShowMode", showMode);
    // The same member later supplies the answer, so a dialog that leaves it alone returns the
    // initial button.
    Form_Member_Set(dialog, "mintButtonChoice", initialButton);
    Form_Member_Set(dialog, "mlngFormHeight", windowHeight);
    Form_Member_Set(dialog, "mbool_cmdCancel", showCancel);
    dialog->setWindowTitle(caption);
    Form_Member_Set(dialog, "msMessage", message);
    Form_Member_Set(dialog, "msCheckBoxMessage", checkBoxText);
    Form_Member_Set(dialog, "boolCheckBoxDefaultChecked", checkBoxDefault);
    Form_Member_Call(dialog, "Form_PrepareToShow");

    // A busy hourglass never shows over the dialog.
    const bool pointerSet = QGuiApplication::overrideCursor() != nullptr;
    // Pushed on the cursor stack and popped after the dialog, which brings the earlier pointer
    // back.
    if (pointerSet)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // The guarded pointer is tested again because the dialog can be deleted while it is prepared
    // or shown. The pointer shape is restored before the error below is thrown, or the arrow would
    // stay.
    if (dialog)
        dialog->Form_ShowModal();
    if (pointerSet)
        QGuiApplication::restoreOverrideCursor();
    if (!dialog)
        throw TarvoError(91, QStringLiteral("The confirmation dialog was closed unexpectedly."));

    // The answers are read before the unload, after which the dialog may be gone.
    const qint16 answer = qint16(Form_Member_Get(dialog, "mintButtonChoice").toInt());
    yesMethod = qint16(Form_Member_Get(dialog, "mintYesMethod").toInt());
    checkBoxValue = Form_Member_Get(dialog, "boolCheckBoxValue").toBool();
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
    return answer;
}

void Form_MinimumSize_Enforce(QWidget *window, qint32 minimumHeight, qint32 minimumWidth)
{
    if (!window || !Form_IsVisibleAndNotMinimized(window))
        return;
    if (Form_Height_Get(window) < minimumHeight)
        Form_Height_Put(window, minimumHeight);
    if (Form_Width_Get(window) < minimumWidth)
        Form_Width_Put(window, minimumWidth);
    // Called even when the size was already large enough, so the controls are placed on each pass;
    // hidden and minimised windows never get here.
    Form_Member_Call(window, "Form_Resize_FinalPositions");
}

void Form_AboutOrSplash_Fill(QWidget *window)
{
    if (!window)
        return;
    window->setWindowTitle(QStringLiteral("About ") + ProgramTitle_Get(0));
    const QColor labelColor = Color_FromStored(1129353);
    // A label the window lacks is skipped, so windows with different sets of labels can share
    // this.
    const auto fill = [&](const char *name, const QString &text) {
        if (auto *label = window->findChild<QLabel *>(QLatin1String(name))) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, labelColor);
            label->setPalette(palette);
            label->setTextFormat(Qt::PlainText);
            // A null text keeps what the label already shows, while an empty one clears it.
            if (!text.isNull())
                label->setText(text);
        }
    };
    fill("lblVersion", ProgramVersion_Get());
    fill("lblWWWSite", MakerWebSite_Get());
    fill("lblEmail", SupportEmailAddress_Get());
    window->setProperty("Picture", Resource_Bitmap_Load(QStringLiteral("SPLASH")));
    QString font = QStringLiteral("Arial");
    Form_Font_Apply(window, font, DisplayFontName);
    Form_CenterOnOwner(window, MainWindow_Get());
    // Paints at once instead of waiting for the event loop, which may not be running yet while a
    // splash window shows.
    window->repaint();
}
