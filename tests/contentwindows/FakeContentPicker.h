#pragma once

// A stand-in for the panel and sound pickers: it records what its driver
// hands it and answers with a planned choice (or a cancel) without showing
// anything. Registered by name as the real pickers are.
#include "simconfig/IContentSelectDialog.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"

#include <QPointer>
#include <QString>

namespace aircraftwindowtest {

class FakeContentPicker : public CFormBase, public IContentSelectDialog
{
public:
    explicit FakeContentPicker(const QString &name) : CFormBase(name) { setHidesOnClose(true); }

    void Caption_Set(const QString &caption) override { this->caption = caption; }
    void ParentCurrentlySelectedItem_Set(const QString &item) override { parentItem = item; }
    void Select_DiscardUnwantedItems() override {}
    void Positioner_Set(const QString &configurationFile) override { positioner = configurationFile; }
    void Select_Positioner() override {}
    void PerformTrueUnload_Set(bool value) override { mboolPerformTrueUnload = value; }
    void List_SetFocus() override {}
    void Show_Modal() override { ++shown; }
    void Select_AddBackDiscardedItems() override {}
    bool ExitTypeCancel() const override { return choice.configurationFile.isEmpty(); }
    ContentSelectChoice Choice_Get() const override { return choice; }

    ContentSelectChoice choice; // empty: the user cancels
    QString caption, parentItem, positioner;
    int shown = 0;
};

// Registers a factory for one picker name for the life of the object; every
// picker made is counted and the last one kept.
class FakePickerFactory
{
public:
    explicit FakePickerFactory(const QString &name) : m_name(name)
    {
        Forms_Factory_Register(m_name, [this] {
            ++made;
            last = new FakeContentPicker(m_name);
            last->choice = planned;
            return last.data();
        });
    }
    ~FakePickerFactory() { Forms_Factory_Register(m_name, {}); }

    ContentSelectChoice planned;
    int made = 0;
    QPointer<FakeContentPicker> last;

private:
    QString m_name;
};

} // namespace aircraftwindowtest
