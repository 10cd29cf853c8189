#pragma once

// What the libFuzzer targets share: the check that stops a run at a broken
// invariant, and a message service that answers every question as a careful
// user would, so that no box waits for a user.

#include "common/modMessages.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

// Aborts with the subject and the invariant when the condition fails (the
// fuzzer then keeps the input).
inline void Fuzz_Check(bool condition, const char *subject, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "%s invariant broken: %s\n", subject, what);
        std::abort();
    }
}

// Every question is answered No / Cancel.
class Fuzz_DecliningMessages : public IMessageService
{
public:
    int msgBox(const QString &, int style, const QString &, int) override
    {
        const int buttons = style & 0x0F;
        return buttons == vbYesNo || buttons == vbYesNoCancel ? vbNo : vbCancel;
    }
    QString inputBox(const QString &, const QString &, const QString &, bool *cancelled) override
    {
        if (cancelled)
            *cancelled = true;
        return QString();
    }
};
