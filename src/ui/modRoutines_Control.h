#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QSplitter;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Small operations every window uses on its controls. Sizes in twips. A
// "text box" is a QLineEdit, QPlainTextEdit or QTextEdit (plain text); their
// lines end in "\n", as Qt keeps them. Picture and image-control helpers are
// in modImages.h.

// --- Combo and list boxes ---------------------------------------------------
// Adds the text while the box holds fewer than maximumCount entries (in its
// sorted place when the box's "Sorted" property is set), with noDuplicates
// only when no entry equals it in any case.
void ComboBox_AddItem_Limited(QComboBox *combo, const QString &text, bool noDuplicates, qint16 maximumCount);
bool ComboBox_Item_Exists(const QComboBox *combo, const QString &text);
// A non-empty list replaces the entries; an empty one leaves the box alone.
void ComboBox_FillFromCollection(QComboBox *combo, const QStringList &items);
int ListBox_SelectedCount_Get(const QListWidget *list);

// --- Text boxes and keys ------------------------------------------------------
QString TextBox_Text_Get(const QWidget *textBox);
void TextBox_Text_Set(QWidget *textBox, const QString &text);
// Ends the text so that the next line starts after one blank line.
void TextBox_ParagraphBreak_Append(QWidget *textBox);
void TextBox_CollectionLines_Append(const QStringList &lines, QWidget *textBox, bool extraBlankLine, bool sort,
                                    bool clear);
void TextBox_Text_SelectAll(QWidget *textBox);
void TextBox_SelectedText_CopyToClipboard(QWidget *textBox);
// Keeps the text box's indented lines indented when they wrap: a line that
// begins with tabs or blanks (a path listed under a sentence) continues under
// its own text, not at the box's left edge. Holds for every text the box is
// given from now on.
void TextBox_HangingIndents_Keep(QTextEdit *textBox);
// For a key handler: Ctrl+C alone (key code 67, shift state exactly 2)
// copies the selection. Shift states: 1 Shift, 2 Ctrl, 4 Alt, added.
void TextBox_CtrlC_Handle(QWidget *textBox, int keyCode, int shift);
// Keeps control keys (0 to 31) and digits; any other key becomes 0.
void KeyAscii_DigitsOnly_Filter(qint16 &keyAscii);
// Hides the twin and gives it the control's font style, colour, size, text and tooltip.
void Control_Appearance_CopyToTwin(QWidget *control, QWidget *twin);

// --- Focus ---------------------------------------------------------------------
// Disabled or missing controls are ignored, and so is a hidden one, except
// a control of a program window that has not been shown yet: it takes the
// focus when its window first shows. A window (a top-level window or an MDI
// child) is made the active window with the focus on its own control
// (Form_MakeActive), as a user's click on it would.
void Control_SetFocus(QWidget *control);
void Control_SetFocus_AndRestoreActive(QWidget *control);

// --- Layout coordinates ------------------------------------------------------------
// The Left that puts the control's right edge 75 twips plus the left offset
// from the window's inner right edge.
qint32 Form_RightAlignedLeft_Get(QWidget *control, QWidget *window);
// The Top of the bottom button row: above the window's status bar
// stsbarForm when it has one.
qint32 Form_ButtonRowTop_Get(QWidget *control, QWidget *window);
// The width when it is 1 or more, else the control's width.
qint32 Control_Width_Default(QWidget *control, qint32 width);

// --- Check boxes, option buttons, control arrays --------------------------------------
int CheckBox_Value_FromBoolean(int flag);
// The position of the first checked button; 0 when none is.
int OptionButtons_SelectedIndex_Get(const QList<QAbstractButton *> &buttons);
void ControlArray_Enabled_Set(const QList<QWidget *> &controls, bool flag);

// --- Tree views ------------------------------------------------------------------------
// A node's key is its text key (kept beside its caption); node indexes count
// from 1 in the tree's order, parents before their children.
QString TreeNode_Key_Get(const QTreeWidgetItem *node);
void TreeNode_Key_Set(QTreeWidgetItem *node, const QString &key);
// The item-data role (column 0) that holds a node's key, for node classes
// that give their key without storing it.
int TreeNode_KeyRole();
QList<QTreeWidgetItem *> TreeView_Nodes_Get(const QTreeWidget *tree);
void TreeView_Initialize(QTreeWidget *tree);
int TreeView_SelectedNode_Get(const QTreeWidget *tree, QString &key);
bool TreeView_Node_SelectByKey(QTreeWidget *tree, const QString &key);
int TreeView_NodeIndex_Get(const QTreeWidget *tree, const QString &key);
void TreeView_FirstNode_Select(QTreeWidget *tree);
// More than 50 nodes show the busy pointer meanwhile.
void TreeView_Nodes_ExpandAll(QTreeWidget *tree);
void TreeView_Nodes_CollapseAll(QTreeWidget *tree);
void TreeView_Nodes_SelectNone(QTreeWidget *tree);

// --- Pane splitter ----------------------------------------------------------------------
// Panes are the splitter's widgets, named "Pane A", "Pane B", "Pane C".
void SSSplitter_Appearance_Set(QSplitter *splitter);
// After a drag: each pane's size plus 55 twips.
void SSSplitter_Form_SplitterEndDrag(QSplitter *splitter, qint32 &sizeA, qint32 &sizeB, qint32 *sizeC = nullptr);
// Sets one pane's size, at least the pane's minimum size; the neighbouring
// pane gives or takes the difference. The maximum is not applied.
void SSSplitter_Pane_Resize(QSplitter *splitter, const QString &paneName, qint32 size, qint32 maximum);
