#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;
class QWidget;

// Shortening a text that is too wide for its control: a path (a text with
// "\") keeps its beginning (the drive) and its last names whole, with "…"
// between them; other text is cut at its end and ends in "…". The full text
// can become the control's tooltip.

// The text shortened to the width in pixels with "…" at its end.
QString Text_EndEllipsis(const QFontMetrics &metrics, const QString &text, int width);
// The path shortened in its middle at backslashes: its first part, "…" and
// as many of its last parts as fit, whole, then as many more of its first
// parts ("C:\…\DHC-2 Beaver\Texture.1\"); a folder path keeps its closing
// "\". When even the first and the last part are too wide, "…\" and as many
// last parts as fit; when the last part alone is too long, it is cut at its
// end behind "…\"; a text without "\" is cut at its end.
QString Text_PathEllipsis(const QFontMetrics &metrics, const QString &text, int width);
// A message of one line shortened to the width: a sentence that holds a path
// ("Checking 'C:\Program Files\...\panel.cfg'") gives way in the path's
// middle, at backslashes, so that the words before it and the file name stay
// ("Checking 'C:\…\Beech_Baron_58\panel\panel.cfg'"); what is still too wide,
// and a text without a path, is cut at its end.
QString Text_MessageEllipsis(const QFontMetrics &metrics, const QString &text, int width);
// The path on at most `lines` lines of the width, broken after a backslash
// and joined with "\n": whole when it fits, else its first part (the drive),
// "…\" and as many of its last parts as fit, whole
// ("C:\…\Beech_Baron_58\panel.cfg"); when even the drive and the last part
// are too wide, "…\" and as many last parts as fit. A part too long for a
// line alone is broken inside; a last part too long for all the lines ends
// in "…".
QString Text_PathLines(const QFontMetrics &metrics, const QString &text, int width, int lines);
// The text shortened to the width as every control and list cell shortens
// it: a text with "\" as a path (Text_PathEllipsis), any other at its end.
QString Text_Fit(const QFontMetrics &metrics, const QString &text, int width);

// Shortens the text of a line edit or label, or the single selected entry of
// a list widget, to the control's width (less 3 % for a control with a frame),
// in the control's font. writeBack puts the short text into a line edit or a
// label (a list is never changed); toolTip makes the full text the tooltip
// when the text was shortened and clears it when the text fits. Other
// controls and empty texts are left alone.
void Control_Text_Compact(QWidget *control, QWidget *window, bool writeBack, bool toolTip);
// The same with the "Active Tooltips" setting as tooltip flag.
void Control_Text_FitWithEllipsis(QWidget *control, QWidget *window, bool writeBack);

// Appends the trimmed text of every selected entry of the list widget to the
// array; returns their number. index becomes the selected entry's row when
// exactly one is selected, else -1 (unchanged for an empty list).
int ListBox_SelectedItems_Get(QWidget *listBox, QStringList &array, int &index);

// Puts the label's trimmed text on the clipboard and says so in a message
// titled "Done".
void Label_Caption_CopyToClipboard(QLabel *label);

// A value label that shows a long text (a path, a name) within its width. The
// full text is kept with the label, so that a label made wider or narrower is
// fitted again from it (Label_FullText_Fit); the label shows the text as
// plain text, shortened as Control_Text_Compact does, with the full text as
// its tooltip when shortened and "Active Tooltips" is on.
void Label_FullText_Set(QLabel *label, const QString &text);
QString Label_FullText_Get(const QLabel *label);
void Label_FullText_Fit(QLabel *label);
