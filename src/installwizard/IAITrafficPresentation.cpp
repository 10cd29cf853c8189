/*
 * Keeps one installable factory for the object that presents the A.I. traffic lists, and supplies
 * a fallback object that needs no module. AITrafficPresentation_Create asks the factory first and
 * builds the fallback when none is installed or it yields null, so the caller gets an object
 * either way. The fallback works on the host's widgets through the raw pointers given to
 * Controls_Set, which therefore has to come before the tab setup, the rebuild and the clean-up.
 */
#include "installwizard/IAITrafficPresentation.h"

#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modStatusBar.h"

#include <QFont>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>

namespace {

// Without the AI traffic module: the tabs and their frames work, the lists
// stay empty.
class AITrafficPresentation_StandIn : public IAITrafficPresentation
{
public:
    // The slot captures this but has the tab bar as its context, so Qt would keep the connection
    // after this object is gone and a later tab change would call into a destroyed object.
    ~AITrafficPresentation_StandIn() override { QObject::disconnect(m_tabClick); }

    void Controls_Set(const Controls &controls) override { m_controls = controls; }
    void Setup(qint32, bool) override {}
    void tabstripAITraffic_Initialize(qint32 lngTabFontSize) override
    {
        QTabBar *tabs = m_controls.tabstripAITraffic;
        if (!tabs)
            return;
        QFont font = tabs->font();
        font.setPointSize(lngTabFontSize);
        tabs->setFont(font);
        TabStrip_Tabs_Clear(tabs);
        for (const QString &tab : {QStringLiteral("Flight Plans"), QStringLiteral("Flight Plan Legs"),
                                   QStringLiteral("Report")})
            TabStrip_Tab_Add(tabs, tab, tab);
        for (QWidget *frame : frames())
            if (frame)
                frame->hide();
        // A repeated call replaces the earlier connection; otherwise each tab change would run the
        // slot once per call made.
        QObject::disconnect(m_tabClick);
        m_tabClick = QObject::connect(tabs, &QTabBar::currentChanged, tabs, [this](int index) { tab_Show(index); });
        tab_Show(tabs->currentIndex());
    }
    void CTrafficTools_Set(const std::shared_ptr<CAITrafficSource> &source) override { m_source = source; }
    void Form_Rebuild(bool) override
    {
        for (ListView *list : {m_controls.lvwAIFlightPlans, m_controls.lvwAIFlightPlanLegs})
            if (list)
                list->clearItems();
        for (QPlainTextEdit *box : {m_controls.txtFlightPlanDescription, m_controls.txtFlightPlanLegDescription})
            if (box)
                box->clear();
        primary(QStringLiteral("No flight plans were found."));
    }
    void Form_Settings_Load() override {}
    void Form_Settings_Save() override {}
    void CleanUpClasses() override
    {
        primary(QStringLiteral("Cleaning up..."));
        m_source.reset();
    }

private:
    QList<QWidget *> frames() const
    {
        return {m_controls.frameFlightPlans, m_controls.frameFlightPlanLegs, m_controls.frameValidate};
    }
    // The order in frames() matches the order of the tabs, so index 1 shows the legs frame and
    // hides the other two. An empty tab bar reports -1, which hides all three.
    void tab_Show(int index)
    {
        const QList<QWidget *> all = frames();
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i))
                all.at(i)->setVisible(i == index);
    }
    void primary(const QString &text) const
    {
        if (m_controls.stsbarForm)
            StatusBar_PanelText_Set(text, m_controls.stsbarForm, QStringLiteral("Primary"));
    }

    Controls m_controls;
    std::shared_ptr<CAITrafficSource> m_source;
    QMetaObject::Connection m_tabClick;
};

AITrafficPresentationFactory &aiTrafficPresentation_Factory()
{
    // Built on first use, so a factory can be installed even during static initialisation
    // elsewhere.
    static AITrafficPresentationFactory factory;
    return factory;
}

} // namespace

void AITrafficPresentation_Install(AITrafficPresentationFactory factory)
{
    aiTrafficPresentation_Factory() = std::move(factory);
}

std::unique_ptr<IAITrafficPresentation> AITrafficPresentation_Create()
{
    if (const AITrafficPresentationFactory &factory = aiTrafficPresentation_Factory())
        if (std::unique_ptr<IAITrafficPresentation> made = factory())
            return made;
    return std::make_unique<AITrafficPresentation_StandIn>();
}
