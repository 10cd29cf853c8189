/*
 * Loads a library on the first Load and remembers the outcome, failure included, until Set clears
 * it.
 */
#include "platform/SharedLibrary.h"

SharedLibrary::SharedLibrary(const QString &name, int version) : m_name(name), m_version(version) {}

void SharedLibrary::Set(const QString &name, int version)
{
    m_name = name;
    m_version = version;
    m_tried = false;
    m_loaded = false;
}

bool SharedLibrary::Load(const std::function<bool(SharedLibrary &)> &resolveAll)
{
    if (m_tried)
        return m_loaded;
    m_tried = true;
    if (!m_library)
        m_library = new QLibrary;
    m_library->setFileNameAndVersion(m_name, m_version);
    // resolveAll runs only after a successful load, and its false makes the whole Load fail.
    m_loaded = m_library->load() && resolveAll(*this);
    return m_loaded;
}
