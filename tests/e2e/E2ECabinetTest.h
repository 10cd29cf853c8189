// The end-to-end harness with the reinstallation of the one add-on in the
// File Cabinet through the Work With window.
#pragma once

#include "E2ETest.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QFile>

class E2ECabinetTest : public E2ETest
{
  public:
    static QByteArray read(const QString &host)
    {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The one add-on reinstalled from the File Cabinet through Work With.
    void reinstall()
    {
        auto *window = new frmAddons_WorkWith;
        window->Form_Subsetting_Set(2, 1, {});
        window->Form_Show();
        window->resize(900, 620);
        drain(window);
        ASSERT_EQ(window->lvwAddons->count(), 1);
        window->lvwAddons->setSelectedRows({0});
        window->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain(window);
        window->Presenter()->Addons_Reinstall();
        drain(window);
        window->mboolPerformTrueUnload = true;
        window->close();
        delete window;
        E2E_ProcessEvents();
    }

    static void drain(frmAddons_WorkWith *window)
    {
        E2E_ProcessEvents();
        for (int i = 0; i < 50 && !window->ProcessQueue()->commands().isEmpty(); ++i)
            window->ProcessQueue()->tick();
        E2E_ProcessEvents();
    }
};
