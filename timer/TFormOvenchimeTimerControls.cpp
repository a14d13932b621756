// The controls and the menu of the timer window, laid out on the face.
#include "timer/TFormOvenchimeTimer.h"

#include "timer/TimerPictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;
using TimerPictures::Button;

namespace {

QLineEdit *makeField(QWidget *parent, const QString &name, const QRect &place, int pixelSize, bool bold,
                     bool condensed = false)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFrame(false);
    field->setTextMargins(0, 0, 0, 0);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAutoFillBackground(true);
    QFont f(condensed ? u"DejaVu Sans Condensed"_s : u"DejaVu Sans"_s);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (condensed)
        f.setStretch(QFont::SemiCondensed);
    field->setFont(f);
    return field;
}

QString styledButton(int pixelSize)
{
    return uR"(QPushButton { color: white; font: bold %1px "DejaVu Sans"; border: 1px solid #78261c;
        border-radius: 6px; padding: 0px;
        background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e0654f, stop:1 #ad3424); }
      QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ef7a63, stop:1 #c0402e); }
      QPushButton:pressed { background: #8f2a1d; })"_s.arg(pixelSize);
}

} // namespace

// ---------------------------------------------------------------- building

void TFormOvenchimeTimer::buildControls()
{
    m_imgForm = new QLabel(this);
    m_imgForm->setObjectName(u"imgForm"_s);
    m_imgForm->setPixmap(TimerPictures::face());
    m_imgForm->setGeometry(0, 0, width(), height());
    m_imgForm->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_imgBackgroundBlink = new QLabel(this);
    m_imgBackgroundBlink->setObjectName(u"imgBackgroundBlink"_s);
    m_imgBackgroundBlink->setPixmap(TimerPictures::blinkPicture());
    m_imgBackgroundBlink->setGeometry(24, 36, 122, 70);
    m_imgBackgroundBlink->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imgBackgroundBlink->hide();

    struct ButtonDef
    {
        Button kind;
        const char *name;
        const char *hint;
    };
    const ButtonDef defs[] = {
        {Button::MinusOne, "btnMinusOne", "Reduce countdown time one minute"},
        {Button::MinusFive, "btnMinusFive", "Reduce countdown time five minutes"},
        {Button::PlusOne, "btnPlusOne", "Add one minute to countdown time"},
        {Button::PlusFive, "btnPlusFive", "Add five minutes to countdown time"},
        {Button::Play, "btnPlay", nullptr},
        {Button::Stop, "btnStop", nullptr},
        {Button::Pause, "btnPause", nullptr},
        {Button::OpenMP3, "btnOpenMP3", "Choose a MP3 track"},
        {Button::Minimize, "btnMinimize", "Minimize"},
        {Button::Exit, "btnExit", "Exit"},
        {Button::SetTime, "btnSetTime", "Select Target Time"},
        {Button::Help, "btnHelp", "Info"},
    };
    for (const ButtonDef &def : defs) {
        auto *button = new PictureButton(QString::fromLatin1(def.name), QString(), this);
        button->setGeometry(TimerPictures::buttonRect(def.kind));
        button->setPictures(TimerPictures::buttonPicture(def.kind, TimerPictures::State::Normal).toImage(),
                            TimerPictures::buttonPicture(def.kind, TimerPictures::State::Hover).toImage(),
                            TimerPictures::buttonPicture(def.kind, TimerPictures::State::Active).toImage());
        button->setShape(TimerPictures::buttonShape(def.kind));
        // The window shows the hover pictures itself: several buttons share the rules.
        button->setHoverFollowsMouse(false);
        if (def.hint)
            button->setToolTip(QString::fromLatin1(def.hint));
        m_buttons.append(button);
        connect(button, &PictureButton::hovered, this, [this, button] { buttonHovered(button); });
        connect(button, &PictureButton::pressed, this, [button] {
            if (button->hoverShown())
                button->setActiveShown(true);
        });
        switch (def.kind) {
        case Button::MinusOne:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnMinusOneNormalClick);
            break;
        case Button::MinusFive:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnMinusFiveNormalClick);
            break;
        case Button::PlusOne:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnPlusOneNormalClick);
            break;
        case Button::PlusFive:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnPlusFiveNormalClick);
            break;
        case Button::Play:
            m_btnPlay = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnPlayNormalClick);
            break;
        case Button::Stop:
            m_btnStop = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnStopNormalClick);
            break;
        case Button::Pause:
            m_btnPause = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnPauseNormalClick);
            break;
        case Button::OpenMP3:
            m_btnOpenMP3 = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnOpenMP3NormalClick);
            break;
        case Button::Minimize:
            m_btnMinimize = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::mnuMinimizeClick);
            break;
        case Button::Exit:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::mnuExitClick);
            break;
        case Button::SetTime:
            m_btnSetTime = button;
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::btnSetTimeClick);
            break;
        case Button::Help:
            connect(button, &PictureButton::clicked, this, &TFormOvenchimeTimer::mnuInfoClick);
            break;
        }
        // A button whose press carried no lasting mode lets go of its active picture.
        if (def.kind != Button::Play && def.kind != Button::Pause && def.kind != Button::SetTime)
            connect(button, &PictureButton::clicked, button, [button] { button->setActiveShown(false); });
    }

    m_edtTimeMinutes = makeField(this, u"edtTimeMinutes"_s, {47, 47, 34, 21}, 18, true, true);
    m_edtTimeMinutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edtTimeMinutes->setToolTip(u"Minutes"_s);
    m_edtTimeMinutes->setMaxLength(3);
    m_edtTimeMinutes->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this));
    m_edtTimeColon = makeField(this, u"edtTimeColon"_s, {82, 47, 7, 21}, 18, true, true);
    m_edtTimeColon->setText(u":"_s);
    m_edtTimeColon->setReadOnly(true);
    m_edtTimeColon->setAlignment(Qt::AlignCenter);
    m_edtTimeColon->setFocusPolicy(Qt::NoFocus);
    m_edtTimeColon->setCursor(Qt::PointingHandCursor);
    m_edtTimeSeconds = makeField(this, u"edtTimeSeconds"_s, {91, 47, 24, 21}, 18, true, true);
    m_edtTimeSeconds->setToolTip(u"Seconds"_s);
    m_edtTimeSeconds->setMaxLength(2);
    m_edtTimeSeconds->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this));
    for (QLineEdit *field : {m_edtTimeMinutes, m_edtTimeSeconds}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, &TFormOvenchimeTimer::parkFocus);
    }
    m_edtTimeColon->installEventFilter(this);

    m_edtFirstTextLine = makeField(this, u"edtFirstTextLine"_s, {35, 72, 100, 10}, 9, true);
    m_edtFirstTextLine->setReadOnly(true);
    m_edtFirstTextLine->setAlignment(Qt::AlignCenter);
    m_edtFirstTextLine->setFocusPolicy(Qt::NoFocus);
    m_edtFirstTextLine->setText(TimerRules::kDefaultFirstLine);
    m_edtFirstTextLine->hide();
    m_edtSecondTextLine = makeField(this, u"edtSecondTextLine"_s, {35, 77, 100, 11}, 9, false);
    m_edtSecondTextLine->setReadOnly(true);
    m_edtSecondTextLine->setAlignment(Qt::AlignCenter);
    m_edtSecondTextLine->setFocusPolicy(Qt::NoFocus);
    m_edtSecondTextLine->setCursor(Qt::PointingHandCursor);
    m_edtSecondTextLine->setToolTip(u"This file will be played at the end of the \"Countdown\""_s);
    m_edtSecondTextLine->installEventFilter(this);

    m_cbtTerminVerschieben = new QPushButton(u"Remind me later!"_s, this);
    m_cbtTerminVerschieben->setObjectName(u"cbtTerminVerschieben"_s);
    m_cbtTerminVerschieben->setGeometry(28, 48, 115, 24);
    m_cbtTerminVerschieben->setToolTip(u"Click here to remind later"_s);
    m_cbtTerminVerschieben->setStyleSheet(styledButton(11));
    m_cbtTerminVerschieben->setFocusPolicy(Qt::NoFocus);
    m_cbtTerminVerschieben->hide();
    connect(m_cbtTerminVerschieben, &QPushButton::clicked, this, &TFormOvenchimeTimer::cbtSelectTimeclick);

    m_edtHinweiseLabel = new QLabel(this);
    m_edtHinweiseLabel->setObjectName(u"edtHinweiseLabel"_s);
    m_edtHinweiseLabel->setGeometry(48, 34, 75, 13);
    m_edtHinweiseLabel->setAlignment(Qt::AlignCenter);
    QFont hintFont(u"DejaVu Sans"_s);
    hintFont.setPixelSize(10);
    m_edtHinweiseLabel->setFont(hintFont);
    m_edtHinweiseLabel->hide();

    m_cmbEndTimeComboBox = new QComboBox(this);
    m_cmbEndTimeComboBox->setObjectName(u"cmbEndTimeComboBox"_s);
    m_cmbEndTimeComboBox->setGeometry(48, 48, 75, 20);
    m_cmbEndTimeComboBox->setEditable(true);
    m_cmbEndTimeComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_cmbEndTimeComboBox->setMaxVisibleItems(14);
    QFont comboFont(u"DejaVu Sans"_s);
    comboFont.setPixelSize(12);
    comboFont.setBold(true);
    m_cmbEndTimeComboBox->setFont(comboFont);
    // Letters are swallowed; anything else may be typed and is made a time on accepting.
    m_cmbEndTimeComboBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[^A-Za-z]*"_s), m_cmbEndTimeComboBox));
    m_cmbEndTimeComboBox->installEventFilter(this);
    m_cmbEndTimeComboBox->lineEdit()->installEventFilter(this);
    connect(m_cmbEndTimeComboBox->lineEdit(), &QLineEdit::returnPressed, this,
            &TFormOvenchimeTimer::cbtTimeSelectionOkayClick);
    m_cmbEndTimeComboBox->hide();

    m_cbtTimeSelectionOkay = new QPushButton(u"OK"_s, this);
    m_cbtTimeSelectionOkay->setObjectName(u"cbtTimeSelectionOkay"_s);
    m_cbtTimeSelectionOkay->setGeometry(70, 74, 32, 16);
    m_cbtTimeSelectionOkay->setToolTip(u"Choose a time to which the timer should countdown"_s);
    m_cbtTimeSelectionOkay->setStyleSheet(styledButton(10));
    m_cbtTimeSelectionOkay->setFocusPolicy(Qt::NoFocus);
    m_cbtTimeSelectionOkay->hide();
    connect(m_cbtTimeSelectionOkay, &QPushButton::clicked, this,
            &TFormOvenchimeTimer::cbtTimeSelectionOkayClick);

    // The focus parks here, outside the oval, so that no field keeps it by accident.
    m_mplMediaPlayer = new QWidget(this);
    m_mplMediaPlayer->setObjectName(u"mplMediaPlayer"_s);
    m_mplMediaPlayer->setGeometry(0, 0, 2, 2);
    m_mplMediaPlayer->setFocusPolicy(Qt::StrongFocus);

    showNormalColours();
    showSecondLine(u"Select MP3"_s, false);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TFormOvenchimeTimer::mnuInfoClick);
    auto *minimize = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(minimize, &QShortcut::activated, this, &TFormOvenchimeTimer::minimizeTimer);
}

void TFormOvenchimeTimer::buildMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(u"pmnPopupSymbol"_s);
    QMenu *set = m_popup->addMenu(u"&Set time"_s);
    const std::pair<const char16_t *, int> presets[] = {
        {u"&5", 5}, {u"&8", 8}, {u"1&2", 12}, {u"&15", 15}, {u"2&0", 20}, {u"&30", 30}, {u"&60", 60}};
    for (const auto &[caption, minutes] : presets) {
        QAction *item = set->addAction(QString::fromUtf16(caption));
        const int m = minutes;
        connect(item, &QAction::triggered, this, [this, m] { mnuSetClick(m); });
    }
    set->addSeparator();
    connect(set->addAction(u"&Set target time directly"_s), &QAction::triggered, this,
            &TFormOvenchimeTimer::cbtSelectTimeclick);
    m_mnuPlayMP3 = m_popup->addAction(u"Play MP3"_s);
    m_mnuPlayMP3->setCheckable(true);
    m_mnuPlayMP3->setChecked(true);
    connect(m_mnuPlayMP3, &QAction::triggered, this, [this](bool checked) {
        // The handler decides the new state from the old one.
        m_mnuPlayMP3->setChecked(!checked);
        mnuPlayMP3OrNotClick();
    });
    m_popup->addSeparator();
    connect(m_popup->addAction(u"&Info"_s), &QAction::triggered, this, &TFormOvenchimeTimer::mnuInfoClick);
    connect(m_popup->addAction(u"Visit &Quirewell"_s), &QAction::triggered, this,
            &TFormOvenchimeTimer::mnuVisitQuirewellClick);
    m_popup->addSeparator();
    m_mnuMinimize = m_popup->addAction(u"&Minimize"_s);
    connect(m_mnuMinimize, &QAction::triggered, this, &TFormOvenchimeTimer::mnuMinimizeClick);
    m_mnuRestore = m_popup->addAction(u"&Restore"_s);
    connect(m_mnuRestore, &QAction::triggered, this, &TFormOvenchimeTimer::mnuRestoreClick);
    connect(m_popup->addAction(u"E&xit"_s), &QAction::triggered, this, &TFormOvenchimeTimer::mnuExitClick);
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        const bool away = isMinimizedOrHidden();
        m_mnuRestore->setVisible(away);
        m_mnuMinimize->setVisible(!away);
    });
}
