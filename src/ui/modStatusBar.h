#pragma once

#include <QList>
#include <QString>

class CStatusBarPanel;
class QStatusBar;

// The keyed panels of a window's status bar ("Primary" for one-line results,
// "Secondary" for the progress bar and totals) and the one way a text gets
// into a panel. Texts are always shown as plain text.

// The bar's panels in order, and one by key (letter case ignored); none for
// a bar that has no panel strip.
QList<CStatusBarPanel *> StatusBar_Panels(const QStatusBar *bar);
CStatusBarPanel *StatusBar_Panel(const QStatusBar *bar, const QString &key);
// Adds a panel at the end (the strip is made when the bar has none).
CStatusBarPanel *StatusBar_Panel_Add(QStatusBar *bar, const QString &key, int widthTwips);

// Style 0 shows the panels, 1 only the simple text.
int StatusBar_Style(const QStatusBar *bar);
void StatusBar_Style_Set(QStatusBar *bar, int style);
QString StatusBar_SimpleText(const QStatusBar *bar);
void StatusBar_SimpleText_Set(QStatusBar *bar, const QString &text);

// The main window's status bar ("ControlStatusBar"); nullptr while there is
// no main window. Content windows show their notices there.
QStatusBar *ControlStatusBar_Get();

// Normal style, every panel removed, then "Primary" and "Secondary", each
// half the bar's width; the bar 390 twips high.
void StatusBar_Panels_Setup(QStatusBar *bar);
// firstOnly: panel 1 as wide as the bar's parent window (the others keep
// their widths); otherwise the parent's width shared equally by all panels.
void StatusBar_PanelWidths_Fit(QStatusBar *bar, bool firstOnly);

// Shows the text in the panel with the key: the bar is made visible, the
// panel loses its picture, a "Primary" text becomes the bar's tooltip, and
// the bar is repainted at once (long work runs on the one interface thread).
// A bar with one panel shows it as its simple text. Nothing happens without a
// bar; a key that names no panel of a several-panel bar raises error 35601.
void StatusBar_PanelText_Set(const QString &text, QStatusBar *bar, const QString &key);
// "Selection canceled." in "Primary".
void StatusBar_SelectionCanceled_Show(QStatusBar *bar);
// "Drive totals:  <total>, <free> free" in "Secondary" when both hold something.
void statusbarForm_DriveAttributes_Show(const QString &totalText, const QString &freeText, QStatusBar *bar);

// A tooltip text that shows the text as plain text: the text itself, or, when
// it could be taken for rich text, the text escaped.
QString ToolTip_PlainText(const QString &text);
// Sets a widget's tooltip so that it shows as plain text.
void Widget_ToolTip_SetPlain(class QWidget *widget, const QString &text);
// The tooltip as it was given to Widget_ToolTip_SetPlain.
QString Widget_ToolTip_Plain(const class QWidget *widget);
