#include "plugin-common/TShowInfoDialog.h"

#include "plugin-common/InfoPictures.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// The organizer's pages; the plug-ins' own pages come with their texts.
const auto kOrganizerPageEnglish = u"https://quirewell.example/"_s;
const auto kOrganizerPageGerman = u"https://quirewell.example/de/"_s;

const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);
const QColor kNoticeGrey(128, 128, 128);
const QColor kBackground(224, 224, 228);

QString caption(const QString &text)
{
    // Captions are written with "&&" for a shown "&"; plain labels show "&" as is.
    QString shown = text;
    shown.replace(u"&&"_s, u"&"_s);
    return shown;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

struct CommonText
{
    const char *name;
    int left;
    int top;
    const char16_t *english;
    const char16_t *german;
};

// The lines about the organizer below the plug-in's first line.
const CommonText kOrganizerLines[] = {
    {"llbQWInfo2", 21, 352, u"Quirewell Organizers. Please visit", u"Quirewell Organizers. Besuchen Sie"},
    {"llbQWInfo3", 152, 364, u"and test it for free!", u"und testen Sie kostenlos das"},
    {"llbQWInfo4", 21, 376, u"Quirewell is a helpful, fast-access systems tray",
     u"geniale und preisgekrönte Tool zum Verwalten von"},
    {"llbQWInfo5", 21, 388, u"tool for making and storing quick notes.", u"Notizen, Terminen und Adressen."},
};

// The maker's notice, grey, in the band between the link row and the organizer card.
const CommonText kNoticeLines[] = {
    {"llbNotice1", 262, 266, u"Made with care by the Quirewell team.",
     u"Mit Sorgfalt gemacht vom Quirewell-Team."},
    {"llbNotice2", 262, 278, u"Free to use and to share.", u"Frei zu nutzen und weiterzugeben."},
};

} // namespace

QUrl TShowInfoDialog::organizerPage(const QString &language)
{
    return QUrl(language == QLatin1String("Deutsch") ? kOrganizerPageGerman : kOrganizerPageEnglish);
}

QString TShowInfoDialog::organizerLinkText(const QString &language)
{
    const QUrl url = organizerPage(language);
    QString text = url.host() + url.path();
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

TShowInfoDialog *TShowInfoDialog::Show(const TInfoTexts &texts, const QString &language, QWidget *parent)
{
    auto *dialog = new TShowInfoDialog(texts, language, parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

TShowInfoDialog::TShowInfoDialog(const TInfoTexts &texts, const QString &language, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_language(language)
{
    setObjectName(u"TShowInfoDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setMouseTracking(true);

    // Hints: white, shown for long enough to read the addresses.
    QPalette tipPalette = QToolTip::palette();
    tipPalette.setColor(QPalette::ToolTipBase, Qt::white);
    tipPalette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tipPalette);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    const bool german = isGerman();
    setWindowTitle(texts.title);
    if (!texts.icon.isNull())
        setWindowIcon(texts.icon);

    auto *background = new QLabel(this);
    background->setObjectName(u"imgInfo"_s);
    background->setPixmap(InfoPictures::background());
    background->setGeometry(0, 0, 483, 456);
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(483, 456);

    if (!texts.illustration.isNull()) {
        auto *illustration = new QLabel(this);
        illustration->setObjectName(u"imgIllustration"_s);
        illustration->setPixmap(texts.illustration);
        illustration->setGeometry(
            QRect(texts.illustrationPos, texts.illustration.deviceIndependentSize().toSize()));
        illustration->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    for (const TInfoHint &hint : texts.hints)
        addLabel(hint.name, hint.left, hint.top, german ? hint.german : hint.english, 12);

    addLabel(u"llbInfo4"_s, 12, 225, german ? u"Mehr Informationen hier:"_s : u"More information here:"_s,
             12);
    m_pluginPage = german ? texts.pluginPageGerman : texts.pluginPageEnglish;
    QString pluginLinkText = german ? texts.pluginLinkTextGerman : texts.pluginLinkTextEnglish;
    if (pluginLinkText.isEmpty())
        pluginLinkText = m_pluginPage.toString();
    m_pluginLink = addLink(texts.pluginLinkName, 178, 225, pluginLinkText, m_pluginPage, 12);

    addLabel(u"llbQWInfo1"_s, 21, 340, german ? texts.organizerInfo1German : texts.organizerInfo1English, 10);
    for (const CommonText &line : kOrganizerLines)
        addLabel(QString::fromLatin1(line.name), line.left, line.top,
                 QString::fromUtf16(german ? line.german : line.english), 10);
    m_organizerPage = organizerPage(language);
    m_organizerLink = addLink(u"llbQWLink"_s, 21, 364, organizerLinkText(language), m_organizerPage, 10);
    fitOrganizerLink(kOrganizerLines[1].left);
    for (const CommonText &line : kNoticeLines) {
        QLabel *notice = addLabel(QString::fromLatin1(line.name), line.left, line.top,
                                  QString::fromUtf16(german ? line.german : line.english), 10);
        setTextColour(notice, kNoticeGrey);
    }

    const QString iconHint =
        german ? m_organizerPage.toString() + u" besuchen"_s : u"Visit "_s + m_organizerPage.toString();
    m_organizerLink->setToolTip(iconHint);
    m_iconNormal =
        addPicture(u"btnQWIconNormal"_s, InfoPictures::organizerIcon(InfoPictures::IconState::Normal));
    m_iconHover =
        addPicture(u"btnQWIconHover"_s, InfoPictures::organizerIcon(InfoPictures::IconState::Hover));
    m_iconActive =
        addPicture(u"btnQWIconActive"_s, InfoPictures::organizerIcon(InfoPictures::IconState::Active));
    for (QLabel *icon : {m_iconNormal, m_iconHover, m_iconActive})
        icon->setToolTip(iconHint);
    m_iconHover->hide();
    m_iconActive->hide();

    // Centre on the screen of the owner (or the primary one).
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.left() + qRound(area.width() / 2.0 - width() / 2.0),
             area.top() + qRound(area.height() / 2.0 - height() / 2.0));
    }
}

void TShowInfoDialog::fitOrganizerLink(int nextTextLeft)
{
    // The sentence goes on after the address on the same line: show the whole
    // address where it fits before the rest, so the line reads without a hole.
    QString full = m_organizerPage.toString();
    if (full.endsWith(u'/'))
        full.chop(1);
    const QFontMetrics metrics(m_organizerLink->font());
    const int room = nextTextLeft - m_organizerLink->x() - metrics.horizontalAdvance(u' ');
    if (metrics.horizontalAdvance(full) <= room) {
        m_organizerLink->setText(full);
        m_organizerLink->adjustSize();
    }
}

QLabel *TShowInfoDialog::addLabel(const QString &name, int left, int top, const QString &text, int pixelSize)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption(text));
    QFont f(u"Verdana"_s);
    f.setPixelSize(pixelSize);
    label->setFont(f);
    setTextColour(label, Qt::black);
    label->adjustSize();
    label->move(left, top);
    // Presses fall through to the dialog, which drags itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel *TShowInfoDialog::addLink(const QString &name, int left, int top, const QString &text, const QUrl &url,
                                 int pixelSize)
{
    QLabel *link = addLabel(name, left, top, text, pixelSize);
    link->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->adjustSize();
    setTextColour(link, kLinkBlue);
    link->setCursor(Qt::PointingHandCursor);
    link->setMouseTracking(true);
    link->setToolTip(url.toString());
    link->installEventFilter(this);
    return link;
}

QLabel *TShowInfoDialog::addPicture(const QString &name, const QPixmap &picture)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(390, 310, 77, 90);
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void TShowInfoDialog::resetHover()
{
    m_iconHover->hide();
    m_iconActive->hide();
    setTextColour(m_pluginLink, kLinkBlue);
    setTextColour(m_organizerLink, kLinkBlue);
}

void TShowInfoDialog::openUrl(const QUrl &url)
{
    if (m_opener)
        m_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void TShowInfoDialog::beginDrag(const QPoint &globalPos)
{
    // The window manager moves the window where it can; otherwise we follow the mouse.
    if (QWindow *window = windowHandle(); window && window->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = globalPos - frameGeometry().topLeft();
}

void TShowInfoDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TShowInfoDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        beginDrag(event->globalPosition().toPoint());
    event->accept();
}

void TShowInfoDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    resetHover();
}

void TShowInfoDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

void TShowInfoDialog::leaveEvent(QEvent *event)
{
    resetHover();
    QDialog::leaveEvent(event);
}

bool TShowInfoDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QLabel *>(watched);
    if (!widget)
        return QDialog::eventFilter(watched, event);
    const bool isIcon = widget == m_iconNormal || widget == m_iconHover || widget == m_iconActive;

    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), 25000);
        return true;
    }
    case QEvent::MouseMove:
        if (widget == m_pluginLink) {
            setTextColour(m_pluginLink, kLinkRed);
        } else if (widget == m_organizerLink || widget == m_iconNormal) {
            m_iconHover->show();
            setTextColour(m_organizerLink, kLinkRed);
        }
        return true; // never reaches the dialog, which would take it for the background
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && widget == m_iconHover)
            m_iconActive->show();
        return true; // links and pictures keep their click; they never start a drag
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint()))
            return true;
        if (widget == m_pluginLink)
            openUrl(m_pluginPage);
        else if (widget == m_organizerLink || isIcon)
            openUrl(m_organizerPage);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}
