#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sections of an aircraft configuration file as the variant operations
// see them. A variant section is named "fltsim." followed by digits and
// nothing else, letter case ignored: "FLTSIM.3" is a variant; "old_fltsim.1",
// "fltsim.2a" and "fltsim." are ordinary sections that every operation keeps
// as they are. Everything that lists the variants of a file (the variant
// details, the order check, the renumbering, the aircraft walk, the panel and
// sound rename) uses this one rule.

// True for a variant section name. sNumber (when given) receives its number
// as decimal text without leading zeros ("fltsim.007" gives "7").
bool AircraftHeader_IsVariant(const QString &sHeader, QString *sNumber = nullptr);

// The variant names of a list of section names, in list order (an empty list
// when there is none).
QStringList AircraftHeaders_Variants(const QStringList &sarrayHeaders);

// Compares two variant numbers as numbers of any length: < 0, 0 or > 0.
int VariantNumber_Compare(const QString &sNumber1, const QString &sNumber2);

// One physical section of a line array: its name (empty for the lines above
// the first header) and its lines from the header line up to the line before
// the next header, whatever that header's name. Sections that share a name
// stay apart, so nothing is merged or lost.
struct AircraftCfgSection
{
    QString sName;
    QStringList lines;
};

// Splits a line array into its sections; the first element always holds the
// lines above the first header (possibly none). Headers are recognised as
// the INI engine recognises them.
QList<AircraftCfgSection> AircraftCfg_Sections_Split(const QStringList &sarrayLines);

// Checks whether the variant numbers of the section names run 0, 1, 2 ...
// sarrayNumbers receives the numbers sorted as numbers (decimal text),
// sOrderText "fltsim.0->fltsim.1->fltsim.3" (empty when the only variant is
// number 0), boolContinuous whether they run without gap or repeat.
// sarrayColliding (when given) receives the names of the sections whose
// number another section carries too, in list order.
void AircraftSections_Order_Check(const QStringList &sarrayHeaders, QStringList &sarrayNumbers, QString &sOrderText,
                                  bool &boolContinuous, QStringList *sarrayColliding = nullptr);

// The message that refuses to renumber a file whose variant numbers collide.
QString AircraftSections_CollisionMessage(const QStringList &sarrayColliding);

// Renumbers the variant sections of a line array from 0 in the order of
// their numbers: first the lines above the first header, then the variants
// as fltsim.0, fltsim.1 ... (the header keeps the spelling of "fltsim" and
// any comment after "]"), then every other section in file order. When the
// numbers already run 0, 1, 2 ... sarrayNewLines is a copy and boolChanged
// False. When two sections carry one number nothing is built: False with the
// collision message. sarrayNumbers receives the sorted variant numbers as
// they were before renumbering.
bool AircraftCfgLines_Renumber(const QStringList &sarrayLines, QStringList &sarrayNewLines, QStringList &sarrayNumbers,
                               bool &boolChanged, QString &sMessage);

// Puts the block after the lines of the variant section whose number is
// sNumber (at the end of the lines when there is none, or when sNumber is
// empty). A file that ended with a line end still does.
void AircraftCfgLines_InsertAfterVariant(QStringList &sarrayLines, const QString &sNumber, const QStringList &sarrayBlock);
