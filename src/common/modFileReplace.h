#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Copying over an existing file only after the user confirmed it in the
// replace-confirmation dialog (Yes 6, Yes to All 8, No 7, No to All 9,
// Cancel 2). Nothing is remembered between calls: a caller that offers "to
// all" keeps that answer for its batch itself.

// The question the dialog is asked; the details are shown when a source size
// other than 0 is given.
struct ReplaceQuestion {
    QString target;
    bool cancelAllowed = true;
    bool withDetails = false;
    qint64 targetSize = 0;
    QDateTime targetDateTime;
    qint64 sourceSize = 0;
    QDateTime sourceDateTime;
};

// Asks the dialog: returns the answer code and sets yesMethod (the chosen
// replace method after Yes or Yes to All: 0 always, 1 only a newer source,
// -1 when no method was offered; after any other answer the stored one).
// The dialog installs itself at start-up; without one every question reads 2.
using ReplaceQuestionFunction = std::function<qint16(const ReplaceQuestion &question, qint16 &yesMethod)>;
void ReplaceQuestion_Install(ReplaceQuestionFunction function); // empty: none

// Shows the dialog for the target; 2 without asking for an empty target.
qint16 File_ConfirmReplace(const QString &target, bool cancelAllowed, qint16 &yesMethod);
qint16 File_ConfirmReplace(const QString &target, bool cancelAllowed, qint16 &yesMethod, qint64 targetSize,
                           const QDateTime &targetDateTime, qint64 sourceSize, const QDateTime &sourceDateTime);

// Copies the source over the target; an existing target is replaced only
// after Yes or Yes to All (a read-only one loses its read-only mark first).
// False when the answer was anything else, or the copy failed.
bool File_CopyConfirmReplace(const QString &source, const QString &target);
// Asks only for a read-only target; otherwise copies. False on any failure.
bool File_Copy_HandleReadOnly(const QString &source, const QString &target);
