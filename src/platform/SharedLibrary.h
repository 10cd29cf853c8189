#pragma once

#include <QLibrary>
#include <QString>

#include <functional>

// A shared library loaded at its first use instead of with the program, so
// that a start does not pay for it. Once loaded it stays loaded for the
// program's life: the functions it handed out, and what they made, stay valid.
class SharedLibrary
{
public:
    SharedLibrary(const QString &name, int version);
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Names another library; the next Load tries it (tests name a missing one).
    void Set(const QString &name, int version);

    // Loads the library and lets resolveAll take its functions through
    // Resolve; True when it loaded and resolveAll found all it needs. Tried
    // once: later calls give the first answer without trying again.
    bool Load(const std::function<bool(SharedLibrary &)> &resolveAll);

    // The function named symbol as a pointer of F's type; False when missing.
    template <class F>
    bool Resolve(const char *symbol, F &function)
    {
        function = reinterpret_cast<F>(m_library->resolve(symbol));
        return function != nullptr;
    }

    bool Tried() const { return m_tried; }
    bool Loaded() const { return m_loaded; }
    QString Name() const { return m_name; }
    // The file loaded; empty when none is.
    QString FileName() const { return m_loaded ? m_library->fileName() : QString(); }

private:
    QString m_name;
    int m_version;
    bool m_tried = false;
    bool m_loaded = false;
    // Never deleted: a loader lives in a static, and the library must outlive
    // every caller.
    QLibrary *m_library = nullptr;
};
