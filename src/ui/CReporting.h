#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CListViewSupport;
class ListView;
class QStatusBar;

// Writes the visible columns and all rows of one list as an HTML page or as a
// plain-text table padded with blanks, into a file of the report folder
// ("Reporting" settings), optionally after a "Save Report As" dialog, tells
// the user where it went and optionally opens it. One belongs to each list's
// column model. Reports are UTF-8 with CR LF line ends, written whole through
// a temporary file; every text in the HTML form is escaped.
class CReporting
{
public:
    QPointer<ListView> lvwReportSource;
    CListViewSupport *lvwReportSource_CListViewSupport = nullptr;
    QPointer<QStatusBar> stsbarForm;
    // Full path of the report file, recomputed by every report.
    QString sReportStorageFile;
    // "True" or "False", read from the settings by every report.
    QString boolAutoOpenReport;
    // The title word ("Addons" gives "Addons Report").
    QString sTitle;
    // 1 HTML, 0 plain text.
    qint32 enumReportType = 1;

    // Writes the report of lvwReportSource. Nothing happens when the list is
    // gone or the user cancels the dialog; a failed write is reported and
    // the file is not opened. True when a report was written.
    bool ListViewToBasicReport();
    // The report folder with "\" (created when missing).
    QString ReportStorageFile_GetPath();
    // Stores the folder of sReportStorageFile as the report folder.
    void ReportStorageFile_SetPath();
    // "Save Report As"; true when the user chose a file (sReportStorageFile
    // and enumReportType then hold the choice).
    bool ReportStorageFile_ShowDialog();

    // The lines of the report as it would be written now.
    QStringList Report_Lines_Get() const;

    // The opener of a written report; tests replace it, an empty function
    // restores the default. The "Save Report As" dialog is File_SaveAs_Select's.
    using OpenFunction = std::function<void(const QString &programPath)>;
    static void FileOpener_Set(OpenFunction function);

private:
    QString title() const;
    QStringList htmlLines() const;
    QStringList textLines() const;
};
