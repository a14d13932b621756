#include "organizer/pages/FreeformPanel.h"

#include "organizer/pages/ClickableImage.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kButtonWidth = 101;
constexpr int kButtonHeight = 47;

struct ButtonText
{
    const char *name;
    const char *disabledName;
    const char *hint;
    const char *disabledHint;
    const char *caption;
};

const std::array<ButtonText, 4> kButtons{{
    {"imgFreeformInsertField", "imgFreeformInsertFieldDeactivated",
     "Insert new field at next free position (INSERT key)",
     "The maximum amount of fields is already in use on this page", "Insert"},
    {"imgFreeformSplitField", "imgFreeformSplitFieldDeactivated",
     "The activated field will be split into two fields",
     "Please select a field in the area below to use this button", "Split"},
    {"imgFreeformDeleteField", "imgFreeformDeleteFieldDeactivated", "Delete selected field",
     "Please select a field in the area below to use this button", "Delete"},
    {"imgFreeformToggleDescription", "imgFreeformToggleDescriptionDeactivated",
     "Toggle Description Line of actual field on/off",
     "Please select a field in the area below to use this button", "Description"},
}};

// A button picture: a small drawing of what the button does above its caption.
QPixmap buttonPicture(int which, bool enabled)
{
    QPixmap pixmap(kButtonWidth, kButtonHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = enabled ? QColor(0x20, 0x3A, 0x70) : QColor(0xA0, 0xA0, 0xA0);
    const QColor face = enabled ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEE, 0xEE, 0xEA);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, kButtonWidth - 1, kButtonHeight - 1), 6, 6);
    p.fillPath(outline, face);
    p.setPen(QPen(enabled ? QColor(0x7A, 0x96, 0xC8) : QColor(0xC0, 0xC0, 0xC0), 1));
    p.drawPath(outline);

    // The symbol: a page field drawn as a small frame.
    const QRectF frame(kButtonWidth / 2.0 - 16, 5, 32, 22);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    switch (which) {
    case FreeformPanel::Insert:
        p.drawRect(frame);
        p.drawLine(QPointF(frame.center().x(), frame.top() + 5),
                   QPointF(frame.center().x(), frame.bottom() - 5));
        p.drawLine(QPointF(frame.center().x() - 6, frame.center().y()),
                   QPointF(frame.center().x() + 6, frame.center().y()));
        break;
    case FreeformPanel::Split:
        p.drawRect(frame);
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
        break;
    case FreeformPanel::Delete:
        p.drawRect(frame);
        p.setPen(QPen(enabled ? QColor(0xC0, 0x20, 0x20) : ink, 2));
        p.drawLine(frame.topLeft() + QPointF(9, 4), frame.bottomRight() - QPointF(9, 4));
        p.drawLine(QPointF(frame.right() - 9, frame.top() + 4),
                   QPointF(frame.left() + 9, frame.bottom() - 4));
        break;
    case FreeformPanel::ToggleDescription:
        p.drawRect(QRectF(frame.left(), frame.top() + 7, frame.width(), frame.height() - 7));
        p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 5), ink);
        break;
    }
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, 29, kButtonWidth, 16), Qt::AlignCenter,
               QString::fromLatin1(kButtons.at(size_t(which)).caption));
    return pixmap;
}

} // namespace

FreeformPanel::FreeformPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"pnlFreeform"_s);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The stored colour 14215660 (blue-green-red).
    palette.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    hide();

    for (int i = 0; i < 4; ++i) {
        const ButtonText &text = kButtons.at(size_t(i));
        auto *image =
            new ClickableImage(QString::fromLatin1(text.name), QString::fromLatin1(text.hint), this);
        image->setPixmap(buttonPicture(i, true));
        auto *twin = new ClickableImage(QString::fromLatin1(text.disabledName),
                                        QString::fromLatin1(text.disabledHint), this);
        twin->setPixmap(buttonPicture(i, false));
        twin->setCursor(Qt::ArrowCursor);
        m_images.at(size_t(i)) = image;
        m_disabled.at(size_t(i)) = twin;
    }
    m_images.at(Insert)->onClick = [this] { Q_EMIT insertClicked(); };
    m_images.at(Split)->onClick = [this] { Q_EMIT splitClicked(); };
    m_images.at(Delete)->onClick = [this] { Q_EMIT deleteClicked(); };
    m_images.at(ToggleDescription)->onClick = [this] { Q_EMIT toggleDescriptionClicked(); };

    m_label = new QLabel(
        u"You have activated the Freeform Mode. You can change the arrangement of the fields with the mouse."_s,
        this);
    m_label->setObjectName(u"sttFreeformLabel"_s);
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setPointSize(8);
    m_label->setFont(font);
    setToolTip(m_label->text());

    m_ok = new QPushButton(u"Ok"_s, this);
    m_ok->setObjectName(u"xpbFreeformOkay"_s);
    m_ok->setFocusPolicy(Qt::NoFocus);
    connect(m_ok, &QPushButton::clicked, this, &FreeformPanel::okClicked);
    m_cancel = new QPushButton(u"Cancel"_s, this);
    m_cancel->setObjectName(u"xpbFreeformCancel"_s);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    connect(m_cancel, &QPushButton::clicked, this, &FreeformPanel::cancelClicked);
    for (int i = 0; i < 4; ++i)
        setButtonEnabled(Button(i), false);
}

void FreeformPanel::setButtonEnabled(Button button, bool enabled)
{
    m_images.at(size_t(button))->setVisible(enabled);
    m_disabled.at(size_t(button))->setVisible(!enabled);
}

bool FreeformPanel::buttonEnabled(Button button) const
{
    return !m_images.at(size_t(button))->isHidden();
}

ClickableImage *FreeformPanel::image(Button button, bool enabled) const
{
    return enabled ? m_images.at(size_t(button)) : m_disabled.at(size_t(button));
}

void FreeformPanel::placeOver(const QRect &rect)
{
    setGeometry(rect);
    const int lefts[] = {12, 134, 256, 378};
    for (int i = 0; i < 4; ++i) {
        m_images.at(size_t(i))->setGeometry(lefts[i], 20, kButtonWidth, kButtonHeight);
        m_disabled.at(size_t(i))->setGeometry(lefts[i], 20, kButtonWidth, kButtonHeight);
    }
    m_ok->setGeometry(rect.width() - 92, 7, 80, 24);
    m_cancel->setGeometry(rect.width() - 92, 37, 80, 24);
    m_label->setGeometry(12, 1, rect.width(), 20);
    setToolTip(m_label->text());
}
