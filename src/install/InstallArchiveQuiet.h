#pragma once

#include "archives/CZIP.h"

// The plan's archive shows no box of its own while an installation or a
// reinstallation places files (each failure becomes a report line) and
// overwrites its own leftovers in Temp.
class InstallArchiveQuiet
{
public:
    explicit InstallArchiveQuiet(CZIP *zip) : m_zip(zip)
    {
        if (!m_zip)
            return;
        m_messages = m_zip->boolErrorMessages_Show;
        m_confirm = m_zip->boolExtract_ConfirmOverwrite;
        m_zip->boolErrorMessages_Show = false;
        m_zip->boolExtract_ConfirmOverwrite = false;
    }
    ~InstallArchiveQuiet()
    {
        if (!m_zip)
            return;
        m_zip->boolErrorMessages_Show = m_messages;
        m_zip->boolExtract_ConfirmOverwrite = m_confirm;
    }
    InstallArchiveQuiet(const InstallArchiveQuiet &) = delete;
    InstallArchiveQuiet &operator=(const InstallArchiveQuiet &) = delete;

private:
    CZIP *m_zip;
    bool m_messages = true;
    bool m_confirm = true;
};
