/*
 * Turns the rows of a list view into a report file and tells the user how it went.
 * ListViewToBasicReport drives the work: it reads the settings, proposes a path, may let the
 * dialog change path and format, stores the folder, then writes what Report_Lines_Get returns. The
 * flag enumReportType picks htmlLines or textLines, which walk the list in the same way and both
 * leave out the Order column. The steps hand the path on through sReportStorageFile, so their
 * order matters. The function that opens a finished report is shared by all reports.
 */
#include "ui/CReporting.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/modCommonDialog.h"
#include "ui/modStatusBar.h"

#include <QDate>
#include <QLocale>
#include <QStatusBar>

namespace
{

const QString ColumnGap = QStringLiteral("     ");
const QString Indent4 = QStringLiteral("    ");
const QString Indent8 = QStringLiteral("        ");

CReporting::OpenFunction gOpener;

void defaultOpen(const QString &programPath)
{
    Shell_Document_Open(HostPath_FromProgramPath(programPath));
}

// Outside texts go into the page as text, never as markup.
QString htmlText(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here. This has to come second:
    // done first, the ampersand of the new entity would itself be escaped, and the reader would
    // see the code instead of the mark.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// The comparison ignores case. Both report forms use it for headings and for sub-item cells, so a
// skipped column loses its heading and its cells together.
bool isOrderColumn(const QString &heading)
{
    return heading.compare(ColumnHeading_Order(), Qt::CaseInsensitive) == 0;
}

} // namespace

void CReporting::FileOpener_Set(OpenFunction function)
{
    gOpener = std::move(function);
}

QString CReporting::ReportStorageFile_GetPath()
{
    const QString folder =
        Registry_ReportFolder_Get(RegSection_Reporting(), RegValue_ReportFolder(), Path_ReportsFolder_Get());
    if (!Folder_Exists(folder))
        Folder_CreateAllLevels(folder);
    return Path_AddBackslash(folder);
}

void CReporting::ReportStorageFile_SetPath()
{
    Registry_ReportFolder_Save(RegSection_Reporting(), RegValue_ReportFolder(),
                               Path_GetFolder(sReportStorageFile));
}

bool CReporting::ReportStorageFile_ShowDialog()
{
    if (sReportStorageFile.isEmpty())
        sReportStorageFile = Path_ReportsFolder_Get() + QStringLiteral("Report.htm");
    // Filters count from 1 in the order of the filter text, so 2 is HTML. The dialog starts there
    // whatever enumReportType holds, and the index is read again afterwards to learn which format
    // was chosen.
    int filterIndex = 2;
    const QString filter = QStringLiteral("Text Files (*.txt)|*.txt|HTML (*.htm)|*.htm");
    QString folder = Path_GetFolder(sReportStorageFile);
    const QString chosen = File_SaveAs_Select(QString(), QStringLiteral("Save Report As"), filter, filterIndex, folder,
                                              Path_GetFileName(sReportStorageFile));
    if (chosen.isEmpty()) {
        // A cancel leaves the path empty, so the caller has to stop before it stores the folder or
        // writes.
        sReportStorageFile.clear();
        return false;
    }
    sReportStorageFile = chosen;
    enumReportType = filterIndex == 2 ? 1 : 0;
    return true;
}

QString CReporting::title() const
{
    if (!sTitle.isEmpty())
        return sTitle;
    return QStringLiteral("Report - ") + (lvwReportSource ? lvwReportSource->objectName() : QString());
}

QStringList CReporting::Report_Lines_Get() const
{
    // The QPointer turns null when the list is deleted. Both builders dereference it unchecked, so
    // this test must stay ahead of them.
    if (!lvwReportSource)
        return {};
    return enumReportType == 1 ? htmlLines() : textLines();
}

QStringList CReporting::htmlLines() const
{
    const ListView *list = lvwReportSource;
    const QString heading = htmlText(title());
    QStringList lines{
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"en-us\">"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
        QStringLiteral("<title>") + heading + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QString(),
        QStringLiteral("<h2 align=\"center\">") + heading + QStringLiteral("</h2>"),
        QStringLiteral("<h3 align=\"center\">") +
            htmlText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat)) + QStringLiteral("</h3>"),
        QStringLiteral("<table border=\"0\" width=\"100%\" id=\"table1\">"),
        Indent4 + QStringLiteral("<tr>"),
    };
    const int columns = list->columnCount();
    for (int index = 1; index <= columns; ++index)
        if (!isOrderColumn(list->columnText(index)))
            lines.append(Indent8 + QStringLiteral("<td><b>") + htmlText(list->columnText(index)) +
                         QStringLiteral("</b></td>"));
    lines.append(Indent4 + QStringLiteral("</tr>"));

    for (int row = 0; row < list->count(); ++row) {
        const ListItem *item = list->item(row);
        lines.append(Indent4 + QStringLiteral("<tr>"));
        lines.append(Indent8 + QStringLiteral("<td>") + htmlText(item->text()) + QStringLiteral("</td>"));
        // Columns count from 1, and column 1 is the item's own text, written above. The rest are
        // sub-items whose index is one lower than the column: column 3 is subItem(2).
        for (int index = 2; index <= columns; ++index)
            if (!isOrderColumn(list->columnText(index)))
                lines.append(Indent8 + QStringLiteral("<td>") + htmlText(item->subItem(index - 1)) +
                             QStringLiteral("</td>"));
        lines.append(Indent4 + QStringLiteral("</tr>"));
    }
    lines << QStringLiteral("</table>") << QString()
          << QStringLiteral("<p>Total: %1 items<br>").arg(list->count()) << QString()
          << QStringLiteral("</body>") << QString() << QStringLiteral("</html>");
    return lines;
}

QStringList CReporting::textLines() const
{
    const ListView *list = lvwReportSource;
    const CListViewSupport *model = lvwReportSource_CListViewSupport;
    // A text is padded by the difference between its length and its column's
    // longest text at the last autosize.
    auto padded = [model](const QString &text, const QString &column) {
        // With a longest text of 12 characters, a text of 5 gets 7 blanks and then the 5 of
        // ColumnGap, so the next column starts after 17 characters.
        const int longest = model ? model->Column_LongestValue_Get(column) : 0;
        return text + QString(std::abs(longest - int(text.size())), QLatin1Char(' ')) + ColumnGap;
    };
    QStringList lines{title(), QString(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
                      QString()};
    const int columns = list->columnCount();
    QString headings;
    for (int index = 1; index <= columns; ++index)
        if (!isOrderColumn(list->columnText(index)))
            headings += padded(list->columnText(index), list->columnText(index));
    lines.append(headings);
    // The name under which the model is asked for the longest item text. Without a model the name
    // has no effect, since padded then takes 0 for every column.
    const QString mainColumn = model ? model->sColumnHeadings_MainItemName : list->columnText(1);
    for (int row = 0; row < list->count(); ++row) {
        const ListItem *item = list->item(row);
        QString line = padded(item->text(), mainColumn);
        for (int index = 2; index <= columns; ++index)
            if (!isOrderColumn(list->columnText(index)))
                line += padded(item->subItem(index - 1), list->columnText(index));
        lines.append(line);
    }
    lines << QString() << QStringLiteral("Total: %1 items").arg(list->count());
    return lines;
}

bool CReporting::ListViewToBasicReport()
{
    // A stored 0 brings up the dialog; any other number goes straight to the proposed path.
    const bool askForPath = Registry_GetInteger(RegSection_Reporting(), RegValue_PromptForPath(), 0) == 0;
    boolAutoOpenReport = Registry_GetBoolean(RegSection_Reporting(), RegValue_AutoOpen(), true)
                             ? QStringLiteral("True")
                             : QStringLiteral("False");
    if (!lvwReportSource)
        return false;

    // The proposal is built afresh each time, so a path left from an earlier report, or emptied by
    // a cancel, does not carry over.
    sReportStorageFile =
        ReportStorageFile_GetPath() +
        (sTitle.isEmpty() ? QStringLiteral("Test Report") : sTitle + QStringLiteral(" Report"));
    if (enumReportType == 1)
        sReportStorageFile =
            FileName_Extension_Ensure(sReportStorageFile, FileExt_Separator() + FileExt_Htm());
    // The dialog may replace both the path and enumReportType, so it has to run before the lines
    // are built for the write below.
    if (askForPath && !ReportStorageFile_ShowDialog())
        return false;

    // Stored before the write, so the next report starts from this folder even if this write
    // fails.
    ReportStorageFile_SetPath();
    TextFileFormat format;
    format.encoding = TextFileFormat::Utf8;
    format.lineEnd = QStringLiteral("\r\n");
    QString error;
    if (!TextFile_WriteLines(sReportStorageFile, Report_Lines_Get(), format, &error)) {
        StatusBar_PanelText_Set(QStringLiteral("The report could not be saved."), stsbarForm,
                                QStringLiteral("Primary"));
        MsgBox(QStringLiteral("The report could not be saved to '") + sReportStorageFile +
                   QStringLiteral("'.") + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error),
               vbOKOnly + vbExclamation, QStringLiteral("Report"));
        return false;
    }
    StatusBar_PanelText_Set(QStringLiteral("Report saved to '") + sReportStorageFile + QStringLiteral("'."),
                            stsbarForm, QStringLiteral("Primary"));
    if (boolAutoOpenReport == QLatin1String("True")) {
        // The choice yields a temporary copy, which the const reference keeps alive to the end of
        // the block. The function being run therefore stays valid even if the call replaces
        // gOpener.
        const OpenFunction &open = gOpener ? gOpener : OpenFunction(defaultOpen);
        open(sReportStorageFile);
    }
    return true;
}
