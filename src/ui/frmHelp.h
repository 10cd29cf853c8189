#pragma once

#include "common/modRunners.h"

#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QPushButton;

// The help window: the built-in help pages, opened at the contents or at a
// topic number. One window serves the whole program; it installs itself as
// the help service and as the Help button of the message boxes.
class frmHelp : public QWidget, public IHelpService
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);

    void showContents() override;
    void showTopic(int topicId) override;
    void close() override { QWidget::close(); }
    bool showPopup(const HelpPopup &popup, qintptr owner) override;
    bool whatsThis(qintptr window) override;

    // The page of a topic ("install-select.html#programs"); "" for a topic
    // without one.
    static QString Topic_Page_Get(int topicId);
    // Every topic number the program's windows and messages ask for, in order.
    static QList<int> Topics();
    QString CurrentPage() const;

    QTextBrowser *txtHelp;
    QPushButton *cmdContents, *cmdBack, *cmdForward, *cmdClose;

protected:
    // Escape closes the window, as its Close button does.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &page);
    // Makes the window a window of the active modal window, or of none.
    void Owner_Follow();
    void Owner_Set(QWidget *owner);

    // The modal window the help window belongs to while it is up.
    QPointer<QWidget> m_owner;
};

// Creates the program's help window (hidden until asked) and installs it.
frmHelp *HelpWindow_Install();
// Installs the help service without making the window: the same window is
// made at the first page asked for.
void HelpWindow_InstallDeferred();
