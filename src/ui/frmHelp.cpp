#include "ui/frmHelp.h"

#include "common/modMessages.h"
#include "startup/modGlobals_App.h"
#include "ui/CHelpWhatsThisMode.h"
#include "ui/frmHelpPopup.h"

#include <QApplication>
#include <QCursor>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <map>

namespace {

// Topic numbers the windows and messages ask for, and their pages: each
// page describes the window that asks (a message's topic, the window that
// shows the message). A page names its topics in its "topics" meta line.
const std::map<int, const char *> &topicPages()
{
    static const std::map<int, const char *> pages = {
        // The main window, its Addon Wizard and its Help menu.
        {1000, "main.html#tools"},
        {3000, "main.html"},
        {5010, "bugreport.html"},
        // Installing.
        {1040, "install-wizard.html"},
        {1050, "install-select.html"},
        {3011, "install-select.html#archives"},
        {4010, "install-select.html#programs"},
        {1060, "install-aircraft.html"},
        {1070, "install-panel.html"},
        {1080, "install-sound.html"},
        {1090, "install-missions.html"},
        {1100, "install-scenery.html"},
        {1110, "install-textures.html"},
        {1115, "install-ai.html"},
        {1120, "install-other.html"},
        {1130, "install-options.html"},
        {1140, "install-summary.html"},
        {4022, "install-fileproblem.html"},
        // Removing.
        {1150, "removal-wizard.html"},
        {3012, "removal-wizard.html#remove"},
        {1160, "removal-select.html"},
        {1170, "removal-options.html"},
        {1180, "removal-summary.html"},
        // The add-on lists and importing.
        {1220, "addons-list.html"},
        {1225, "history.html"},
        {1282, "merge.html"},
        {3010, "import.html"},
        {1030, "import-window.html"},
        {1020, "import-options.html"},
        // The simulator's content.
        {1190, "aircraft.html"},
        {6000, "aircraft.html#default"},
        {1280, "aircraft-variant.html"},
        {1200, "panels.html"},
        {1210, "sounds.html"},
        {1212, "scenery.html"},
        {1281, "repair.html"},
        {1283, "fscfg.html"},
        {1270, "aitraffic.html"},
        // Files and pictures.
        {1230, "picker.html"},
        {1260, "archive.html"},
        {1250, "picture-viewer.html"},
        {4021, "pictures.html"},
        // The pages of Customize.
        {1290, "customize-general.html"},
        {1291, "customize-appearance.html"},
        {1292, "customize-startup.html"},
        {1293, "customize-import.html"},
        {1294, "customize-installation.html"},
        {1295, "customize-automation1.html"},
        {1296, "customize-automation2.html"},
        {1297, "customize-reinstallation.html"},
        {1298, "customize-removal.html"},
        {1299, "customize-aitraffic.html"},
        {1300, "customize-aircraft.html"},
        {1301, "customize-repair.html"},
        {1310, "customize-reporting.html"},
        // Finding the simulator; the small-screen warning at start.
        {5000, "simulator.html"},
        {4000, "simulator.html#screen"},
    };
    return pages;
}

const QString Root = QStringLiteral("qrc:/help/");

} // namespace

frmHelp::frmHelp(QWidget *parent) : QWidget(parent, Qt::Window)
{
    Q_INIT_RESOURCE(help);
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(ProgramTitle_Get(0) + QStringLiteral(" Help"));
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenExternalLinks(false);
    txtHelp->setOpenLinks(true);
    cmdContents = new QPushButton(QStringLiteral("&Contents"), this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdBack = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdForward = new QPushButton(QStringLiteral("&Forward"), this);
    cmdForward->setObjectName(QStringLiteral("cmdForward"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp);

    connect(cmdContents, &QPushButton::clicked, this, [this] { open(QStringLiteral("index.html")); });
    connect(cmdBack, &QPushButton::clicked, txtHelp, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, txtHelp, &QTextBrowser::forward);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(txtHelp, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(txtHelp, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    resize(640, 480);
}

void frmHelp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString frmHelp::Topic_Page_Get(int topicId)
{
    const auto &pages = topicPages();
    const auto it = pages.find(topicId);
    return it == pages.end() ? QString() : QString::fromLatin1(it->second);
}

QList<int> frmHelp::Topics()
{
    QList<int> topics;
    for (const auto &entry : topicPages())
        topics.append(entry.first);
    return topics;
}

QString frmHelp::CurrentPage() const
{
    const QUrl url = txtHelp->source();
    QString page = url.fileName();
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    return page;
}

void frmHelp::open(const QString &page)
{
    txtHelp->setSource(QUrl(Root + page));
    Owner_Follow();
    if (isHidden())
        show();
    raise();
    activateWindow();
}

void frmHelp::Owner_Follow()
{
    // A modal window blocks every window that is not one of its own: asked
    // for from a modal window (or a message box over one), the help window
    // becomes a window of that modal window, above it and taking the mouse
    // and the keys; with no modal window up it is a window of its own.
    QWidget *modal = QApplication::activeModalWidget();
    // A modal window of the help window's own (a box over it) stays above it.
    for (const QWidget *window = modal; window; window = window->parentWidget())
        if (window == this)
            return;
    if (modal == parentWidget())
        return;
    Owner_Set(modal);
}

void frmHelp::Owner_Set(QWidget *owner)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    const bool shown = isVisible();
    const QRect placed = geometry();
    const bool everShown = testAttribute(Qt::WA_WState_Created);
    setParent(owner, windowFlags() | Qt::Window); // hides the window
    if (everShown)
        setGeometry(placed);
    if (owner)
        owner->installEventFilter(this);
    if (shown)
        show();
}

bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    // The modal window closes (or is destroyed, which hides it first): the
    // help window becomes a window of its own again, where it was, rather
    // than closing or being destroyed with it. A minimised owner is no
    // closing one.
    if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous())
        Owner_Set(nullptr);
    return QWidget::eventFilter(watched, event);
}

void frmHelp::showContents()
{
    open(QStringLiteral("index.html"));
}

void frmHelp::showTopic(int topicId)
{
    const QString page = Topic_Page_Get(topicId);
    open(page.isEmpty() ? QStringLiteral("index.html") : page);
}

namespace {

// The program's window behind a window handle; the active window for none.
QWidget *helpOwnerWindow(qintptr handle)
{
    QWidget *window = handle ? QWidget::find(WId(handle)) : nullptr;
    return window ? window : QApplication::activeWindow();
}

bool helpPopup_Show(const HelpPopup &popup, qintptr owner)
{
    if (popup.text.isEmpty())
        return false;
    auto *shown = new frmHelpPopup(popup, helpOwnerWindow(owner));
    shown->showAt(QCursor::pos());
    return true;
}

bool whatsThis_Start(qintptr window)
{
    return CHelpWhatsThisMode::start(window ? QWidget::find(WId(window)) : nullptr) != nullptr;
}

} // namespace

bool frmHelp::showPopup(const HelpPopup &popup, qintptr owner)
{
    return helpPopup_Show(popup, owner);
}

bool frmHelp::whatsThis(qintptr window)
{
    return whatsThis_Start(window);
}

namespace {

frmHelp *&helpWindow()
{
    static frmHelp *window = nullptr;
    return window;
}

frmHelp *helpWindow_Make()
{
    frmHelp *&window = helpWindow();
    if (!window) {
        window = new frmHelp;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return window;
}

// The help service until the first page is asked for: the window (a text
// browser and its layout) is made then, not at the program's start.
class DeferredHelpService : public IHelpService
{
public:
    void showContents() override { helpWindow_Make()->showContents(); }
    void showTopic(int topicId) override { helpWindow_Make()->showTopic(topicId); }
    void close() override
    {
        if (frmHelp *window = helpWindow())
            window->close();
    }
    bool showPopup(const HelpPopup &popup, qintptr owner) override { return helpPopup_Show(popup, owner); }
    bool whatsThis(qintptr window) override { return whatsThis_Start(window); }
};

void helpHandler_Install()
{
    MsgBox_HelpHandler_Set([](int topic) { HelpTopic_Show(topic); });
}

} // namespace

frmHelp *HelpWindow_Install()
{
    frmHelp *window = helpWindow_Make();
    HelpService_Install(window);
    helpHandler_Install();
    return window;
}

void HelpWindow_InstallDeferred()
{
    static DeferredHelpService service;
    HelpService_Install(&service);
    helpHandler_Install();
}
