#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CAircraft;
class CPanel;
class QWidget;

// The pictures of aircraft variants and panels: the simulator's thumbnail
// files (CAddonPictureMgrFSX), given from a picture file or the clipboard,
// cleared, shown, and the file-name test that tells which kind a picture
// file suits. Kinds: 0 aircraft variant, 1 panel, 2 scenery (name test only).
// An image control is a QLabel (or any picture control of ui/modImages.h).

// definiteMatch is only ever set to True; the caller clears it first.
bool Picture_Filename_MatchesKind(const QString &fileName, qint32 kind, bool &definiteMatch);

bool Pictures_Clear_Confirm(QWidget *imageControl, qint32 count);
bool Picture_ClipboardUse_Confirm(QWidget *imageControl);
void ClipboardPicture_Missing_Show();
// Remembers whether the simulator runs now (installation, removal).
void FSRunning_Flag_Update();

// True only when a thumbnail existed and none remains (its backup kept).
bool Picture_Delete(const QString &sDetailsTable, const QString &sConfigurationFile, qint32 kind,
                    const QString &sPictureKey, bool useAlias, const QString &sSection);
// Deletes the thumbnail of a loaded aircraft variant; True as Picture_Delete.
bool AircraftPicture_Delete(const CAircraft &clsAircraft);
// True when the picture file was saved as the thumbnail.
bool Picture_Save(const QString &sDetailsTable, const QString &sConfigurationFile, qint32 kind,
                  const QString &sSourceFile, const QString &sSection);
void Picture_Change(qint32 kind, const QString &sDetailsTable, const QString &sDisplayName,
                    const QString &sConfigurationFile, QWidget *imageControl, QWidget *callingWindow,
                    bool fromClipboard, QString &sLastFolder, const QString &sSection);
void PanelPicture_Change(const CPanel &clsPanel, QWidget *imageControl, QWidget *callingWindow, bool fromClipboard,
                         QString &sLastFolder);
void PanelPictures_Clear(const QStringList &keys, const QStringList &configurationFiles, QWidget *imageControl,
                         QWidget *callingWindow, bool useAlias);
bool AircraftPicture_Show(QWidget *imageControl, const CAircraft &clsAircraft, qint32 &width, qint32 &height);
bool PanelPicture_Load(const CPanel &clsPanel, const QString &sConfigurationFile, QWidget *imageControl,
                       qint32 &width, qint32 &height);
void PanelPicture_Show(QWidget *imageControl, const QString &sConfigurationFile, const QString &sAlias,
                       const CPanel &clsPanel, qint32 &width, qint32 &height);

// The clipboard's picture; a null image when it holds none. Tests replace the source.
QImage Clipboard_Picture_Get();

// A picture file chosen to take the place of a picture is measured and read
// whole first: a cut, damaged or oversized file never replaces a good one.
// False, with the sentence that says why in sReason, when it cannot be read.
bool PictureFile_ReadWhole(const QString &sPictureFile, QImage &picture, QString &sReason);
// " The picture was not changed." after that sentence.
QString PictureFile_NotChanged_Text(const QString &sReason);
