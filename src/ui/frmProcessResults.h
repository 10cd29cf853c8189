#pragma once

#include "ui/CFormBase.h"

#include <QList>
#include <QStringList>

#include <functional>

class CFormSupport;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The modal report that ends a long run: the run's lines in a read-only text
// box, one tab per category plus "All", Save As and Copy of the whole report,
// and on request a "Show this report" box that the caller reads afterwards.
// ProcessResults_Show (common/modRunners.h) reaches it once
// ProcessResults_Window_Install has run.
class frmProcessResults : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(bool boolDisplayTheShowReportCheckbox MEMBER boolDisplayTheShowReportCheckbox)
    Q_PROPERTY(QString sTabToShowFirst MEMBER sTabToShowFirst)

public:
    explicit frmProcessResults(QWidget *parent = nullptr);
    ~frmProcessResults() override;

    bool boolDisplayTheShowReportCheckbox = false;
    // Caption of the category tab selected first.
    QString sTabToShowFirst;

    // The run's lines: with categories, messages[i] belongs to categories[i];
    // without, messages[0] holds plain lines. blankLines shows an empty line
    // after every line; sortMessages shows each category sorted.
    void Form_Messages_Add(const QList<QStringList> &messages, bool blankLines, bool sortMessages,
                           const QStringList &categories);
    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Resize_FinalPositions() override;

    // The report of the tab with the key ("All": every category with its
    // heading); withHeading puts the caption and an empty line first.
    QStringList Report_Lines_Get(const QString &key, bool withHeading) const;
    void Report_SaveToFile();
    void Report_CopyToClipboard();


    QTabBar *tabstripMessageCategories = nullptr;
    QPlainTextEdit *txtMessages = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCopyToClipboard = nullptr;
    QPushButton *cmdOK = nullptr;
    QCheckBox *chkShowReport = nullptr;

private:
    void tabstripMessageCategories_Click(int index);
    void showLines(const QStringList &lines);

    CFormSupport *m_support = nullptr;
    QList<QStringList> m_messages;
    QStringList m_categories;
    bool m_blankLines = false;
    bool m_sortMessages = false;
    // While Form_Messages_Add builds the tabs: the last tab selected meanwhile.
    bool m_buildingTabs = false;
    int m_selectionWhileBuilding = -1;
};

// Makes ProcessResults_Show open this window (modally, over the main window).
void ProcessResults_Window_Install();
