#pragma once
// Stand-ins for the timer's window tests: a sound player that records what it
// is told, and a reporter that collects messages instead of opening boxes.

#include "tests/support/ScriptedReporter.h"
#include "timer/TimerSoundPlayer.h"

#include <QStringList>

class FakeSoundPlayer : public TimerSoundPlayer
{
public:
    void open(const QString &path) override
    {
        m_file = path;
        m_state = Stopped;
        calls << QStringLiteral("open");
    }
    void close() override
    {
        m_file.clear();
        m_state = Stopped;
        calls << QStringLiteral("close");
    }
    void play() override
    {
        m_state = Playing;
        calls << QStringLiteral("play");
    }
    void pause() override
    {
        m_state = Paused;
        calls << QStringLiteral("pause");
    }
    void stop() override
    {
        m_state = Stopped;
        calls << QStringLiteral("stop");
    }
    void rewind() override { calls << QStringLiteral("rewind"); }
    bool isPaused() const override { return m_state == Paused; }
    bool isPlaying() const override { return m_state == Playing; }
    QString fileName() const override { return m_file; }

    void fail(const QString &message) { Q_EMIT errorOccurred(message); }
    void end()
    {
        m_state = Stopped;
        Q_EMIT finished();
    }

    QStringList calls;

private:
    enum State { Stopped, Playing, Paused } m_state = Stopped;
    QString m_file;
};
