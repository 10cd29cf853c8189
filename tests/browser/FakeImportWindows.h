#pragma once

// Stand-ins for the import window and the import options window, registered
// by name while a FakeImportWindows lives. The import window reads what the
// import manager set on it when it is shown (as the real one loads on
// showing); the options window answers OK or Cancel from its plan and may
// write settings first, as the real one saves them.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"

#include <QPointer>
#include <QShowEvent>

#include <functional>
#include <memory>

class FakeImportWindow : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(bool boolUsePreloadedCAddons_ItemGroups MEMBER boolUsePreloadedCAddons_ItemGroups)
    Q_PROPERTY(bool boolClientAbortedProcess MEMBER boolClientAbortedProcess)
    Q_PROPERTY(QObject *CAddonImportMgr MEMBER CAddonImportMgr)

public:
    FakeImportWindow() : CFormBase(QStringLiteral("frmAddons_Import")) { setAttribute(Qt::WA_DeleteOnClose); }

    bool boolUsePreloadedCAddons_ItemGroups = false;
    bool boolClientAbortedProcess = false;
    QObject *CAddonImportMgr = nullptr;

    // What the window found when it loaded.
    bool loaded = false;
    bool loadedWithPreload = false;
    std::shared_ptr<CAddons_ItemGroups> preloaded;
    // Set on load: the user aborted the window's own gathering.
    bool abortOnLoad = false;

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!loaded) {
            loaded = true;
            loadedWithPreload = boolUsePreloadedCAddons_ItemGroups;
            if (auto *manager = qobject_cast<::CAddonImportMgr *>(CAddonImportMgr))
                preloaded = manager->CAddons_ItemGroups();
            boolClientAbortedProcess = abortOnLoad;
        }
        CFormBase::showEvent(event);
    }
};

class FakeImportOptionsWindow : public CFormBase
{
    Q_OBJECT
public:
    FakeImportOptionsWindow() : CFormBase(QStringLiteral("frmAddons_ImportOptions"))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setHidesOnClose(true);
    }
};

class FakeImportWindows
{
public:
    FakeImportWindows()
    {
        Forms_Factory_Register(QStringLiteral("frmAddons_Import"), [this] {
            auto *window = new FakeImportWindow;
            window->abortOnLoad = abortOnLoad;
            importWindows.append(window);
            return window;
        });
        Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), [this] {
            auto *window = new FakeImportOptionsWindow;
            optionsWindows.append(window);
            return window;
        });
        m_previousRunner = CFormBase::ModalRunner_Install([this](CFormBase *window) {
            ++optionsShown;
            if (beforeAnswer)
                beforeAnswer();
            window->mboolExitTypeCancel = !optionsOK;
            window->hide();
        });
    }
    ~FakeImportWindows()
    {
        CFormBase::ModalRunner_Install(m_previousRunner);
        Forms_Factory_Register(QStringLiteral("frmAddons_Import"), nullptr);
        Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), nullptr);
        for (const QPointer<FakeImportWindow> &window : std::as_const(importWindows))
            delete window.data();
        for (const QPointer<FakeImportOptionsWindow> &window : std::as_const(optionsWindows))
            delete window.data();
    }
    FakeImportWindows(const FakeImportWindows &) = delete;
    FakeImportWindows &operator=(const FakeImportWindows &) = delete;

    // The options window's answer, and what it does before answering.
    bool optionsOK = true;
    std::function<void()> beforeAnswer;
    // New import windows report an aborted gathering when they load.
    bool abortOnLoad = false;

    int optionsShown = 0;
    QList<QPointer<FakeImportWindow>> importWindows;
    QList<QPointer<FakeImportOptionsWindow>> optionsWindows;

private:
    CFormBase::ModalRunner m_previousRunner;
};
