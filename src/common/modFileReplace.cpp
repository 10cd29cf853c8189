/*
 * Asks whether an existing target file may be replaced, and copies a file according to the answer.
 * The question itself is a function installed beforehand and kept in one variable for the whole
 * program; both File_ConfirmReplace overloads reach it through ask. File_Copy_HandleReadOnly sends
 * read-only targets through File_CopyConfirmReplace and copies straight over others.
 */
#include "common/modFileReplace.h"

#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modValues.h"
#include "platform/HostFiles.h"

namespace {

ReplaceQuestionFunction gQuestion;

bool isReadOnly(const QString &path)
{
    // A negative result holds no attributes. Without the range test, -1 has every bit set and
    // would pass as read-only.
    const int attributes = File_Attributes_Get(path);
    return attributes >= 0 && (attributes & FileAttr_ReadOnly);
}

} // namespace

void ReplaceQuestion_Install(ReplaceQuestionFunction function)
{
    gQuestion = std::move(function);
}

static qint16 ask(const ReplaceQuestion &question, qint16 &yesMethod)
{
    // With no question installed the answer is vbCancel, so File_CopyConfirmReplace leaves an
    // existing target alone.
    if (!Value_HasContent(question.target) || !gQuestion)
        return vbCancel;
    return gQuestion(question, yesMethod);
}

qint16 File_ConfirmReplace(const QString &target, bool cancelAllowed, qint16 &yesMethod)
{
    ReplaceQuestion question;
    question.target = target;
    question.cancelAllowed = cancelAllowed;
    return ask(question, yesMethod);
}

qint16 File_ConfirmReplace(const QString &target, bool cancelAllowed, qint16 &yesMethod, qint64 targetSize,
                           const QDateTime &targetDateTime, qint64 sourceSize, const QDateTime &sourceDateTime)
{
    ReplaceQuestion question;
    question.target = target;
    question.cancelAllowed = cancelAllowed;
    question.withDetails = true;
    question.targetSize = targetSize;
    question.targetDateTime = targetDateTime;
    question.sourceSize = sourceSize;
    question.sourceDateTime = sourceDateTime;
    return ask(question, yesMethod);
}

bool File_CopyConfirmReplace(const QString &source, const QString &target)
{
    CurrentProcedureName = QStringLiteral("Public Function File_CopyConfirmReplace");
    bool ok = true;
    bool copy = true;
    int attributesBefore = -1; // of a read-only target whose bit was cleared
    Guard_Step(nullptr, [&] {
        if (!File_Exists(target))
            return;
        // Until the answer is known nothing may be copied.
        copy = false;
        QDateTime sourceTime, targetTime;
        qint64 sourceSize = 0, targetSize = 0;
        File_GetDateTimeAndSize(source, sourceTime, sourceSize);
        File_GetDateTimeAndSize(target, targetTime, targetSize);
        qint16 method = 1;
        const qint16 answer =
            File_ConfirmReplace(target, true, method, targetSize, targetTime, sourceSize, sourceTime);
        // vbYesToAll counts as a plain yes for this one file; any other answer makes the function
        // return false.
        if (answer != vbYes && answer != vbYesToAll)
            return;
        if (isReadOnly(target)) {
            const int attributes = File_Attributes_Get(target);
            if (!File_Attributes_Set(target, 0))
                throw TarvoError(75, QStringLiteral("Path/File access error"));
            // Stored only once the mark is cleared, so that -1 still means there is nothing to put
            // back.
            attributesBefore = attributes;
        }
        // Set last: a return or throw above leaves it false, and the copy is skipped.
        copy = true;
    });
    if (!copy)
        return false;
    if (!Guard_Step(nullptr, [&] {
            if (!File_Copy(source, target))
                throw TarvoError(75, QStringLiteral("Path/File access error"));
        }))
        ok = false;
    // A copy that failed leaves the old file as it was, read-only included.
    if (!ok && attributesBefore >= 0)
        File_Attributes_Set(target, attributesBefore);
    return ok;
}

bool File_Copy_HandleReadOnly(const QString &source, const QString &target)
{
    // A writable target is replaced without a question.
    if (File_Exists(target) && isReadOnly(target))
        return File_CopyConfirmReplace(source, target);
    return File_Copy(source, target);
}
