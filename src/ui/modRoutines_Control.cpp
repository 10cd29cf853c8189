/*
 * Helper routines that give different Qt widgets one common way of being read, filled, focused and
 * measured. The text routines pass through TextBox_Text_Get and TextBox_Text_Set, which pick the
 * widget class at run time, so a routine built on them works for line edits, plain and rich text
 * boxes and labels alike. The tree routines share one depth-first node list and a key stored in
 * the item's data; node numbers count from 1 in that list, with 0 for no node. The layout and
 * splitter routines work with the forms' own units and convert to pixels where Qt needs them.
 */
#include "ui/modRoutines_Control.h"

#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "common/modTwips.h"
#include "ui/CFormBase.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QFontMetricsF>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// The key lies in the item's data under this role, apart from the text shown, so a caption can
// change without losing the key. Reading and writing must use the same role and column 0.
constexpr int NodeKeyRole = Qt::UserRole + 0x4B; // 'K'

QString selectedText(const QWidget *textBox)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(textBox))
        return line->selectedText();
    QString text;
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(textBox))
        text = plain->textCursor().selectedText();
    else if (const auto *rich = qobject_cast<const QTextEdit *>(textBox))
        text = rich->textCursor().selectedText();
    // A text cursor returns the breaks between paragraphs as Unicode paragraph separators; they
    // become ordinary newlines here, so that pasted text breaks where it did on screen. A line
    // edit has a single line and has returned already.
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Puts a node before its children and finishes one child's branch before the next: A with children
// B and D, and C under B, gives A, B, C, D. The node must not be null.
void appendPreOrder(QTreeWidgetItem *node, QList<QTreeWidgetItem *> &nodes)
{
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        appendPreOrder(node->child(i), nodes);
}

} // namespace

// --- Combo and list boxes -------------------------------------------------------

void ComboBox_AddItem_Limited(QComboBox *combo, const QString &text, bool noDuplicates, qint16 maximumCount)
{
    // The limit is checked before anything else, so a full box takes no further item, and a
    // maximum of 0 or less admits none.
    if (!combo || combo->count() >= maximumCount)
        return;
    if (noDuplicates && ComboBox_Item_Exists(combo, text))
        return;
    // "Sorted" is a dynamic property set on the combo box; where it was not set it reads as false
    // and the item goes to the end.
    if (combo->property("Sorted").toBool()) {
        int at = 0;
        // Finds the first item that sorts after the new one, so equal texts keep their order of
        // arrival. With "a" and "c" in the box, "B" goes to index 1. This relies on the items
        // already being in order without regard to case.
        while (at < combo->count() && combo->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
            ++at;
        combo->insertItem(at, text);
    } else {
        combo->addItem(text);
    }
}

// Compares whole texts without regard to letter case, so "Abc" counts as present when "abc" is.
bool ComboBox_Item_Exists(const QComboBox *combo, const QString &text)
{
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ComboBox_FillFromCollection(QComboBox *combo, const QStringList &items)
{
    // An empty collection leaves the present items as they are instead of emptying the box.
    if (!combo || items.isEmpty())
        return;
    combo->clear();
    combo->addItems(items);
}

int ListBox_SelectedCount_Get(const QListWidget *list)
{
    if (!list)
        return 0;
    int selected = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ++selected;
    return selected;
}

// --- Text boxes and keys ----------------------------------------------------------

QString TextBox_Text_Get(const QWidget *textBox)
{
    // The classes are tried in turn; a null pointer or a widget of another class falls through to
    // the empty string at the end.
    if (const auto *line = qobject_cast<const QLineEdit *>(textBox))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(textBox))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(textBox))
        return rich->toPlainText();
    if (const auto *label = qobject_cast<const QLabel *>(textBox))
        return label->text();
    return QString();
}

void TextBox_Text_Set(QWidget *textBox, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(textBox))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(textBox))
        rich->setPlainText(text);
    else if (auto *label = qobject_cast<QLabel *>(textBox))
        label->setText(text);
}

namespace {

// How far the blanks and tabs a line begins with reach (pixels), in the box's
// font and tab stops.
qreal textLine_IndentWidth(const QString &line, const QFontMetricsF &metrics, qreal tabStop)
{
    qreal x = 0;
    for (const QChar c : line) {
        // A tab goes on to the next stop rather than adding a fixed width: with stops every 80
        // pixels, x = 4 becomes 80 and x = 80 becomes 160. A tab distance of zero leaves x alone
        // and avoids dividing by it.
        if (c == QLatin1Char('\t'))
            x = tabStop > 0 ? (std::floor(x / tabStop) + 1) * tabStop : x;
        else if (c == QLatin1Char(' '))
            x += metrics.horizontalAdvance(c);
        else
            break;
    }
    return x;
}

// Covers the paragraphs touched by the character range, starting with the one that contains the
// first position. The indent is measured from each paragraph's text, so it is right again after
// blanks were typed or removed.
void textBox_HangingIndents_Apply(QTextEdit *textBox, int from, int to)
{
    QTextDocument *document = textBox->document();
    const QFontMetricsF metrics(document->defaultFont());
    const qreal tabStop = textBox->tabStopDistance();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const qreal indent = textLine_IndentWidth(block.text(), metrics, tabStop);
        // Setting a block format makes the document report a change, which calls this routine
        // again once it is connected. Skipping blocks that already have the right indent is what
        // ends that loop. The 1 added in the comparisons is there because qFuzzyCompare does not
        // work against zero.
        QTextBlockFormat format = block.blockFormat();
        // The first line starts at the edge (its own tabs and blanks take it
        // to its text); the lines it wraps onto start where its text does.
        if (qFuzzyCompare(format.leftMargin() + 1, indent + 1) &&
            qFuzzyCompare(format.textIndent() + 1, 1 - indent))
            continue;
        format.setLeftMargin(indent);
        format.setTextIndent(-indent);
        QTextCursor(block).setBlockFormat(format);
    }
}

} // namespace

void TextBox_HangingIndents_Keep(QTextEdit *textBox)
{
    if (!textBox)
        return;
    // The text already present is treated first, as the signal connected below reports later
    // changes only.
    textBox_HangingIndents_Apply(textBox, 0, textBox->document()->characterCount());
    // The text box is the context of the connection, so the lambda is dropped with it and does not
    // run on a destroyed box. A second call for the same box would connect a second time.
    QObject::connect(textBox->document(), &QTextDocument::contentsChange, textBox,
                     [textBox](int position, int, int added) {
                         textBox_HangingIndents_Apply(textBox, position, position + added);
                     });
}

void TextBox_ParagraphBreak_Append(QWidget *textBox)
{
    const QString text = TextBox_Text_Get(textBox);
    if (text.isEmpty())
        return;
    // Adds as many newlines as are needed for one blank line: "abc" gets two, "abc" with a newline
    // at its end gets one. A text that is nothing but one newline counts as unfinished and gets
    // two.
    const bool endsWithLine = text.size() > 1 && text.endsWith(QLatin1Char('\n'));
    TextBox_Text_Set(textBox, text + (endsWithLine ? QStringLiteral("\n") : QStringLiteral("\n\n")));
}

// Builds the whole text first and sets it once. The first item joins straight onto what the box
// holds: "x" with the items b and a, sorted, gives "xa", then "b". Sorting is by character code,
// so capitals come before small letters, and it works on a copy of the caller's list.
void TextBox_CollectionLines_Append(const QStringList &lines, QWidget *textBox, bool extraBlankLine, bool sort,
                                    bool clear)
{
    QString text = clear ? QString() : TextBox_Text_Get(textBox);
    QStringList items = lines;
    if (sort)
        std::stable_sort(items.begin(), items.end());
    for (const QString &item : items) {
        text += item + QLatin1Char('\n');
        if (extraBlankLine)
            text += QLatin1Char('\n');
    }
    TextBox_Text_Set(textBox, text);
}

void TextBox_Text_SelectAll(QWidget *textBox)
{
    // A box holding nothing but blanks is left without a selection.
    if (TextBox_Text_Get(textBox).trimmed().isEmpty())
        return;
    if (auto *line = qobject_cast<QLineEdit *>(textBox))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(textBox))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(textBox))
        rich->selectAll();
}

void TextBox_SelectedText_CopyToClipboard(QWidget *textBox)
{
    if (!textBox)
        return;
    const QString text = selectedText(textBox);
    // With nothing selected the clipboard keeps what it had.
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void TextBox_CtrlC_Handle(QWidget *textBox, int keyCode, int shift)
{
    // The shift value has to be exactly 2; a value with further bits set, such as 3, does not
    // copy.
    if (textBox && keyCode == 67 && shift == 2)
        TextBox_SelectedText_CopyToClipboard(textBox);
}

// Lets control characters such as backspace (8) and the digits 48 to 57 through and turns any
// other code into 0 in the caller's variable: 53 stays 53, 65 becomes 0.
void KeyAscii_DigitsOnly_Filter(qint16 &keyAscii)
{
    if ((keyAscii >= 0 && keyAscii <= 31) || (keyAscii >= 48 && keyAscii <= 57))
        return;
    keyAscii = 0;
}

// Makes the twin look like the control and leaves it hidden; showing it is up to the caller. The
// font family and the background are not copied, so the twin keeps its own.
void Control_Appearance_CopyToTwin(QWidget *control, QWidget *twin)
{
    if (!control || !twin)
        return;
    twin->hide();
    QFont font = twin->font();
    font.setBold(control->font().bold());
    font.setItalic(control->font().italic());
    font.setUnderline(control->font().underline());
    // Qt reports -1 as the point size of a font that was set in pixels; the twin then keeps its
    // size.
    if (control->font().pointSizeF() > 0)
        font.setPointSizeF(control->font().pointSizeF());
    twin->setFont(font);
    QPalette palette = twin->palette();
    palette.setColor(QPalette::WindowText, control->palette().color(QPalette::WindowText));
    palette.setColor(QPalette::Text, control->palette().color(QPalette::Text));
    twin->setPalette(palette);
    twin->resize(control->size());
    TextBox_Text_Set(twin, TextBox_Text_Get(control));
    twin->setToolTip(control->toolTip());
}

// --- Focus -------------------------------------------------------------------------------

namespace {

// A control that is hidden only because its program window has not been
// shown yet: the toolkit gives it the focus when the window first shows.
bool control_ShowsWithItsWindow(const QWidget *control)
{
    // The climb starts at the control itself and stops at the nearest CFormBase, whose state
    // decides. isVisibleTo asks whether the control would show once that form does, so a control
    // hidden in its own right is refused.
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (const auto *form = qobject_cast<const CFormBase *>(w))
            return !form->Form_WasShown() && control->isVisibleTo(form);
    return false;
}

} // namespace

void Control_SetFocus(QWidget *control)
{
    if (!control || !control->isEnabled())
        return;
    // Windows are activated as a whole; the keyboard focus further down is for controls inside
    // them.
    if (control->isWindow() || Form_MDIChild_Get(control) == 1) {
        Form_MakeActive(control);
        return;
    }
    if (control->isVisible() || control_ShowsWithItsWindow(control))
        control->setFocus(Qt::OtherFocusReason);
}

// The focus is noted before it moves. If no widget had it, the second call receives null and does
// nothing, so the control keeps the focus.
void Control_SetFocus_AndRestoreActive(QWidget *control)
{
    QWidget *active = QApplication::focusWidget();
    Control_SetFocus(control);
    Control_SetFocus(active);
}

// --- Layout coordinates -----------------------------------------------------------------

qint32 Form_RightAlignedLeft_Get(QWidget *control, QWidget *window)
{
    // With a window 6000 wide, a control of 1200 and an offset of 0 the left edge is 6000 - 1200 -
    // 75 = 4725.
    return Form_ScaleWidth_Get(window) - Control_Width_Get(control) - 75 - glngFormLeftOffset;
}

qint32 Form_ButtonRowTop_Get(QWidget *control, QWidget *window)
{
    Q_UNUSED(control);
    // The search goes through all descendants, so the status bar need not be a direct child. For a
    // height of 5000, a status bar of 300 gives 5000 - 430 - 300 = 4270; without one the result is
    // 4540.
    const QWidget *statusBar = window ? window->findChild<QWidget *>(QStringLiteral("stsbarForm")) : nullptr;
    if (statusBar)
        return Form_ScaleHeight_Get(window) - 430 - Control_Height_Get(statusBar);
    return Form_ScaleHeight_Get(window) - 460;
}

// A width below 1 means that none was given, and the control's present width is used.
qint32 Control_Width_Default(QWidget *control, qint32 width)
{
    return width >= 1 ? width : Control_Width_Get(control);
}

// --- Check boxes, option buttons, control arrays ----------------------------------------

int CheckBox_Value_FromBoolean(int flag)
{
    // Any value but zero counts as set, so -1 gives 1 as well.
    return flag != 0 ? 1 : 0;
}

// The result is a position in the list, null entries included. It is 0 for the first button and
// also when none is checked.
int OptionButtons_SelectedIndex_Get(const QList<QAbstractButton *> &buttons)
{
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons.at(i) && buttons.at(i)->isChecked())
            return int(i);
    return 0;
}

void ControlArray_Enabled_Set(const QList<QWidget *> &controls, bool flag)
{
    for (QWidget *control : controls)
        if (control)
            control->setEnabled(flag);
}

// --- Tree views ----------------------------------------------------------------------------

QString TreeNode_Key_Get(const QTreeWidgetItem *node)
{
    return node ? node->data(0, NodeKeyRole).toString() : QString();
}

void TreeNode_Key_Set(QTreeWidgetItem *node, const QString &key)
{
    if (node)
        node->setData(0, NodeKeyRole, key);
}

int TreeNode_KeyRole()
{
    return NodeKeyRole;
}

// This order is what the node numbers of the other tree routines refer to. Collapsed branches are
// included, and a null tree gives an empty list, which lets callers loop without a check of their
// own.
QList<QTreeWidgetItem *> TreeView_Nodes_Get(const QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> nodes;
    if (!tree)
        return nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        appendPreOrder(tree->topLevelItem(i), nodes);
    return nodes;
}

void TreeView_Initialize(QTreeWidget *tree)
{
    if (!tree)
        return;
    tree->setSortingEnabled(false);
    tree->setAllColumnsShowFocus(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated(true);
    // Deletes the items, so node pointers obtained earlier must not be used afterwards.
    tree->clear();
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(16, 16));
    // Selections stay visible when the tree loses the focus unless the
    // user turned persistent highlighting off.
    const bool persistent =
        Registry_GetBoolean(QStringLiteral("Display"), QStringLiteral("Persistent item highlighting"), true);
    // The colours a selection has without focus are set to those it has with focus, or to plain
    // base and text colours so that it disappears. The setting is read here, so a change shows
    // after the next call.
    QPalette palette = tree->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor highlighted = palette.color(QPalette::Active, QPalette::HighlightedText);
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     persistent ? highlight : palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     persistent ? highlighted : palette.color(QPalette::Inactive, QPalette::Text));
    tree->setPalette(palette);
}

// Returns the number of the first selected node in list order and puts its key into the argument;
// with no selection the result is 0 and the key is empty.
int TreeView_SelectedNode_Get(const QTreeWidget *tree, QString &key)
{
    key.clear();
    const QList<QTreeWidgetItem *> nodes = TreeView_Nodes_Get(tree);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i)->isSelected()) {
            key = TreeNode_Key_Get(nodes.at(i));
            return int(i + 1);
        }
    }
    return 0;
}

bool TreeView_Node_SelectByKey(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItem *node : TreeView_Nodes_Get(tree)) {
        if (TreeNode_Key_Get(node).compare(key, Qt::CaseInsensitive) == 0) {
            tree->setCurrentItem(node);
            // What setCurrentItem selects depends on the tree's selection mode, so the node is
            // also selected explicitly.
            node->setSelected(true);
            return true;
        }
    }
    return false;
}

// Unlike TreeView_Node_SelectByKey, this compares keys with their letter case. The first child of
// the first top node has number 2.
int TreeView_NodeIndex_Get(const QTreeWidget *tree, const QString &key)
{
    const QList<QTreeWidgetItem *> nodes = TreeView_Nodes_Get(tree);
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (TreeNode_Key_Get(nodes.at(i)) == key)
            return int(i + 1);
    return 0;
}

void TreeView_FirstNode_Select(QTreeWidget *tree)
{
    if (tree && tree->topLevelItemCount() > 0) {
        tree->setCurrentItem(tree->topLevelItem(0));
        tree->topLevelItem(0)->setSelected(true);
    }
}

void TreeView_Nodes_ExpandAll(QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> nodes = TreeView_Nodes_Get(tree);
    const bool busy = nodes.size() > 50;
    if (busy)
        MousePointer_Set(13);
    // scrollToItem opens the parents of a node to bring it into view; the second loop then marks
    // the nodes themselves as expanded.
    for (QTreeWidgetItem *node : nodes)
        tree->scrollToItem(node, QAbstractItemView::EnsureVisible);
    for (QTreeWidgetItem *node : nodes)
        node->setExpanded(true);
    if (busy)
        MousePointer_Set(0);
}

void TreeView_Nodes_CollapseAll(QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> nodes = TreeView_Nodes_Get(tree);
    const bool busy = nodes.size() > 50;
    if (busy)
        MousePointer_Set(13);
    // Nodes below the top level are closed too, so reopening a branch later shows its inner
    // branches folded.
    for (QTreeWidgetItem *node : nodes)
        node->setExpanded(false);
    if (busy)
        MousePointer_Set(0);
}

// Clears the selection marks and does not touch the tree's current item.
void TreeView_Nodes_SelectNone(QTreeWidget *tree)
{
    for (QTreeWidgetItem *node : TreeView_Nodes_Get(tree))
        node->setSelected(false);
}

// --- Pane splitter ----------------------------------------------------------------------------

void SSSplitter_Appearance_Set(QSplitter *splitter)
{
    if (!splitter)
        return;
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(true);
}

void SSSplitter_Form_SplitterEndDrag(QSplitter *splitter, qint32 &sizeA, qint32 &sizeB, qint32 *sizeC)
{
    if (!splitter)
        return;
    // Panes are found by object name; a pane that is missing counts as 0, so its result is just
    // the 55 added below.
    const auto paneSize = [splitter](const QString &name) -> qint32 {
        for (int i = 0; i < splitter->count(); ++i)
            if (splitter->widget(i)->objectName() == name)
                return Twips_FromPixels(splitter->sizes().at(i));
        return 0;
    };
    sizeA = paneSize(QStringLiteral("Pane A")) + 55;
    sizeB = paneSize(QStringLiteral("Pane B")) + 55;
    // Callers with two panes pass null for the third size.
    if (sizeC)
        *sizeC = paneSize(QStringLiteral("Pane C")) + 55;
}

void SSSplitter_Pane_Resize(QSplitter *splitter, const QString &paneName, qint32 size, qint32 maximum)
{
    Q_UNUSED(maximum);
    if (!splitter)
        return;
    int index = -1;
    for (int i = 0; i < splitter->count(); ++i)
        if (splitter->widget(i)->objectName() == paneName)
            index = i;
    if (index < 0)
        return;
    QWidget *pane = splitter->widget(index);
    const int minimum =
        splitter->orientation() == Qt::Horizontal ? pane->minimumWidth() : pane->minimumHeight();
    QList<int> sizes = splitter->sizes();
    // The pane's own minimum along the splitter's direction wins over a smaller request.
    const int wanted = std::max(Pixels_FromTwips(size), minimum);
    // The difference is taken from the next pane, or from the previous one when this is the last.
    // With sizes 200 and 300, a request of 250 for the first gives 250 and 250. The neighbour
    // stops at 0, and QSplitter then fits the sizes into the room it has.
    const int neighbour = index + 1 < sizes.size() ? index + 1 : index - 1;
    if (neighbour >= 0)
        sizes[neighbour] = std::max(0, sizes[neighbour] + sizes[index] - wanted);
    sizes[index] = wanted;
    splitter->setSizes(sizes);
}
