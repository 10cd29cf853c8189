#pragma once

#include <QString>
#include <QStringList>

// Helpers of the aircraft file set: the effect names that the [LIGHTS],
// [EFFECTS] and [SMOKESYSTEM] lines of an aircraft configuration file name,
// and the test that keeps names read from add-on files inside their folder.

// True when the name joined to the folder still lies below the folder (no
// "..", drive or rooted part leads out, and no link on the host does).
bool FileName_StaysInFolder(const QString &folder, const QString &name);

// True for an entry that names a file: not empty and not a number.
bool EffectEntry_IsFileName(const QString &entry);

// Each handler reads one line (comment already cut off) and appends the
// effect file it names, with ".fx" ensured, to effects unless it is already
// there (letter case ignored). Names that would lead out of the simulator's
// effects folder are passed over.
//   [LIGHTS]       light.0 = 3, -37.5, 0, 3.7, fx_navred   (fifth field)
//   [EFFECTS]      wake = fx_wake  /  water_effect = fx_spray, 1
//   [SMOKESYSTEM]  smoke.0 = -6.5, 0.0, 2.0, fx_smoke_w     (fourth field, or
//                  the fifth when the fourth is a number)
void Load_GetEffects_Lights(const QString &line, QStringList &effects);
void Load_GetEffects_Effects(const QString &line, QStringList &effects);
void Load_GetEffects_SmokeSystem(const QString &line, QStringList &effects);
