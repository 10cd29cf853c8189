#pragma once

#include <QString>

class QComboBox;

// The drop-down lists that several windows share: add-on category, install
// date and install status filters, rating, the alias filters of the panel and
// sound windows, the options' picture layout and title checks, and the
// wizard's picture filter. Each has a fill and translations between the
// selected entry and the code the program stores. Positions count from 0.
//
// Filling and selecting here are the program's doing, not the user's: they
// raise no index-change signal. Windows act on the user's choice through
// QComboBox::activated.

// Add-on category filter: codes 1 to 14 (12, "Show Only Airport and
// Facilities", is known to the translations but not listed).
void ComboBox_CategoryFilter_Fill(QComboBox *combo);
// The code of the selected caption; an unknown caption or no selection
// leaves code unchanged.
void ComboBox_CategoryFilter_CategoryGet(const QComboBox *combo, qint32 &code);
// Selects the code's entry (position 0 when its caption is not listed); a
// code outside 1 to 14 changes nothing.
void ComboBox_CategoryFilter_Select(QComboBox *combo, qint32 code);

// Install-date filter: periods of 0, 1, 7, 30, 90, 180 and 360 days.
void ComboBox_DateFilter_Fill(QComboBox *combo);
// The period of the selected caption; 0 for "Show All Dates", an unknown
// caption or no selection.
qint32 ComboBox_DateFilter_PeriodGet(const QComboBox *combo);

// Install-status filter: 20 all, 1 installed, 2 File Cabinet, 3 removed (only
// listed when withRemoved).
void ComboBox_AddonStatusFilter_Fill(QComboBox *combo, bool withRemoved);
void ComboBox_AddonStatusFilter_StatusGet(const QComboBox *combo, qint32 &status);
// Selects the status's entry; another status, or one the list lacks,
// changes nothing.
void ComboBox_AddonStatusFilter_Select(QComboBox *combo, qint32 status);

// Rating: "(unrated)" then "1" to "10"; the position is the rating.
void ComboBox_Rating_Fill(QComboBox *combo);
qint32 ComboBox_Rating_Get(const QComboBox *combo); // -1 without a selection
// A rating outside 0 to 10 selects "(unrated)".
void ComboBox_Rating_Select(QComboBox *combo, qint32 rating);

// Three-entry lists whose code is the position.
void ComboBox_PanelFilter_Fill(QComboBox *combo);
void ComboBox_SoundFilter_Fill(QComboBox *combo);
void ComboBox_PicturePresentation_Fill(QComboBox *combo);
void ComboBox_RepairMethod_Fill(QComboBox *combo);
void ComboBox_AliasFilter_Get(const QComboBox *combo, qint32 &code); // no selection: unchanged
qint32 ComboBox_ListIndex_Get0To2(const QComboBox *combo);           // 1 or 2, else 0
void ComboBox_ListIndex_Set0To2(QComboBox *combo, qint32 code);      // other codes: nothing

// Picture filter of the wizard pages. Mode 0 returns the selected code (0
// without one), mode 1 selects the code's entry (code 0 the first entry),
// mode 2 fills the list. Returns 0 but in mode 0, and for a missing combo.
qint32 ComboBox_ImageFilter_Sync(QComboBox *combo, qint32 mode, qint32 code);
// 1 "Show Only GIFs and JPGs", 2 "Show Mapped BMPs", 3 "Show All Images",
// 4 "Show Unmapped BMPs", any other code "".
QString ImageFilter_Caption_Get(qint32 code);
