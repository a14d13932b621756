#include "timer/TimerSoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

MediaSoundPlayer::MediaSoundPlayer(QObject *parent)
    : TimerSoundPlayer(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    // GStreamer often reports one failure several times; the user hears of it once per file.
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                if (error == QMediaPlayer::NoError || m_errorReported)
                    return;
                m_errorReported = true;
                Q_EMIT errorOccurred(text);
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            Q_EMIT finished();
    });
}

MediaSoundPlayer::~MediaSoundPlayer() = default;

void MediaSoundPlayer::open(const QString &path)
{
    m_fileName = path;
    m_errorReported = false;
    m_player->setSource(QUrl::fromLocalFile(path));
}

void MediaSoundPlayer::close()
{
    m_player->stop();
    m_player->setSource(QUrl());
    m_fileName.clear();
}

void MediaSoundPlayer::play()
{
    // A GStreamer pipeline that was prepared long before it is started holds
    // back its first samples for about as long as it waited, so a stopped
    // sound is prepared afresh right before it plays. A paused one goes on
    // where it paused.
    if (m_player->playbackState() == QMediaPlayer::StoppedState && !m_fileName.isEmpty()) {
        m_player->setSource(QUrl());
        m_player->setSource(QUrl::fromLocalFile(m_fileName));
    }
    m_player->play();
}

void MediaSoundPlayer::pause()
{
    m_player->pause();
}

void MediaSoundPlayer::stop()
{
    m_player->stop();
}

void MediaSoundPlayer::rewind()
{
    m_player->setPosition(0);
}

bool MediaSoundPlayer::isPaused() const
{
    return m_player->playbackState() == QMediaPlayer::PausedState;
}

bool MediaSoundPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}
