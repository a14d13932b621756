#pragma once
// The sound player of the timer: opens, plays, pauses, stops, rewinds and
// closes a sound file and reports the player's own error text. The program
// uses MediaSoundPlayer; widget tests may give the window a stand-in.

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

class TimerSoundPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Gives the file to the player. Opening goes on in the background; a file
    // the player cannot read is reported by errorOccurred.
    virtual void open(const QString &path) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual bool isPaused() const = 0;
    virtual bool isPlaying() const = 0;
    // The file given to the player (empty when closed).
    virtual QString fileName() const = 0;

Q_SIGNALS:
    // The player's error text, once per failed file.
    void errorOccurred(const QString &message);
    // The sound came to its end.
    void finished();
};

// Plays through Qt Multimedia (QMediaPlayer with a QAudioOutput).
class MediaSoundPlayer : public TimerSoundPlayer
{
    Q_OBJECT
public:
    explicit MediaSoundPlayer(QObject *parent = nullptr);
    ~MediaSoundPlayer() override;

    void open(const QString &path) override;
    void close() override;
    void play() override;
    void pause() override;
    void stop() override;
    void rewind() override;
    bool isPaused() const override;
    bool isPlaying() const override;
    QString fileName() const override { return m_fileName; }

    QMediaPlayer *mediaPlayer() const { return m_player; }

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_fileName;
    bool m_errorReported = false;
};
