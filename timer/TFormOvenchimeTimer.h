#pragma once
// The countdown timer's window: an oval face that counts down with the wall
// clock and, at zero, comes to the front, blinks and plays the chosen sound.
// It reads the start parameters and "Ovenchime-Timer.ini" when made and
// writes the settings when closed.

#include "platform/desktop/WindowDragger.h"
#include "platform/widgets/PictureButton.h"
#include "plugin-common/TShowInfoDialog.h"
#include "timer/core/Countdown.h"
#include "timer/core/TimerRules.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class FileSystem;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

class TimerClock;
class Reporter;
class TimerSoundPlayer;

// What the window works with; the program passes the real ones, tests their own.
struct TimerEnvironment
{
    QStringList arguments;              // without the program name
    QString programFolder;              // where "Ovenchime-Timer.ini" lives
    TimerClock *clock = nullptr;        // default: the system clock
    TimerSoundPlayer *player = nullptr; // default: a MediaSoundPlayer (owned by the window)
    Reporter *reporter = nullptr;       // default: message boxes
    FileSystem *fileSystem = nullptr;   // default: the real one
    bool useTray = true;                // false, or no tray on the desktop: minimizing keeps a taskbar entry
    // Asks for a sound file (default: the file dialog); empty when cancelled.
    std::function<QString(const QString &startFolder)> chooseFile;
    // Opens a web address (default: the desktop's handler).
    std::function<void(const QUrl &)> openUrl;
};

class TFormOvenchimeTimer : public QWidget
{
    Q_OBJECT
public:
    explicit TFormOvenchimeTimer(const TimerEnvironment &environment, QWidget *parent = nullptr);
    ~TFormOvenchimeTimer() override;

    // State, for the tray, the info dialog and tests.
    int secondsLeft() const { return m_countdown->secondsLeft(); }
    bool alarmRinging() const { return m_countdown->alarmRinging(); }
    int blinkPhase() const { return m_countdown->blinkPhase(); }
    bool mp3Opened() const { return m_mp3Opened; }
    bool mp3Playing() const { return m_mp3Playing; }
    bool selectingTargetTime() const { return m_selectingTargetTime; }
    bool settingsChanged() const { return m_settingsChanged; }
    bool showInfoAtStart() const { return m_showInfoAtStart; }
    bool countdownRunning() const;
    bool stayingOnTop() const;
    bool playMP3Checked() const;
    QString settingsPath() const;
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *popupMenu() const { return m_popup; }
    TShowInfoDialog *infoDialog() const { return m_info; }
    TimerSoundPlayer *player() const { return m_player; }

    // The operations behind the buttons, menus and keys.
    void tmrCountdownTimer();
    void showTimeLeft();
    void btnPlusOneNormalClick();
    void btnPlusFiveNormalClick();
    void btnMinusOneNormalClick();
    void btnMinusFiveNormalClick();
    void mnuSetClick(int minutes);
    void btnPlayNormalClick() { playMediaPlayer(); }
    void btnPauseNormalClick();
    void btnStopNormalClick() { stopMediaPlayer(); }
    void playMediaPlayer();
    void stopMediaPlayer();
    void mnuPlayMP3OrNotClick();
    void btnOpenMP3NormalClick();
    void openMP3File(const QString &path);
    void dropFiles(const QStringList &paths);
    void cbtSelectTimeclick();
    void btnSetTimeClick();
    void cbtTimeSelectionOkayClick();
    void mnuMinimizeClick();
    void minimizeTimer();
    void mnuRestoreClick();
    void mnuExitClick();
    void mnuInfoClick();
    void mnuVisitQuirewellClick();
    // Writes the settings file when something changed; false when writing failed.
    bool saveMP3();

Q_SIGNALS:
    // The window closed and wrote its settings: the program may end.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void applyStartParameters();
    void loadSettingsAtStart();
    void loadMP3(const QByteArray &bytes);
    void tmrFirstStart();
    void tmrStartAfter300ms();
    void pauseCountdown();
    void resumeCountdown();
    void showNormalColours();
    void showAlarmColours();
    void setFieldColours(const QColor &background, const QColor &text);
    void setStayOnTop(bool onTop);
    void bringToFront();
    void parkFocus();
    void hideHoverPictures();
    void buttonHovered(PictureButton *button);
    // fileName: the whole name of the file shown, for the hint.
    void showSecondLine(const QString &text, bool error, const QString &fileName = QString());
    void playerError(const QString &message);
    void playerFinished();
    void timeFieldEntered(QLineEdit *field);
    void timeFieldLeft(QLineEdit *field);
    bool isMinimizedOrHidden() const;
    void snapToScreen(QPoint &pos) const;

    TimerEnvironment m_env;
    TimerClock *m_clock = nullptr;
    TimerSoundPlayer *m_player = nullptr;
    Reporter *m_reporter = nullptr;
    FileSystem *m_fs = nullptr;
    std::unique_ptr<Reporter> m_ownReporter;
    QString m_programFolder;

    // Timer state.
    std::unique_ptr<Countdown> m_countdown;
    bool m_mp3Opened = false;
    bool m_mp3Playing = false;
    bool m_selectingTargetTime = false;
    bool m_hoverShown = false;
    bool m_settingsChanged = false;
    bool m_showInfoAtStart = false;
    bool m_secondLineError = false;
    bool m_firstLineShownBefore = false; // the text lines before a target-time selection hid them
    bool m_secondLineShownBefore = true;
    bool m_onTop = false;
    QString m_initialTargetText;
    QString m_fieldValueOnEnter;

    // Controls.
    QLabel *m_imgForm = nullptr;
    QLabel *m_imgBackgroundBlink = nullptr;
    QList<PictureButton *> m_buttons;
    PictureButton *m_btnPlay = nullptr;
    PictureButton *m_btnPause = nullptr;
    PictureButton *m_btnStop = nullptr;
    PictureButton *m_btnSetTime = nullptr;
    PictureButton *m_btnMinimize = nullptr;
    PictureButton *m_btnOpenMP3 = nullptr;
    QPushButton *m_cbtTerminVerschieben = nullptr;
    QLineEdit *m_edtTimeMinutes = nullptr;
    QLineEdit *m_edtTimeColon = nullptr;
    QLineEdit *m_edtTimeSeconds = nullptr;
    QLineEdit *m_edtFirstTextLine = nullptr;
    QLineEdit *m_edtSecondTextLine = nullptr;
    QComboBox *m_cmbEndTimeComboBox = nullptr;
    QPushButton *m_cbtTimeSelectionOkay = nullptr;
    QLabel *m_edtHinweiseLabel = nullptr;
    QWidget *m_mplMediaPlayer = nullptr;
    QTimer *m_tmrCountdown = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_mnuPlayMP3 = nullptr;
    QAction *m_mnuMinimize = nullptr;
    QAction *m_mnuRestore = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<TShowInfoDialog> m_info;

    // Moving the window with the mouse.
    WindowDragger m_dragger{this};
};
