/*
 * Turns each request to show a picture, archive or properties, play a sound or open a document
 * into one line of text in a shared list, so a test can check both what was asked and in which
 * order.
 */
#pragma once

#include "common/modFileCommands.h"

#include <QStringList>

// Test stand-in for the windows and devices of the file commands: records
// every call; installed while it lives.
class FakeFileCommandWindows : public IFileCommandWindows
{
public:
    // The value Install returns goes back in at destruction, so nested fakes must end in reverse
    // order.
    FakeFileCommandWindows() { m_previous = FileCommandWindows_Install(this); }
    ~FakeFileCommandWindows() override { FileCommandWindows_Install(m_previous); }
    FakeFileCommandWindows(const FakeFileCommandWindows &) = delete;
    FakeFileCommandWindows &operator=(const FakeFileCommandWindows &) = delete;

    void pictureShow(const QString &path) override { calls << "picture " + path; }
    void archiveShow(const QString &path) override { calls << "archive " + path; }
    void propertiesShow(const QString &path, QWidget *) override { calls << "properties " + path; }
    bool soundPlay(const QString &path, bool wait) override
    {
        // A waiting play of a.wav records "play wait a.wav", otherwise "play a.wav".
        calls << QStringLiteral("play%1 ").arg(wait ? " wait" : "") + path;
        return true;
    }
    bool documentOpen(const QString &hostPath) override
    {
        calls << "desktop " + hostPath;
        return true;
    }

    QStringList calls;

private:
    IFileCommandWindows *m_previous = nullptr;
};
