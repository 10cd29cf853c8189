#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// A file's properties: name, kind, folder, size, dates and attributes, read
// from the disk when the window is prepared. Outside names are shown as
// plain text.
class frmFileProperties : public QDialog
{
    Q_OBJECT
public:
    explicit frmFileProperties(QWidget *parent = nullptr);

    QString msFile; // program path of the file

    Q_INVOKABLE void Form_PrepareToShow();

    QLabel *lblName, *lblType, *lblFolder, *lblSize, *lblCreated, *lblModified, *lblAccessed;
    QCheckBox *chkReadOnly, *chkHidden, *chkArchive;
};

// Shows the properties of a file over the owner (not modal; one window per file).
void FileProperties_Show(const QString &path, QWidget *owner);
