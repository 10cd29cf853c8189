#pragma once

#include "contentwindows/CPanelSoundPresentationManager.h"
#include "database/engine/CDbDatabase.h"

#include <QString>

#include <memory>

class CProgressBarEx;

// The presenters' work on one package model (CPanel, CSound), written once
// for both kinds.

// Loads the package, reads its stored suppression flag (lapsed when the file
// changed since) and verifies it; current, when given, receives a copy of it.
template <class Item>
PanelSoundValidation PanelSound_Item_Validate(const QString &configurationFile, const CDbDatabasePtr &db,
                                              std::unique_ptr<Item> *current)
{
    Item item;
    item.sConfigurationFile = configurationFile;
    item.Load();
    item.SuppressionStatus_Load(db, false);
    PanelSoundValidation outcome;
    outcome.problem = !item.Verify();
    outcome.suppressed = item.boolSuppressErrors;
    outcome.name = item.Name_Get();
    if (current)
        *current = item.Clone();
    return outcome;
}

// Loads and verifies one package as Items_Repair does; a package with
// problems whose errors are not suppressed is repaired (its repair searches
// for the missing files and asks the user).
template <class Item>
PanelSoundValidation PanelSound_Item_Repair(const QString &configurationFile, const CDbDatabasePtr &db,
                                            ::CProgressBarEx *progressBar, bool &stop)
{
    Item item;
    item.sConfigurationFile = configurationFile;
    item.Load();
    item.SuppressionStatus_Load(db, false);
    item.boolRememberAddonIssues = true;
    PanelSoundValidation outcome;
    outcome.problem = !item.Verify();
    outcome.suppressed = item.boolSuppressErrors;
    outcome.name = item.Name_Get();
    if (!outcome.suppressed && outcome.problem)
        outcome.repaired = item.Repair(stop, progressBar);
    return outcome;
}

// Stores the suppression flag of one package, making its record when there is none.
template <class Item>
bool PanelSound_Item_SuppressionStatus_Save(const QString &configurationFile, const CDbDatabasePtr &db, bool suppress)
{
    Item item;
    item.sConfigurationFile = configurationFile;
    item.Load();
    return item.SuppressionStatus_Save(db, suppress, true);
}

template <class Item>
PanelSoundCurrentView PanelSound_Current_View(const Item *item)
{
    PanelSoundCurrentView view;
    if (!item)
        return view;
    view.name = item->sName;
    view.configurationFile = item->sConfigurationFile;
    view.alias = item->sAlias;
    view.problems = item->colVerificationResults.size();
    view.suppressed = item->boolSuppressErrors;
    return view;
}

template <class Item>
QString PanelSound_Item_Name_Get(const QString &configurationFile)
{
    Item item;
    QString path = configurationFile;
    return item.Name_Get(path);
}
