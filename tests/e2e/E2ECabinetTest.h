// The end-to-end harness with the steps of File Cabinet round trips: a
// removal by a given method, and the reinstallation of the one add-on in the
// File Cabinet through the Work With window.
#pragma once

#include "E2ETest.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QFile>

class E2ECabinetTest : public E2ETest
{
  public:
    static QByteArray read(const QString &host)
    {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void removeWith(qint32 key, qint32 method)
    {
        beforeRemovalFinish = [method] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *wizard = qobject_cast<frmRemove_Wizard *>(w); wizard && wizard->mCAddonRemover)
                    wizard->mCAddonRemover->enumRemovalMethod = method;
        };
        ASSERT_TRUE(remove(key));
        beforeRemovalFinish = nullptr;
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
