#pragma once

#include "common/TarvoError.h"
#include "startup/modGlobals_App.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

class QObject;

// The common error reporter. A guarded step that fails unexpectedly is
// reported through Error_Report: the report is appended to ERROR.LOG in the
// program folder and shown in a box titled "Error" with Retry and Cancel.
// Retry runs the failed step again; Cancel goes on with the next step (or,
// where a later step depends on the failed one, ends the procedure with its
// failure value). Guard_Step and ProcedureGuard put that convention in one place.

// CurrentProcedureName (the routine's declaration or step text, shown on the
// report's "Routine:" line) and ErrorReportAnswer (the last answer, 4 Retry or
// 2 Cancel) are program state, declared in startup/modGlobals_App.h.

// Reports an error and returns the user's answer: 4 (Retry) or 2 (Cancel,
// also for Esc and the close button). form is the reporting window (its
// object name is shown) or nullptr for modules and classes.
int Error_Report(const QObject *form, int number, const QString &message);
int Error_Report(const QObject *form, const TarvoError &error);
// Any exception: TarvoError keeps its number; standard exceptions map to the
// nearest classic number (7 out of memory, 9 out of range, 6 overflow, else 5).
int Error_Report(const QObject *form, const std::exception &error);
// A captured exception (std::current_exception() in a catch block); one that
// is no std::exception is reported as 51 Internal error.
int Error_Report(const QObject *form, std::exception_ptr error);

// While one lives, an error its handler claims is not shown: Error_Report
// writes it to ERROR.LOG and answers Cancel, and the handler tells the user
// in its own way (once, in a results report, for an error that would
// otherwise come back for every file). Scopes nest; the innermost is asked
// first.
class ErrorReport_Claim
{
public:
    explicit ErrorReport_Claim(std::function<bool(int number, const QString &message)> claims);
    ~ErrorReport_Claim();
    ErrorReport_Claim(const ErrorReport_Claim &) = delete;
    ErrorReport_Claim &operator=(const ErrorReport_Claim &) = delete;

    // True when a living scope claims the error.
    static bool Claimed(int number, const QString &message);

private:
    std::function<bool(int, const QString &)> m_claims;
    ErrorReport_Claim *m_outer = nullptr;
};

// The report text as Error_Report shows and logs it.
QString Error_Report_Text(const QObject *form, int number, const QString &message);

// Appends "<local date and time> - <text>" and CR LF to ERROR.LOG (UTF-8).
// Every failure is silent.
void ErrorLog_Append(const QString &text);

// Deletes ERROR.LOG (a read-only mark cleared first); every failure is ignored.
void ErrorLog_Delete();

// The date-and-time text that begins each log entry.
QString ErrorLog_Timestamp(const QDateTime &when);

// Runs one step. When it throws, the error is reported (answer kept in
// ErrorReportAnswer); Retry runs the step again on the current state, as often
// as the user asks. Returns true when the step finally succeeded, false when
// the user cancelled: the caller then sets its success flag to false and goes
// on, or ends the procedure where later steps depend on this one.
bool Guard_Step(const QObject *form, const std::function<void()> &step);

// One guarded procedure: stores its declaration in CurrentProcedureName and
// keeps its success flag.
//
//   ProcedureGuard guard(nullptr, "Public Function Addon_Files_Copy");
//   guard.step("Copy", [&] { copy(); });             // Cancel: ok() false, go on
//   if (!guard.step("Record", [&] { record(); }))    // Cancel: later steps need it
//       return false;
//   return guard.ok();
class ProcedureGuard
{
public:
    ProcedureGuard(const QObject *form, const QString &declaration);

    // Runs a step (see Guard_Step). A named step stores
    // "<declaration> : <name>" in CurrentProcedureName first.
    bool step(const std::function<void()> &fn);
    bool step(const QString &stepName, const std::function<void()> &fn);

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    const QString &declaration() const { return m_declaration; }

private:
    const QObject *m_form;
    QString m_declaration;
    bool m_ok = true;
};
