#pragma once

#include <QString>

// What the user chose in a selection dialog (the dialog's selected values).
struct ContentSelectChoice
{
    QString name;
    QString configurationFile;
    QString alias;
    QString firstWindowTitle; // panels only
};

// The modal panel and sound selection dialogs as the panel and sound managers
// drive them. The panel and sound windows implement it (the dialog together
// with its presentation manager); tests use a fake. Each member stands for
// the dialog member of the same meaning.
class IContentSelectDialog
{
public:
    virtual ~IContentSelectDialog() = default;

    virtual void Caption_Set(const QString &caption) = 0;
    // msParent_CurrentlySelectedItem of the presentation manager.
    virtual void ParentCurrentlySelectedItem_Set(const QString &item) = 0;
    // Hides the items that may not be chosen (the parent's own item).
    virtual void Select_DiscardUnwantedItems() = 0;
    // msPositioner_...ConfigurationFile, then the positioner itself.
    virtual void Positioner_Set(const QString &configurationFile) = 0;
    virtual void Select_Positioner() = 0;
    // mboolPerformTrueUnload: False while the dialog only hides.
    virtual void PerformTrueUnload_Set(bool performTrueUnload) = 0;
    // Focus on the list (failures ignored).
    virtual void List_SetFocus() = 0;
    // Shows the dialog modally and returns when it is hidden.
    virtual void Show_Modal() = 0;
    virtual void Select_AddBackDiscardedItems() = 0;
    // mboolExitTypeCancel: True when the user cancelled.
    virtual bool ExitTypeCancel() const = 0;
    // The choice, read after a show that was not cancelled.
    virtual ContentSelectChoice Choice_Get() const { return {}; }
};
