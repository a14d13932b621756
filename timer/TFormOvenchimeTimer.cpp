#include "timer/TFormOvenchimeTimer.h"

#include "platform/desktop/TaskBarPresence.h"
#include "platform/files/FileSystem.h"
#include "plugin-common/TShowInfoDialog.h"
#include "timer/TimerInfoTexts.h"
#include "timer/TimerPictures.h"
#include "timer/TimerReporter.h"
#include "timer/TimerSoundPlayer.h"
#include "timer/core/TimerClock.h"
#include "timer/core/TimerSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;
using TimerPictures::Button;

namespace {

const QColor kAlarmBackground(96, 115, 137);
const QColor kErrorRed(220, 0, 0);
constexpr int kSnapDistance = 10;

// Hints must show outside text exactly as given, never as markup.
QString plainHint(const QString &text)
{
    return u"<p style='white-space:pre'>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

// The text lines are 9 pixels high; below 7 a text is no longer readable.
constexpr int kLineFontPixels = 9;
constexpr int kSmallestLineFontPixels = 7;

// Shows `text` in a narrow read-only line: a smaller font as far as it stays
// readable, then cut with an ellipsis instead of in the middle of a word.
// Gives whether the whole text is shown.
bool fitIntoLine(QLineEdit *line, const QString &text, Qt::TextElideMode elide)
{
    QFont font = line->font();
    font.setPixelSize(kLineFontPixels);
    // The line edit keeps two pixels on either side of its text.
    const int room = line->width() - 4;
    while (font.pixelSize() > kSmallestLineFontPixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    line->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(text, elide, room);
    line->setText(shown);
    line->setCursorPosition(0);
    return shown == text;
}

} // namespace

TFormOvenchimeTimer::TFormOvenchimeTimer(const TimerEnvironment &environment, QWidget *parent)
    : QWidget(parent), m_env(environment)
{
    m_clock = m_env.clock ? m_env.clock : &TimerClock::system();
    m_countdown = std::make_unique<Countdown>(*m_clock);
    // The face follows the pointer by hand, snapping to the screen's edges.
    m_dragger.setPlaceFilter([this](QPoint to) {
        snapToScreen(to);
        return to;
    });
    m_player = m_env.player ? m_env.player : new MediaSoundPlayer(this);
    if (!m_env.reporter)
        m_ownReporter = std::make_unique<MessageBoxReporter>(this);
    m_reporter = m_env.reporter ? m_env.reporter : m_ownReporter.get();
    m_fs = m_env.fileSystem ? m_env.fileSystem : &FileSystem::real();
    m_programFolder = m_env.programFolder;
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(u'/'))
        m_programFolder += u'/';

    // A tool window has no taskbar button; without a tray it keeps one so that
    // a minimized timer can still be found.
    const bool tray = m_env.useTray && QSystemTrayIcon::isSystemTrayAvailable();
    setWindowFlags(Qt::FramelessWindowHint | (tray ? Qt::Tool : Qt::Window));
    if (tray)
        desktop::skipTaskBar(this);
    setObjectName(u"FormOvenchimeTimer"_s);
    setWindowTitle(u"Ovenchime-Timer"_s);
    setWindowIcon(TimerPictures::appIcon());
    setFixedSize(TimerPictures::kFaceSize);
    setMask(QRegion(QRect(-1, -1, width() + 3, height() + 3), QRegion::Ellipse));
    setMouseTracking(true);
    setAcceptDrops(true);

    buildControls();
    buildMenu();
    if (tray) {
        m_tray = new QSystemTrayIcon(TimerPictures::appIcon(), this);
        m_tray->setObjectName(u"TimerTrayIcon"_s);
        m_tray->setContextMenu(m_popup);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                mnuRestoreClick();
        });
        m_tray->show();
    }

    connect(m_player, &TimerSoundPlayer::errorOccurred, this, &TFormOvenchimeTimer::playerError);
    connect(m_player, &TimerSoundPlayer::finished, this, &TFormOvenchimeTimer::playerFinished);

    m_tmrCountdown = new QTimer(this);
    m_tmrCountdown->setObjectName(u"tmrCountdown"_s);
    m_tmrCountdown->setInterval(1);
    connect(m_tmrCountdown, &QTimer::timeout, this, &TFormOvenchimeTimer::tmrCountdownTimer);

    applyStartParameters();
    loadSettingsAtStart();
    QTimer::singleShot(1, this, &TFormOvenchimeTimer::tmrFirstStart);
}

TFormOvenchimeTimer::~TFormOvenchimeTimer() = default;

// ---------------------------------------------------------------- start

void TFormOvenchimeTimer::applyStartParameters()
{
    const TimerRules::StartParameters p = TimerRules::parseStartParameters(m_env.arguments);
    m_countdown->setSecondsLeft(p.secondsLeft);
    showTimeLeft();
    if (m_env.arguments.size() >= 2) {
        fitIntoLine(m_edtFirstTextLine, p.firstLine, Qt::ElideRight);
        m_edtFirstTextLine->setToolTip(plainHint(p.firstLine));
        m_edtFirstTextLine->setVisible(p.firstLineShown);
        if (p.firstLineShown)
            m_edtSecondTextLine->move(35, 83);
        if (p.reminderMode) {
            m_cbtTerminVerschieben->show();
            m_edtFirstTextLine->move(35, 77);
            m_edtSecondTextLine->hide();
            m_edtTimeMinutes->hide();
            m_edtTimeColon->hide();
            m_edtTimeSeconds->hide();
        }
    }
    for (const QString &error : p.errors)
        m_reporter->showError(error);
}

void TFormOvenchimeTimer::loadSettingsAtStart()
{
    const QString path = settingsPath();
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (m_fs->exists(path)) {
        QByteArray bytes;
        if (m_fs->readAll(path, bytes)) {
            loadMP3(bytes);
            return;
        }
        m_showInfoAtStart = true;
        return;
    }
    m_showInfoAtStart = true;
    move(firstStartPosition(screenRect, size()));
    m_settingsChanged = true;
    openMP3File(QString());
}

void TFormOvenchimeTimer::loadMP3(const QByteArray &bytes)
{
    const TimerSettings settings = parseTimerSettings(bytes);
    if (settings.position) {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        const QRect desktop = screen ? screen->virtualGeometry() : screenRect;
        move(placeStoredWindow(*settings.position, desktop, screenRect, size()));
    }
    openMP3File(settings.soundFile);
}

void TFormOvenchimeTimer::tmrFirstStart()
{
    parkFocus();
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, Qt::white);
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    QTimer::singleShot(300, this, &TFormOvenchimeTimer::tmrStartAfter300ms);
}

void TFormOvenchimeTimer::tmrStartAfter300ms()
{
    parkFocus();
    setStayOnTop(false);
    if (m_showInfoAtStart) {
        mnuInfoClick();
        m_showInfoAtStart = false;
    }
    resumeCountdown();
}

QString TFormOvenchimeTimer::settingsPath() const
{
    return m_programFolder + kTimerSettingsFileName;
}

// ---------------------------------------------------------------- countdown

bool TFormOvenchimeTimer::countdownRunning() const
{
    return m_tmrCountdown->isActive();
}

void TFormOvenchimeTimer::pauseCountdown()
{
    m_tmrCountdown->stop();
}

void TFormOvenchimeTimer::resumeCountdown()
{
    m_tmrCountdown->setInterval(1);
    m_tmrCountdown->start();
}

void TFormOvenchimeTimer::tmrCountdownTimer()
{
    m_tmrCountdown->setInterval(300);
    const Countdown::Tick tick = m_countdown->tick();
    if (tick.atZero) {
        setStayOnTop(true);
        if (isMinimizedOrHidden())
            bringToFront();
        if (tick.alarmStarts) {
            if (m_mp3Opened && !m_mp3Playing)
                m_player->rewind();
            playMediaPlayer();
            bringToFront();
        }
        if (tick.alarmColours)
            showAlarmColours();
        else
            showNormalColours();
    } else {
        showNormalColours();
        // Time was added after the alarm: the timer goes back among the other windows.
        if (stayingOnTop())
            setStayOnTop(false);
    }
    showTimeLeft();
}

void TFormOvenchimeTimer::showTimeLeft()
{
    const TimerRules::TimeText t = TimerRules::formatTimeLeft(m_countdown->secondsLeft());
    if (m_edtTimeMinutes->text() != t.minutes)
        m_edtTimeMinutes->setText(t.minutes);
    if (m_edtTimeSeconds->text() != t.seconds)
        m_edtTimeSeconds->setText(t.seconds);
    const QString shown = t.minutes + u":"_s + t.seconds;
    if (m_tray && m_tray->toolTip() != shown)
        m_tray->setToolTip(shown);
}

void TFormOvenchimeTimer::showNormalColours()
{
    setFieldColours(Qt::white, Qt::black);
    m_imgBackgroundBlink->hide();
}

void TFormOvenchimeTimer::showAlarmColours()
{
    setFieldColours(kAlarmBackground, Qt::white);
    m_imgBackgroundBlink->show();
}

void TFormOvenchimeTimer::setFieldColours(const QColor &background, const QColor &text)
{
    for (QLineEdit *field :
         {m_edtFirstTextLine, m_edtSecondTextLine, m_edtTimeMinutes, m_edtTimeColon, m_edtTimeSeconds}) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::Window, background);
        // "Select MP3" stays red after a failed file until another file opens.
        const QColor textColour = field == m_edtSecondTextLine && m_secondLineError ? kErrorRed : text;
        pal.setColor(QPalette::Text, textColour);
        pal.setColor(QPalette::WindowText, textColour);
        if (pal != field->palette())
            field->setPalette(pal);
    }
}

void TFormOvenchimeTimer::btnPlusOneNormalClick()
{
    if (m_selectingTargetTime || m_countdown->secondsLeft() > 59939)
        return;
    m_countdown->setSecondsLeft(TimerRules::plusOne(m_countdown->secondsLeft()));
    if (m_countdown->alarmRinging())
        stopMediaPlayer();
    setStayOnTop(false);
    showTimeLeft();
}

void TFormOvenchimeTimer::btnPlusFiveNormalClick()
{
    if (m_selectingTargetTime || m_countdown->secondsLeft() > 59699)
        return;
    m_countdown->setSecondsLeft(TimerRules::plusFive(m_countdown->secondsLeft()));
    if (m_countdown->alarmRinging())
        stopMediaPlayer();
    setStayOnTop(false);
    showTimeLeft();
}

void TFormOvenchimeTimer::btnMinusOneNormalClick()
{
    if (m_selectingTargetTime)
        return;
    m_countdown->setSecondsLeft(TimerRules::minusOne(m_countdown->secondsLeft()));
    showTimeLeft();
}

void TFormOvenchimeTimer::btnMinusFiveNormalClick()
{
    if (m_selectingTargetTime)
        return;
    m_countdown->setSecondsLeft(TimerRules::minusFive(m_countdown->secondsLeft()));
    showTimeLeft();
}

void TFormOvenchimeTimer::mnuSetClick(int minutes)
{
    m_countdown->setSecondsLeft(minutes * 60);
    if (m_countdown->alarmRinging())
        stopMediaPlayer();
    showTimeLeft();
}

// ---------------------------------------------------------------- playback

bool TFormOvenchimeTimer::playMP3Checked() const
{
    return m_mnuPlayMP3->isChecked();
}

void TFormOvenchimeTimer::playMediaPlayer()
{
    if (!m_mp3Opened || !playMP3Checked() || m_mp3Playing)
        return;
    m_mp3Playing = true;
    m_player->play();
    m_btnPlay->setActiveShown(true);
    m_btnPause->setActiveShown(false);
    m_btnStop->setActiveShown(false);
}

void TFormOvenchimeTimer::stopMediaPlayer()
{
    if (!m_mp3Opened)
        return;
    m_mp3Playing = false;
    m_player->stop();
    m_player->rewind();
    m_btnPause->setActiveShown(false);
    m_btnPlay->setActiveShown(false);
}

void TFormOvenchimeTimer::btnPauseNormalClick()
{
    if (!m_mp3Opened)
        return;
    if (m_player->isPaused()) {
        playMediaPlayer();
        m_btnPause->setActiveShown(false);
    } else {
        m_player->pause();
        m_mp3Playing = false;
        m_btnPause->setActiveShown(true);
        m_btnStop->setActiveShown(false);
        m_btnPlay->setActiveShown(false);
    }
}

void TFormOvenchimeTimer::playerFinished()
{
    // The sound ran out: nothing plays any more, and a later alarm may start it again.
    m_mp3Playing = false;
    m_btnPlay->setActiveShown(false);
}

void TFormOvenchimeTimer::mnuPlayMP3OrNotClick()
{
    pauseCountdown();
    if (playMP3Checked()) {
        stopMediaPlayer();
        m_mnuPlayMP3->setChecked(false);
    } else if (!m_player->fileName().isEmpty() && QFileInfo::exists(m_player->fileName()) && m_mp3Opened) {
        m_mnuPlayMP3->setChecked(true);
    } else {
        btnOpenMP3NormalClick();
    }
    resumeCountdown();
}

void TFormOvenchimeTimer::btnOpenMP3NormalClick()
{
    m_btnOpenMP3->setActiveShown(true);
    pauseCountdown();
    const bool onTop = stayingOnTop();
    if (onTop)
        setStayOnTop(false);
    QString chosen;
    if (m_env.chooseFile) {
        chosen = m_env.chooseFile(m_programFolder);
    } else {
        chosen = QFileDialog::getOpenFileName(
            this, QString(), m_programFolder,
            u"Sound files (*.wav *.midi *.avi *.mp3 *.WAV *.MIDI *.AVI *.MP3)"_s);
    }
    if (onTop)
        setStayOnTop(true);
    if (!chosen.isEmpty()) {
        if (m_mp3Opened) {
            m_player->close();
            m_mp3Opened = false;
            m_mp3Playing = false;
        }
        openMP3File(chosen);
        m_settingsChanged = true;
    }
    resumeCountdown();
    m_btnOpenMP3->setActiveShown(false);
    parkFocus();
}

void TFormOvenchimeTimer::openMP3File(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        m_player->open(path);
        showSecondLine(u" "_s + TimerRules::Mince(QFileInfo(path).fileName(), 35), false,
                       QFileInfo(path).fileName());
        m_mp3Opened = true;
        m_mnuPlayMP3->setChecked(true);
    } else {
        m_mnuPlayMP3->setChecked(false);
        // A remembered file that has gone is shown like a file that failed, without a box.
        showSecondLine(u"Select MP3"_s, !path.isEmpty());
    }
}

void TFormOvenchimeTimer::playerError(const QString &message)
{
    const QString file = m_player->fileName();
    m_mp3Opened = false;
    m_mp3Playing = false;
    m_mnuPlayMP3->setChecked(false);
    m_btnPlay->setActiveShown(false);
    m_btnPause->setActiveShown(false);
    showSecondLine(u"Select MP3"_s, true);
    m_reporter->showError(u"An error occured:\r\nErrorCode: 0\r\n"_s + message + u"\r\n"_s +
                          u"The sound file cannot be played: "_s + file + u" (EMediaError)"_s);
}

void TFormOvenchimeTimer::showSecondLine(const QString &text, bool error, const QString &fileName)
{
    m_secondLineError = error;
    // A long name keeps its end, where its type is.
    fitIntoLine(m_edtSecondTextLine, text, Qt::ElideMiddle);
    const QString hint = u"This file will be played at the end of the \"Countdown\""_s;
    m_edtSecondTextLine->setToolTip(fileName.isEmpty() ? hint : plainHint(fileName + u"\n"_s + hint));
    QPalette pal = m_edtSecondTextLine->palette();
    const QColor colour = error ? kErrorRed : (m_imgBackgroundBlink->isVisible() ? Qt::white : Qt::black);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::WindowText, colour);
    m_edtSecondTextLine->setPalette(pal);
}

void TFormOvenchimeTimer::dropFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (m_mp3Opened) {
        m_player->close();
        m_mp3Opened = false;
    }
    openMP3File(paths.first());
    m_settingsChanged = true;
    m_mp3Playing = false;
}

void TFormOvenchimeTimer::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormOvenchimeTimer::dropEvent(QDropEvent *event)
{
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    dropFiles(paths);
}

// ---------------------------------------------------------------- target time

void TFormOvenchimeTimer::cbtSelectTimeclick()
{
    if (m_selectingTargetTime)
        return;
    m_selectingTargetTime = true;
    pauseCountdown();
    m_btnSetTime->setActiveShown(true);
    m_edtHinweiseLabel->setText(u"Select time:"_s);
    m_edtHinweiseLabel->show();

    // Remember which text lines were shown, to bring the same back afterwards.
    m_firstLineShownBefore = m_edtFirstTextLine->isVisible();
    m_secondLineShownBefore = m_edtSecondTextLine->isVisible();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_edtTimeMinutes, m_edtTimeColon, m_edtTimeSeconds,
                                          m_cbtTerminVerschieben, m_edtFirstTextLine, m_edtSecondTextLine})
        w->hide();
    if (m_countdown->alarmRinging())
        stopMediaPlayer();

    const QTime now = m_clock->now().time();
    m_initialTargetText = now.toString(u"HH:mm"_s);
    {
        const QSignalBlocker block(m_cmbEndTimeComboBox);
        m_cmbEndTimeComboBox->clear();
        m_cmbEndTimeComboBox->addItems(TimerRules::targetTimeList(now));
        m_cmbEndTimeComboBox->setCurrentIndex(-1);
        m_cmbEndTimeComboBox->setEditText(m_initialTargetText);
    }
    m_cmbEndTimeComboBox->show();
    m_cbtTimeSelectionOkay->show();
    m_cmbEndTimeComboBox->setFocus();
    m_cmbEndTimeComboBox->lineEdit()->selectAll();
}

void TFormOvenchimeTimer::btnSetTimeClick()
{
    if (m_cbtTimeSelectionOkay->isVisible())
        cbtTimeSelectionOkayClick();
    else
        cbtSelectTimeclick();
}

void TFormOvenchimeTimer::cbtTimeSelectionOkayClick()
{
    if (!m_selectingTargetTime)
        return;
    const QString target = TimerRules::normalizeTargetTime(m_cmbEndTimeComboBox->currentText());
    m_cmbEndTimeComboBox->setEditText(target);
    const QTime now = m_clock->now().time();
    bool refused = false;
    if (target != m_initialTargetText) {
        const QTime targetTime = QTime::fromString(target, u"HH:mm"_s);
        if (const auto seconds = TimerRules::secondsForTarget(now, targetTime)) {
            m_countdown->setSecondsLeft(*seconds);
            showTimeLeft();
        } else {
            refused = true;
        }
    }

    m_selectingTargetTime = false;
    m_edtTimeMinutes->show();
    m_edtTimeColon->show();
    m_edtTimeSeconds->show();
    m_edtFirstTextLine->setVisible(m_firstLineShownBefore);
    m_edtSecondTextLine->setVisible(m_secondLineShownBefore || !m_edtFirstTextLine->isVisible());
    m_cmbEndTimeComboBox->hide();
    m_cbtTimeSelectionOkay->hide();
    m_edtHinweiseLabel->hide();
    m_btnSetTime->setActiveShown(false);
    parkFocus();
    m_countdown->restart();
    resumeCountdown();
    if (refused)
        m_reporter->showInformation(
            u"Please choose a target time that is less than 16 hours in the future!"_s);
}

// ---------------------------------------------------------------- typed time

void TFormOvenchimeTimer::timeFieldEntered(QLineEdit *field)
{
    pauseCountdown();
    m_fieldValueOnEnter = field->text();
    m_edtHinweiseLabel->setText(field == m_edtTimeMinutes ? u"Enter minutes:"_s : u"Enter seconds:"_s);
    m_edtHinweiseLabel->show();
}

void TFormOvenchimeTimer::timeFieldLeft(QLineEdit *field)
{
    if (field->text() != m_fieldValueOnEnter) {
        const auto seconds =
            field == m_edtTimeMinutes
                ? TimerRules::typedMinutes(m_edtTimeMinutes->text(), m_edtTimeSeconds->text())
                : TimerRules::typedSeconds(m_edtTimeMinutes->text(), m_edtTimeSeconds->text());
        if (seconds) {
            m_countdown->setSecondsLeft(*seconds);
            if (m_countdown->alarmRinging())
                stopMediaPlayer();
            m_countdown->restart();
        }
    }
    showTimeLeft();
    if (!m_selectingTargetTime) {
        m_edtHinweiseLabel->hide();
        resumeCountdown();
    }
}

// ---------------------------------------------------------------- window

bool TFormOvenchimeTimer::stayingOnTop() const
{
    return m_onTop;
}

void TFormOvenchimeTimer::setStayOnTop(bool onTop)
{
    if (m_onTop == onTop)
        return;
    m_onTop = onTop;
    // Changed on the native window in place: the widget's own flags would make
    // Qt build a new window, which loses its place in the stacking and its id.
    if (QWindow *window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TFormOvenchimeTimer::bringToFront()
{
    if (!isVisible() || isMinimized())
        showNormal();
    raise();
    activateWindow();
}

bool TFormOvenchimeTimer::isMinimizedOrHidden() const
{
    return !isVisible() || isMinimized();
}

void TFormOvenchimeTimer::parkFocus()
{
    m_mplMediaPlayer->setFocus(Qt::OtherFocusReason);
}

void TFormOvenchimeTimer::mnuMinimizeClick()
{
    if (m_countdown->secondsLeft() <= 0)
        return;
    minimizeTimer();
    m_btnMinimize->setHoverShown(false);
    m_btnMinimize->setActiveShown(false);
}

void TFormOvenchimeTimer::minimizeTimer()
{
    parkFocus();
    if (m_tray)
        hide();
    else
        showMinimized();
}

void TFormOvenchimeTimer::mnuRestoreClick()
{
    showNormal();
    raise();
    activateWindow();
}

void TFormOvenchimeTimer::mnuExitClick()
{
    if (!close())
        m_reporter->showError(u"An error occured during closing the Ovenchime Timer!"_s);
}

void TFormOvenchimeTimer::mnuInfoClick()
{
    m_info = TShowInfoDialog::Show(timerInfoTexts(), kTimerLanguage, this);
    if (m_env.openUrl)
        m_info->setUrlOpener(m_env.openUrl);
}

void TFormOvenchimeTimer::mnuVisitQuirewellClick()
{
    const QUrl page = TShowInfoDialog::organizerPage(kTimerLanguage);
    if (m_env.openUrl)
        m_env.openUrl(page);
    else
        QDesktopServices::openUrl(page);
}

bool TFormOvenchimeTimer::saveMP3()
{
    if (!m_settingsChanged)
        return true;
    QString error;
    if (!writeTimerSettingsFile(*m_fs, settingsPath(), serializeTimerSettings(m_player->fileName(), pos()),
                                &error)) {
        // The change flag stays set: nothing was saved.
        m_reporter->showError(u"An error occured during saving of the settings:\r\n"_s + error +
                              u" (EFileWriteError)"_s);
        return false;
    }
    m_settingsChanged = false;
    return true;
}

void TFormOvenchimeTimer::closeEvent(QCloseEvent *event)
{
    try {
        pauseCountdown();
        saveMP3();
        m_player->close();
        if (m_info)
            m_info->close();
        if (m_tray)
            m_tray->hide();
    } catch (...) {
        m_reporter->showError(u"An error occured during closing the Ovenchime Timer!"_s);
    }
    event->accept();
    Q_EMIT closed();
}

void TFormOvenchimeTimer::hideHoverPictures()
{
    for (PictureButton *button : std::as_const(m_buttons)) {
        button->setHoverShown(false);
        const bool keep = (button == m_btnPause && m_player->isPaused() && m_mp3Opened) ||
                          (button == m_btnPlay && m_mp3Playing) ||
                          (button == m_btnSetTime && m_selectingTargetTime);
        button->setActiveShown(keep);
    }
    m_hoverShown = false;
}

void TFormOvenchimeTimer::buttonHovered(PictureButton *button)
{
    if (button->hoverShown())
        return;
    hideHoverPictures();
    button->setHoverShown(true);
    m_hoverShown = true;
}

void TFormOvenchimeTimer::snapToScreen(QPoint &pos) const
{
    QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    if (qAbs(pos.x() - area.left()) <= kSnapDistance)
        pos.setX(area.left());
    if (qAbs(pos.y() - area.top()) <= kSnapDistance)
        pos.setY(area.top());
    if (qAbs(pos.x() + width() - (area.left() + area.width())) <= kSnapDistance)
        pos.setX(area.left() + area.width() - width());
    if (qAbs(pos.y() + height() - (area.top() + area.height())) <= kSnapDistance)
        pos.setY(area.top() + area.height() - height());
}

void TFormOvenchimeTimer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragger.press(event);
        m_settingsChanged = true;
    }
    parkFocus();
    event->accept();
}

void TFormOvenchimeTimer::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches the window only when no open list or menu took it first.
    if (event->key() == Qt::Key_Escape) {
        mnuExitClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormOvenchimeTimer::contextMenuEvent(QContextMenuEvent *event)
{
    m_popup->popup(event->globalPos());
    parkFocus();
    event->accept();
}

void TFormOvenchimeTimer::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragger.move(event))
        return;
    if (m_hoverShown)
        hideHoverPictures();
}

void TFormOvenchimeTimer::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragger.release(event);
    event->accept();
}

void TFormOvenchimeTimer::leaveEvent(QEvent *event)
{
    if (m_hoverShown)
        hideHoverPictures();
    if (!m_selectingTargetTime)
        parkFocus();
    QWidget::leaveEvent(event);
}

bool TFormOvenchimeTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edtTimeMinutes || watched == m_edtTimeSeconds) {
        auto *field = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn)
            timeFieldEntered(field);
        else if (event->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            timeFieldLeft(field);
    } else if (watched == m_edtTimeColon || watched == m_edtSecondTextLine) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (watched == m_edtTimeColon)
                cbtSelectTimeclick();
            else
                btnOpenMP3NormalClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return event->type() == QEvent::MouseButtonDblClick;
    } else if (watched == m_cmbEndTimeComboBox || watched == m_cmbEndTimeComboBox->lineEdit()) {
        // Leaving the box accepts the time, unless its own list took the focus.
        if (event->type() == QEvent::FocusOut && m_selectingTargetTime) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && !m_cmbEndTimeComboBox->view()->isVisible())
                QTimer::singleShot(0, this, [this] {
                    if (m_selectingTargetTime && !m_cmbEndTimeComboBox->hasFocus() &&
                        !m_cmbEndTimeComboBox->view()->isVisible())
                        cbtTimeSelectionOkayClick();
                });
        }
    }
    return QWidget::eventFilter(watched, event);
}
