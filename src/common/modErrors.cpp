/*
 * Turns exceptions into numbered reports, logs them, asks the user for Retry or Cancel, and
 * repeats failed steps on request. A step run through ProcedureGuard goes to Guard_Step, which
 * catches what it throws and hands it to Error_Report; the answer comes back through the shared
 * ErrorReportAnswer. Living claim scopes form a linked list that is asked after logging and before
 * the box. The routine name in a report is whatever CurrentProcedureName holds at that moment, so
 * it has to be stored before the step runs.
 */
#include "common/modErrors.h"
#include "common/modText.h"

#include "common/modFileOps.h"
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "common/modWindowList.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QObject>

#include <new>
#include <stdexcept>

namespace {

const QString ErrorTextCrLf = QStringLiteral("\r\n");
const QString TAB = QStringLiteral("\t");


struct ErrorNumberAndText
{
    int number;
    QString message;
};

// The program's own error type is tested first and keeps its number and message. Standard
// exceptions keep their what() text where there is one, except out of memory, which gets a fixed
// text.
ErrorNumberAndText describe(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const TarvoError *>(&error))
        return {own->number(), own->message()};
    const QString what = QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return {7, QStringLiteral("Out of memory")};
    if (dynamic_cast<const std::out_of_range *>(&error))
        return {9, what.isEmpty() ? QStringLiteral("Subscript out of range") : what};
    if (dynamic_cast<const std::overflow_error *>(&error))
        return {6, what.isEmpty() ? QStringLiteral("Overflow") : what};
    return {5, what.isEmpty() ? QStringLiteral("Invalid procedure call or argument") : what};
}

ErrorNumberAndText describe(std::exception_ptr error)
{
    // Rethrowing is the way to get at the type of a captured exception. A null pointer and a
    // foreign type both fall through to 51.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return describe(e);
    } catch (...) {
    }
    return {51, QStringLiteral("Internal error")};
}

} // namespace

QString ErrorLog_Timestamp(const QDateTime &when)
{
    // Local time, unambiguous and sortable.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Error_Report_Text(const QObject *form, int number, const QString &message)
{
    QString description = QStringLiteral("Error #") + QString::number(number) + QStringLiteral(": ") +
                          String_Trim(message);
    // A full stop is added unless the message ends a sentence itself: 53 with "File not found"
    // becomes "Error #53: File not found."
    if (!description.endsWith(QLatin1Char('?')) && !description.endsWith(QLatin1Char('!')) &&
        !description.endsWith(QLatin1Char('.')))
        description += QLatin1Char('.');

    QString report;
    report += QStringLiteral("An unexpected error occurred.") + ErrorTextCrLf + ErrorTextCrLf;
    report += QStringLiteral("Error:  ") + TAB + QLatin1Char('\'') + description + QLatin1Char('\'') + ErrorTextCrLf;
    if (form)
        report += QStringLiteral("Form:  ") + TAB + QLatin1Char('\'') + form->objectName() + QStringLiteral("'.");
    else
        report += QStringLiteral("Form:  ") + TAB + QStringLiteral("(n/a)");
    report += ErrorTextCrLf;

    QStringList windows;
    Forms_List_Get(windows);
    QStringList entries;
    for (const QString &entry : windows) {
        if (!entry.isEmpty())
            entries.append(TAB + entry);
    }
    report += entries.join(ErrorTextCrLf) + ErrorTextCrLf;

    report += QStringLiteral("Routine:  ") + TAB + QLatin1Char('\'') + CurrentProcedureName + QStringLiteral("'.") + ErrorTextCrLf;
    report += QStringLiteral("Program:  ") + ProgramTitle_Get(1) + QStringLiteral(" V") + ProgramVersion_Get() + ErrorTextCrLf + ErrorTextCrLf;
    report += QStringLiteral("Error has been recorded in '") + Path_ErrorLog_Get() + QStringLiteral("'.") + ErrorTextCrLf + ErrorTextCrLf;
    report += QStringLiteral("Choose Retry to try the operation again.") + ErrorTextCrLf + ErrorTextCrLf;
    return report;
}

namespace {

// Returns a reference to the head of the list, so that the constructor and destructor can replace
// it through the call.
ErrorReport_Claim *&innermostClaim()
{
    static ErrorReport_Claim *claim = nullptr;
    return claim;
}

} // namespace

// m_outer takes the old head before the body makes this scope the new one.
ErrorReport_Claim::ErrorReport_Claim(std::function<bool(int, const QString &)> claims)
    : m_claims(std::move(claims)), m_outer(innermostClaim())
{
    innermostClaim() = this;
}

// Puts back the head seen at construction, so scopes must end in the reverse order of their
// creation, as local variables do.
ErrorReport_Claim::~ErrorReport_Claim()
{
    innermostClaim() = m_outer;
}

bool ErrorReport_Claim::Claimed(int number, const QString &message)
{
    // Walks outwards until one scope says yes; a scope with an empty function is passed over.
    for (ErrorReport_Claim *claim = innermostClaim(); claim; claim = claim->m_outer)
        if (claim->m_claims && claim->m_claims(number, message))
            return true;
    return false;
}

int Error_Report(const QObject *form, int number, const QString &message)
{
    const QString report = Error_Report_Text(form, number, message);
    // Logged before the claims are asked, so a claimed error still leaves its entry.
    ErrorLog_Append(report);
    if (ErrorReport_Claim::Claimed(number, message))
        return vbCancel;
    // The second button, Cancel, is the default, so pressing Enter does not repeat the step.
    const int answer = MsgBox(report, vbRetryCancel + vbCritical + vbDefaultButton2, QStringLiteral("Error"));

    // The arrow comes back at once, whatever the hourglass nesting says.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
    StatusService_BusyPointer(false);

    // Any answer but Retry is folded into Cancel, so callers need to compare with vbRetry alone.
    return answer == vbRetry ? vbRetry : vbCancel;
}

int Error_Report(const QObject *form, const TarvoError &error)
{
    return Error_Report(form, error.number(), error.message());
}

int Error_Report(const QObject *form, const std::exception &error)
{
    const ErrorNumberAndText info = describe(error);
    return Error_Report(form, info.number, info.message);
}

int Error_Report(const QObject *form, std::exception_ptr error)
{
    const ErrorNumberAndText info = describe(error);
    return Error_Report(form, info.number, info.message);
}

void ErrorLog_Append(const QString &text)
{
    QFile file(HostPath_FromProgramPath(Path_ErrorLog_Get()));
    // Gives up quietly: Error_Report itself calls this, and reporting a log failure from here
    // would lead straight back into it. Without the Text flag the CR LF pairs are written
    // unchanged.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString entry = ErrorLog_Timestamp(QDateTime::currentDateTime()) + QStringLiteral(" - ") + text + ErrorTextCrLf;
    file.write(entry.toUtf8());
    file.close();
}

void ErrorLog_Delete()
{
    // A read-only mark is cleared first; a missing file and every failure are ignored.
    File_Remove(Path_ErrorLog_Get());
}

// A retry starts the step from its beginning, on whatever the failed run left behind, so a step
// must bear being run twice. A claimed error counts as Cancel and ends the loop at once.
// ErrorReportAnswer is written on failure alone; after a clean run it still holds an earlier
// answer.
bool Guard_Step(const QObject *form, const std::function<void()> &step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (...) {
            ErrorReportAnswer = Error_Report(form, std::current_exception());
        }
        if (ErrorReportAnswer != vbRetry)
            return false;
    }
}

// The form pointer is kept, not owned, and must stay valid as long as steps run. The stored name
// remains after the guard ends, until something else replaces it.
ProcedureGuard::ProcedureGuard(const QObject *form, const QString &declaration)
    : m_form(form), m_declaration(declaration)
{
    CurrentProcedureName = declaration;
}

bool ProcedureGuard::step(const std::function<void()> &fn)
{
    if (Guard_Step(m_form, fn))
        return true;
    // A later step that succeeds does not set this back, so one cancelled step marks the whole
    // procedure as failed.
    m_ok = false;
    return false;
}

bool ProcedureGuard::step(const QString &stepName, const std::function<void()> &fn)
{
    // Built from the declaration each time, so step names do not pile up.
    CurrentProcedureName = m_declaration + QStringLiteral(" : ") + stepName;
    return step(fn);
}
