#pragma once

#include <QString>
#include <QStringList>

// File kinds by name: the tests that sort a file into a kind by its extension
// or its whole name (letter case ignored), and the running tally of a
// selection by kind. They look at the name only, never at the disk, except
// File_IsExecutable.

bool File_IsImage(const QString &name); // bmp ico cur rle wmf emf gif jpg dds png
bool File_IsGIF(const QString &name);
bool File_IsBMP(const QString &name);
bool File_IsBMPOrDDS(const QString &name);
bool File_IsJPG(const QString &name);
bool File_IsJPGOrGIF(const QString &name);
bool File_IsImage_NotBMPOrDDS(const QString &name);
bool File_IsText(const QString &name);    // txt
bool File_IsProgram(const QString &name); // bat exe com: the kinds the install warnings name
bool File_IsWave(const QString &name);
bool File_IsArchive(const QString &name); // zip rar
bool File_IsRAR(const QString &name);
bool File_IsHTML(const QString &name);    // ends in ".htm" or "html"
// A .diz file other than "avsim.diz", or a .txt file whose name holds "file" and "id".
bool File_IsDescriptionFile(const QString &name);
bool File_IsReadme(const QString &name);         // readme.txt, read_me.txt
bool File_IsThumbnailCache(const QString &name); // thumbs.db, pspbrwse.jbf
bool File_IsSceneryDat(const QString &name);     // scenery.dat

// A file the program never starts, whatever the open mode: programs and
// scripts of Windows and of the desktop by extension (exe msi bat cmd com scr
// pif lnk vbs js sh desktop AppImage, and the kinds Wine hands to Windows
// programs: hta wsf wsh jse vbe msp cpl reg ps1 scf inf msc application
// gadget url wsc sct; Java launch files and the desktop's installer packages:
// jnlp deb rpm flatpakref flatpak snap), and, for a program path, a host file
// with an execute bit. Such a file is shown in its folder instead.
bool File_IsExecutable(const QString &path);

// A program under any name, judged by the file's content (program path): its
// first bytes are "MZ", "#!" or the ELF mark, or the desktop's content type
// (by name and by content alike) is a program, script, Internet shortcut,
// Java launch file or installer package type, or a type Wine registers for a
// Windows program. The desktop would start such a
// file, through Wine or a shell, whatever its name says.
bool File_IsProgramByContent(const QString &path);
// The rule on content types behind it: a type named in the list of program
// types or inheriting from one (ancestors as QMimeType::allAncestors gives
// them), or any "application/x-wine-extension-..." type.
bool FileType_IsProgram(const QString &typeName, const QStringList &ancestors);

// Adds one name to the running tallies of a selection: a name with content
// counts as valid; a zip or rar as an archive (name appended to archives), any
// other .wav as a wave; an image as a picture; a program as a program (name
// appended to programs). Names are appended trimmed; an array holding one
// empty element gets its first name there.
void File_Kind_Append(const QString &name, qint32 &validCount, qint32 &archiveCount, QStringList &archives,
                      qint32 &waveCount, qint32 &imageCount, qint32 &programCount, QStringList &programs);
