#include "ui/modTextFit.h"

#include "common/modArrays.h"
#include "common/modMessages.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modStatusBar.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QString Ellipsis = QString(QChar(0x2026));

// Whether the text is drawn whole in the width. The rounded advance may be a
// fraction under a text the toolkit still finds too wide (and cuts once more
// where it draws it): its own measure decides.
bool fits(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.horizontalAdvance(text) <= width && metrics.elidedText(text, Qt::ElideRight, width) == text;
}

QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

QString Text_EndEllipsis(const QFontMetrics &metrics, const QString &text, int width)
{
    if (fits(metrics, text, width))
        return text;
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString candidate = text.left(keep) + Ellipsis;
        if (fits(metrics, candidate, width))
            return candidate;
    }
    return Ellipsis;
}

namespace {

// Whether a part between two backslashes is a folder or file name that may
// give way to "…": a blank, a drive (":"), a quotation mark or a quote that
// opens or closes ("' ", " '") says that the part holds words around a path.
bool pathPart_IsName(const QString &part)
{
    if (part.isEmpty() || part.front().isSpace() || part.back().isSpace())
        return false;
    for (const QChar c : part)
        if (c == QLatin1Char(':') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\t'))
            return false;
    return !part.contains(QLatin1String("' ")) && !part.contains(QLatin1String(" '"));
}

// The parts joined with backslashes, each run of dropped parts as one "…".
QString pathParts_Join(const QStringList &parts, const QList<bool> &dropped)
{
    QString joined;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (dropped.at(i) && i > 0 && dropped.at(i - 1))
            continue;
        if (i > 0)
            joined += QLatin1Char('\\');
        joined += dropped.at(i) ? Ellipsis : parts.at(i);
    }
    return joined;
}

// The text with whole names in the middle of its paths given way to "…", so
// that it fits: the text before a path (its drive) and the path's last name
// (with what follows it) always stay. The last path gives way first, from
// its start, keeping as many of its last names as fit, then as many of its
// first ones; when even "…" alone in its place is too wide, the path before
// it gives way too. Empty when nothing fits; `shortest` is then the text with
// every path at its shortest.
QString textPaths_Shorten(const QFontMetrics &metrics, const QString &text, int width,
                          QString *shortest = nullptr)
{
    const QStringList parts = text.split(QLatin1Char('\\'));
    // The last name kept: a closing backslash ("Texture.1\") or a quote after
    // it ("...\Texture.1\' was made.") belongs to the name before it.
    qsizetype lastKept = parts.size() - 1;
    if (lastKept > 0 && !pathPart_IsName(parts.last()))
        --lastKept;
    struct Run {
        qsizetype first, last;
    };
    QList<Run> runs;
    for (qsizetype i = 1; i < lastKept; ++i) {
        if (!pathPart_IsName(parts.at(i)))
            continue;
        if (!runs.isEmpty() && runs.last().last == i - 1)
            runs.last().last = i;
        else
            runs.append({i, i});
    }
    QList<bool> dropped(parts.size(), false);
    for (qsizetype k = runs.size() - 1; k >= 0; --k) {
        const Run run = runs.at(k);
        for (qsizetype end = run.first + 1; end <= run.last + 1; ++end) {
            for (qsizetype i = run.first; i <= run.last; ++i)
                dropped[i] = i < end;
            if (!fits(metrics, pathParts_Join(parts, dropped), width))
                continue;
            // Names from the run's start come back while the text still fits.
            for (qsizetype i = run.first; i < end - 1; ++i) {
                dropped[i] = false;
                if (!fits(metrics, pathParts_Join(parts, dropped), width)) {
                    dropped[i] = true;
                    break;
                }
            }
            return pathParts_Join(parts, dropped);
        }
    }
    if (shortest)
        *shortest = pathParts_Join(parts, dropped);
    return QString();
}

} // namespace

QString Text_PathEllipsis(const QFontMetrics &metrics, const QString &text, int width)
{
    if (fits(metrics, text, width))
        return text;
    const QLatin1Char separator('\\');
    const bool folder = text.endsWith(separator);
    const QStringList parts = (folder ? text.chopped(1) : text).split(separator);
    if (parts.size() < 2)
        return Text_EndEllipsis(metrics, text, width);
    // Its beginning (the drive), "…" and its last names.
    const QString middle = textPaths_Shorten(metrics, text, width);
    if (!middle.isEmpty())
        return middle;
    const QString lead = Ellipsis + separator;
    const QString closing = folder ? QString(separator) : QString();
    // Too narrow for the drive as well: as many whole folders from the end
    // as fit behind "…\".
    QString shown;
    QString tail = closing;
    for (qsizetype part = parts.size() - 1; part >= 1; --part) {
        tail.prepend(parts.at(part));
        if (!fits(metrics, lead + tail, width))
            break;
        shown = lead + tail;
        tail.prepend(separator);
    }
    if (!shown.isEmpty())
        return shown;
    // The last part alone is too long: it is cut at its end behind "…\".
    const QString last = parts.last() + closing;
    for (qsizetype keep = last.size() - 1; keep > 0; --keep) {
        const QString candidate = lead + last.left(keep) + Ellipsis;
        if (fits(metrics, candidate, width))
            return candidate;
    }
    return Text_EndEllipsis(metrics, text, width);
}

QString Text_MessageEllipsis(const QFontMetrics &metrics, const QString &text, int width)
{
    if (fits(metrics, text, width))
        return text;
    if (!text.contains(QLatin1Char('\\')))
        return Text_EndEllipsis(metrics, text, width);
    QString shortest;
    const QString shown = textPaths_Shorten(metrics, text, width, &shortest);
    return shown.isEmpty() ? Text_EndEllipsis(metrics, shortest, width) : shown;
}

namespace {

// The parts of a path, each with the backslash that ends it, laid on lines
// of the width: a part goes on the line before when it fits there; a part
// wider than a line alone is broken where the line is full.
QStringList pathParts_Lines(const QFontMetrics &metrics, const QStringList &parts, int width)
{
    QStringList lines;
    QString line;
    for (const QString &part : parts) {
        if (fits(metrics, line + part, width)) {
            line += part;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line.clear();
        for (const QChar c : part) {
            if (!line.isEmpty() && !fits(metrics, line + c, width)) {
                lines.append(line);
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QString Text_PathLines(const QFontMetrics &metrics, const QString &text, int width, int lines)
{
    if (lines <= 1 || text.isEmpty())
        return Text_PathEllipsis(metrics, text, width);
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\\')); at >= 0; at = text.indexOf(QLatin1Char('\\'), start)) {
        parts.append(text.mid(start, at - start + 1));
        start = at + 1;
    }
    if (start < text.size())
        parts.append(text.mid(start));
    const QString lead = Ellipsis + QLatin1Char('\\');
    const auto laidOut = [&](const QStringList &kept, QString &shown) {
        const QStringList laid = pathParts_Lines(metrics, kept, width);
        shown = laid.join(QLatin1Char('\n'));
        return laid.size() <= lines;
    };
    QString shown;
    if (laidOut(parts, shown))
        return shown;
    // Its first part (the drive), "…" and ever fewer of the parts after it.
    for (qsizetype from = 2; from < parts.size(); ++from)
        if (laidOut(QStringList{parts.first(), lead} + parts.mid(from), shown))
            return shown;
    // Too narrow for the drive as well: "…" and its last parts.
    for (qsizetype from = 1; from < parts.size(); ++from)
        if (laidOut(QStringList{lead} + parts.mid(from), shown))
            return shown;
    // Not even the last part fits: its start on the lines, ending in "…".
    QStringList laid = pathParts_Lines(metrics, {lead, parts.last()}, width).mid(0, lines);
    laid.last() = Text_EndEllipsis(metrics, laid.last() + Ellipsis, width);
    return laid.join(QLatin1Char('\n'));
}

QString Text_Fit(const QFontMetrics &metrics, const QString &text, int width)
{
    return text.contains(QLatin1Char('\\')) ? Text_PathEllipsis(metrics, text, width)
                                              : Text_EndEllipsis(metrics, text, width);
}

void Control_Text_Compact(QWidget *control, QWidget *, bool writeBack, bool toolTip)
{
    QString text;
    bool framed = false;
    auto *lineEdit = qobject_cast<QLineEdit *>(control);
    auto *label = qobject_cast<QLabel *>(control);
    auto *list = qobject_cast<QListWidget *>(control);
    if (lineEdit) {
        text = lineEdit->text();
        framed = lineEdit->hasFrame();
    } else if (label) {
        text = label->text();
        framed = label->frameShape() != QFrame::NoFrame;
    } else if (list) {
        QStringList selected;
        int index = -1;
        if (ListBox_SelectedItems_Get(list, selected, index) != 1)
            return;
        text = selected.value(0);
        framed = list->frameShape() != QFrame::NoFrame;
    } else {
        return;
    }
    if (!Value_HasContent(text))
        return;

    const int available = control->contentsRect().width();
    const int width = framed ? int(Number_RoundHalfEven(available * 0.97)) : available;
    const QFontMetrics metrics(control->font());
    const QString shortened = Text_Fit(metrics, text, width);
    if (shortened != text) {
        if (writeBack && lineEdit) {
            lineEdit->setText(shortened);
        } else if (writeBack && label) {
            label->setTextFormat(Qt::PlainText);
            label->setText(shortened);
        }
        if (toolTip)
            Widget_ToolTip_SetPlain(control, text);
    } else if (toolTip) {
        control->setToolTip(QString());
    }
}

void Control_Text_FitWithEllipsis(QWidget *control, QWidget *window, bool writeBack)
{
    Control_Text_Compact(control, window, writeBack, ActiveTooltips);
}

int ListBox_SelectedItems_Get(QWidget *listBox, QStringList &array, int &index)
{
    auto *list = qobject_cast<QListWidget *>(listBox);
    if (!list || list->count() == 0)
        return 0;
    int selected = 0;
    int last = -1;
    bool slot0Used = false;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (!item->isSelected())
            continue;
        Array_Item_Append(item->text(), array, slot0Used, true);
        ++selected;
        last = row;
    }
    index = selected == 1 ? last : -1;
    return selected;
}

void Label_Caption_CopyToClipboard(QLabel *label)
{
    if (!label)
        return;
    const QString caption = label->text();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(String_Trim(caption));
    }
    MsgBox(QStringLiteral("'") + rightTrimmed(caption) + QStringLiteral("' copied to Windows clipboard."),
           vbInformation | vbOKOnly, QStringLiteral("Done"));
}

namespace {

const char *const LabelFullTextProperty = "tarvoFullText";

} // namespace

void Label_FullText_Set(QLabel *label, const QString &text)
{
    if (!label)
        return;
    label->setProperty(LabelFullTextProperty, text);
    Label_FullText_Fit(label);
}

QString Label_FullText_Get(const QLabel *label)
{
    return label ? label->property(LabelFullTextProperty).toString() : QString();
}

void Label_FullText_Fit(QLabel *label)
{
    if (!label)
        return;
    const QString text = Label_FullText_Get(label);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setToolTip(QString());
    if (!text.isEmpty())
        Control_Text_Compact(label, label->window(), true, ActiveTooltips);
}
