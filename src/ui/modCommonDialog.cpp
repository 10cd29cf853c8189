/*
 * Asks the user where to save a file and returns the answer as a program path. The entry point
 * prepares the filter index and the suggested path, then calls the installed runner if there is
 * one, otherwise a Qt dialog that translates filters and paths in both directions. The runner sits
 * in one static slot shared by the entry point and the installer, so an installed runner answers
 * the calls that follow.
 */
#include "ui/modCommonDialog.h"

#include "common/modPaths.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QFileDialog>

namespace {

SaveAsRunner &saveAsRunner()
{
    static SaveAsRunner runner;
    return runner;
}

QString realSaveAs(const QString &title, const QString &filter, int &filterIndex, const QString &suggestedPath,
                   const QString &defaultExtension)
{
    // "Name (*.x)|*.x|..." pairs become Qt's "Name (*.x);;..." list; "*.*"
    // matches every name, also one without a dot, as it does on Windows.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two by two: "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)". A last
    // part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*")).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(parts.at(i).section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") + patterns +
                       QLatin1Char(')'));
    }
    const QString selected = filters.value(filterIndex - 1);
    QFileDialog dialog(QApplication::activeWindow(), title, HostPath_FromProgramPath(Path_GetFolder(suggestedPath)),
                       filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString(defaultExtension).remove(QLatin1Char('.')));
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    dialog.selectFile(Path_GetFileName(suggestedPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A filter not found in the list gives -1 + 1 = 0, which the caller raises to 1.
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return ProgramPath_FromHostPath(dialog.selectedFiles().constFirst());
}

} // namespace

QString File_SaveAs_Select(const QString &defaultExtension, const QString &title, const QString &filter,
                           int &filterIndex, QString &folder, const QString &fileName)
{
    // Works on a copy, so cancelling leaves the caller's filterIndex as it was.
    int index = filterIndex < 1 ? 1 : filterIndex;
    const QString suggested = Path_AddBackslash(folder) + fileName;
    QString chosen = saveAsRunner() ? saveAsRunner()(title, filter, index, suggested)
                                    : realSaveAs(title, filter, index, suggested, defaultExtension);
    chosen = chosen.trimmed();
    if (chosen.isEmpty())
        return QString();
    folder = Path_GetFolder(chosen);
    filterIndex = index < 1 ? 1 : index;
    return chosen;
}

SaveAsRunner CommonDialog_SaveAsRunner_Install(SaveAsRunner runner)
{
    SaveAsRunner before = std::move(saveAsRunner());
    // A moved-from std::function has an unspecified state, so the slot must be assigned again
    // before the next call tests it.
    saveAsRunner() = std::move(runner);
    return before;
}
