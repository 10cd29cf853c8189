/*
 * Builds a read-only dialog that lists a file's name, type, folder, size, dates and attributes.
 * The constructor lays out empty labels and disabled check boxes; Form_PrepareToShow then fills
 * them from msFile, so msFile has to be set first. FileProperties_Show carries out these steps in
 * that order and returns without waiting for the window to close.
 */
#include "ui/frmFileProperties.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "platform/HostFiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap makes the label's height depend on its width, which Form_PrepareToShow allows for when
// it sets the least height.
QLabel *value(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}

// A disabled box still shows its check mark but takes no clicks, so the attributes are displayed
// and can't be edited here.
QCheckBox *flag(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEnabled(false);
    return c;
}

// An invalid date gives an empty text, so its row stays blank.
QString propertiesDateText(const QDateTime &value)
{
    return value.isValid() ? QLocale().toString(value, QLocale::LongFormat) : QString();
}

} // namespace

frmFileProperties::frmFileProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFileProperties"));
    lblName = value(this, "lblName");
    lblType = value(this, "lblType");
    lblFolder = value(this, "lblFolder");
    lblSize = value(this, "lblSize");
    lblCreated = value(this, "lblCreated");
    lblModified = value(this, "lblModified");
    lblAccessed = value(this, "lblAccessed");
    chkReadOnly = flag(this, "chkReadOnly", QStringLiteral("Read-only"));
    chkHidden = flag(this, "chkHidden", QStringLiteral("Hidden"));
    chkArchive = flag(this, "chkArchive", QStringLiteral("Archive"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), lblName);
    form->addRow(QStringLiteral("Type:"), lblType);
    form->addRow(QStringLiteral("Location:"), lblFolder);
    form->addRow(QStringLiteral("Size:"), lblSize);
    form->addRow(QStringLiteral("Created:"), lblCreated);
    form->addRow(QStringLiteral("Modified:"), lblModified);
    form->addRow(QStringLiteral("Accessed:"), lblAccessed);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkReadOnly);
    flags->addWidget(chkHidden);
    flags->addWidget(chkArchive);
    flags->addStretch();
    form->addRow(QStringLiteral("Attributes:"), flags);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Form_PrepareToShow works out the least height from this width, so it must be set before that
    // runs.
    setMinimumWidth(420);
}

void frmFileProperties::Form_PrepareToShow()
{
    const QString name = Path_GetFileName(msFile);
    setWindowTitle(name + QStringLiteral(" Properties"));
    lblName->setText(name);
    lblFolder->setText(Path_GetFolder(msFile));
    // The type lookup goes through Qt and gets the host form of the path, while the File_
    // functions take msFile as it stands.
    const QString host = FilePath_Host(msFile);
    lblType->setText(QMimeDatabase().mimeTypeForFile(host).comment());
    QDateTime modified;
    qint64 size = 0;
    // Below 1024 the byte count stands alone; from 1024 on the scaled size comes first and the
    // byte count follows in brackets. So 1023 gives one figure and 1024 gives two. A failed read
    // leaves the row blank.
    if (File_GetDateTimeAndSize(msFile, modified, size))
        lblSize->setText(size < 1024 ? Size_Format_Bytes(size)
                                     : Size_Format(size, false) + QStringLiteral(" (") + Size_Format_Bytes(size)
                                           + QLatin1Char(')'));
    else
        lblSize->setText(QString());
    // These start out invalid, so a time that is not filled in ends as a blank row.
    QDateTime created, accessed, written;
    File_Times_Get(msFile, created, accessed, written);
    lblCreated->setText(propertiesDateText(created));
    lblModified->setText(propertiesDateText(written));
    lblAccessed->setText(propertiesDateText(accessed));
    // The sign is tested as well as the bit: a negative result such as -1 has every bit set and
    // would otherwise tick all three boxes.
    const int attributes = File_Attributes_Get(msFile);
    chkReadOnly->setChecked(attributes >= 0 && (attributes & FileAttr_ReadOnly));
    chkHidden->setChecked(attributes >= 0 && (attributes & FileAttr_Hidden));
    chkArchive->setChecked(attributes >= 0 && (attributes & FileAttr_Archive));
    // The window is never lower than its texts need at its least width: a
    // deep folder wraps to more lines, which a window's least size does not
    // take into account by itself.
    if (QLayout *rows = layout(); rows && rows->hasHeightForWidth())
        setMinimumHeight(rows->totalHeightForWidth(minimumWidth()));
}

// Each call makes a new window, which deletes itself when closed. It is prepared before it is
// shown so that its least height already fits the texts.
void FileProperties_Show(const QString &path, QWidget *owner)
{
    auto *window = new frmFileProperties(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->msFile = path;
    window->Form_PrepareToShow();
    window->show();
}
