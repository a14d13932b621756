#include "organizer/fields/SmallToolBar.h"

#include "organizer/fields/FieldCommands.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/TDSColorButton.h"

#include <QAction>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

enum Picture {
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    PasteText,
    Normalize,
    CopyFormat,
    CopyFormatArmed,
    Bold,
    Italic,
    Underline,
    Strike,
    Date,
    Image,
    Link,
    Left,
    Center,
    Bullets,
    Indent,
    UnIndent,
    Bigger,
    Smaller,
    Sort,
    SelectAll
};
static_assert(SelectAll + 1 == smallToolBarPictureCount);

void lines(QPainter &p, bool centred, int left = 4)
{
    for (int i = 0; i < 4; ++i) {
        const int w = (i % 2) ? 8 : 12;
        const int x = centred ? 10 - w / 2 : left;
        p.drawLine(x, 5 + i * 3, x + w, 5 + i * 3);
    }
}

void glyph(QPainter &p, const QString &text, bool bold, bool italic, bool underline = false,
           bool strike = false)
{
    QFont f(u"Sans Serif"_s);
    f.setPixelSize(15);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    p.setFont(f);
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, text);
}

void arrow(QPainter &p, bool back)
{
    QPainterPath path;
    if (back) {
        path.moveTo(15, 15);
        path.cubicTo(17, 6, 9, 3, 5, 8);
    } else {
        path.moveTo(5, 15);
        path.cubicTo(3, 6, 11, 3, 15, 8);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF tip = back ? QPointF(5, 8) : QPointF(15, 8);
    const double dx = back ? 1 : -1;
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF{tip + QPointF(0, -4), tip + QPointF(0, 3), tip + QPointF(dx * 5, 0)});
}

} // namespace

void drawSmallToolBarPicture(QPainter &p, int picture)
{
    const auto which = Picture(picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 52, 78);
    const QColor accent(36, 110, 200);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (which) {
    case Undo:
    case Redo:
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        arrow(p, which == Undo);
        break;
    case Cut:
        p.drawEllipse(QRectF(3, 12, 5, 5));
        p.drawEllipse(QRectF(12, 12, 5, 5));
        p.drawLine(QPointF(7, 12), QPointF(14, 2));
        p.drawLine(QPointF(13, 12), QPointF(6, 2));
        break;
    case Copy:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 2, 9, 11));
        p.drawRect(QRectF(8, 7, 9, 11));
        break;
    case Paste:
    case PasteText:
        p.setBrush(QColor(222, 190, 130));
        p.drawRoundedRect(QRectF(3, 3, 14, 15), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 1.5, 6, 3));
        if (which == PasteText) {
            p.setPen(QPen(ink, 1.8));
            p.drawLine(7, 8, 13, 8);
            p.drawLine(10, 8, 10, 16);
        } else {
            p.drawRect(QRectF(6, 7, 8, 9));
        }
        break;
    case Normalize:
        glyph(p, u"A"_s, false, false);
        p.setPen(QPen(QColor(200, 40, 40), 1.6));
        p.drawLine(13, 13, 18, 18);
        p.drawLine(18, 13, 13, 18);
        break;
    case CopyFormat:
    case CopyFormatArmed:
        if (which == CopyFormatArmed)
            p.fillRect(QRect(0, 0, 20, 20), QColor(255, 226, 120));
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(3, 2, 13, 6));
        p.drawLine(QPointF(16, 5), QPointF(18, 5));
        p.drawLine(QPointF(18, 5), QPointF(18, 10));
        p.drawLine(QPointF(18, 10), QPointF(10, 10));
        p.setBrush(ink);
        p.drawRect(QRectF(8.5, 10, 3, 8));
        break;
    case Bold:
        glyph(p, u"B"_s, true, false);
        break;
    case Italic:
        glyph(p, u"I"_s, false, true);
        break;
    case Underline:
        glyph(p, u"U"_s, false, false, true);
        break;
    case Strike:
        glyph(p, u"S"_s, false, false, false, true);
        break;
    case Date:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4, 15, 13));
        p.fillRect(QRectF(3, 4.5, 14, 3.5), QColor(200, 50, 50));
        p.drawLine(6, 2, 6, 5);
        p.drawLine(14, 2, 14, 5);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.fillRect(QRectF(5 + c * 4, 10 + r * 3.5, 2, 2), ink);
        break;
    case Image:
        p.setBrush(QColor(200, 228, 250));
        p.drawRect(QRectF(2.5, 3.5, 15, 13));
        p.setBrush(QColor(80, 150, 70));
        p.drawPolygon(
            QPolygonF{QPointF(3, 16), QPointF(8, 9), QPointF(11, 13), QPointF(13, 11), QPointF(17, 16)});
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QRectF(12, 5, 3.5, 3.5));
        break;
    case Link:
        p.drawRoundedRect(QRectF(2, 8, 9, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(9, 8, 9, 5), 2.5, 2.5);
        break;
    case Left:
        lines(p, false);
        break;
    case Center:
        lines(p, true);
        break;
    case Bullets:
        p.setBrush(ink);
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QRectF(3, 4 + i * 5, 2.5, 2.5));
            p.drawLine(8, 5 + i * 5, 17, 5 + i * 5);
        }
        break;
    case Indent:
    case UnIndent:
        for (int i = 0; i < 4; ++i)
            p.drawLine(9, 4 + i * 4, 18, 4 + i * 4);
        p.setPen(QPen(accent, 1.8));
        p.setBrush(accent);
        if (which == Indent)
            p.drawPolygon(QPolygonF{QPointF(2, 7), QPointF(2, 13), QPointF(6.5, 10)});
        else
            p.drawPolygon(QPolygonF{QPointF(6.5, 7), QPointF(6.5, 13), QPointF(2, 10)});
        break;
    case Bigger:
    case Smaller: {
        QFont f(u"Sans Serif"_s);
        f.setPixelSize(which == Bigger ? 15 : 11);
        p.setFont(f);
        p.drawText(QRect(0, 2, 13, 18), Qt::AlignCenter, u"A"_s);
        p.setPen(QPen(accent, 1.8));
        p.drawLine(13, 6, 19, 6);
        if (which == Bigger)
            p.drawLine(16, 3, 16, 9);
        break;
    }
    case Sort: {
        QFont f(u"Sans Serif"_s);
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(1, 0, 10, 10), Qt::AlignCenter, u"A"_s);
        p.drawText(QRect(1, 10, 10, 10), Qt::AlignCenter, u"Z"_s);
        p.setPen(QPen(accent, 1.8));
        p.drawLine(15, 3, 15, 16);
        p.setBrush(accent);
        p.drawPolygon(QPolygonF{QPointF(12, 13), QPointF(18, 13), QPointF(15, 18)});
        break;
    }
    case SelectAll:
        p.setPen(QPen(ink, 1.3, Qt::DashLine));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setPen(QPen(accent, 1.6));
        lines(p, false, 5);
        break;
    }
}

QList<QImage> smallToolBarPictures()
{
    QList<QImage> pictures;
    pictures.reserve(smallToolBarPictureCount);
    for (int which = 0; which < smallToolBarPictureCount; ++which) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawSmallToolBarPicture(painter, which);
        painter.end();
        pictures.append(std::move(image));
    }
    return pictures;
}

namespace {

struct PaletteColour
{
    QString caption;
    QColor colour;
};

const QList<PaletteColour> &paletteColours()
{
    static const QList<PaletteColour> colours{
        {u"&Red"_s, {255, 0, 0}},      {u"&Blue"_s, {0, 0, 255}},      {u"&Lime"_s, {0, 255, 0}},
        {u"&Yellow"_s, {255, 255, 0}}, {u"&Pink"_s, {255, 0, 255}},    {u"&Silver"_s, {192, 192, 192}},
        {u"Bla&ck"_s, {0, 0, 0}},      {u"&Dark Red"_s, {128, 0, 0}},  {u"Dark Bl&ue"_s, {0, 0, 128}},
        {u"&Green"_s, {0, 128, 0}},    {u"&Aqua"_s, {0, 255, 255}},    {u"&Purple"_s, {128, 0, 128}},
        {u"Gr&ay"_s, {128, 128, 128}}, {u"&White"_s, {255, 255, 255}},
    };
    return colours;
}

} // namespace

ColourStrip::ColourStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"cobFontColorButton"_s);
    setCursor(Qt::PointingHandCursor);
    m_palette = new QMenu(this);
    m_palette->setObjectName(u"cobFontColorPalette"_s);
    for (const PaletteColour &entry : paletteColours()) {
        QPixmap swatch(14, 14);
        swatch.fill(entry.colour);
        QPainter frame(&swatch);
        frame.setPen(QColor(96, 96, 96));
        frame.drawRect(0, 0, 13, 13);
        frame.end();
        QAction *a = m_palette->addAction(QIcon(swatch), entry.caption);
        const QColor colour = entry.colour;
        connect(a, &QAction::triggered, this, [this, colour] {
            setColour(colour);
            Q_EMIT colourChosen(colour);
        });
    }
    m_palette->addSeparator();
    QAction *other = m_palette->addAction(u"&Other…"_s);
    other->setObjectName(u"cobFontColorOther"_s);
    connect(other, &QAction::triggered, this, [this] {
        const QColor chosen =
            chooseOther ? chooseOther(m_colour) : QColorDialog::getColor(m_colour, window());
        if (!chosen.isValid())
            return;
        setColour(chosen);
        Q_EMIT colourChosen(chosen);
    });
}

void ColourStrip::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourStrip::openPalette()
{
    m_palette->popup(mapToGlobal(QPoint(0, height())));
}

void ColourStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourStrip::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button());
    openPalette();
}

SmallToolBar::SmallToolBar(FieldCommands &commands, QWidget *parent, QList<QImage> pictures)
    : QWidget(parent), m_commands(commands)
{
    if (pictures.size() != smallToolBarPictureCount)
        pictures = smallToolBarPictures();
    m_icons.reserve(smallToolBarPictureCount);
    for (QImage &image : pictures)
        m_icons.append(QIcon(QPixmap::fromImage(std::move(image))));
    setObjectName(u"tbrSmallToolBar"_s);
    setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(2);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(u"tbrSmallToolBarButtons"_s);
    m_bar->setIconSize(QSize(20, 20));
    m_bar->setStyleSheet(u"QToolBar { background: transparent; border: none; spacing: 1px; }"_s);
    layout->addWidget(m_bar);

    FieldCommands &c = commands;
    auto active = [&c] { return c.activeField(); };
    auto text = [&c] { return static_cast<QWidget *>(c.visibleActiveTextField()); };
    using S = FieldCommands::Style;
    add("tbnUndo", u"Undo changes [CTRL +Z]"_s, Undo, [&c, active] { c.undo(active()); });
    add("tbnRedo", u"Redo changes"_s, Redo, [&c, active] { c.redo(active()); });
    m_bar->addSeparator();
    add("tbnCut", u"Cut selection [CTRL + X]"_s, Cut, [&c, active] { c.cut(active()); });
    add("tbnCopy", u"Copy selection [CTRL + C]"_s, Copy, [&c, active] { c.copy(active()); });
    add("tbnPaste", u"Paste from clipboard [CTRL + V]"_s, Paste, [&c, active] { c.plainPaste(active()); });
    add("tbnPasteTextOnly", u"Paste as text only [CTRL + SHIFT + V]"_s, PasteText,
        [&c, active] { c.pasteTextOnly(active()); });
    m_bar->addSeparator();
    add("tbnNormalize", u"Restore standard font [CTRL + N]"_s, Normalize,
        [&c] { c.NormalizeText(c.visibleActiveTextField()); });
    QAction *copyFormat = add("tbnCopyFormat", u"Transfer Format from selected text to other text"_s,
                              CopyFormat, [&c] { c.tbnCopyFormatClick(); });
    connect(&commands, &FieldCommands::formatCopiedChanged, copyFormat, [this, copyFormat](bool armed) {
        copyFormat->setIcon(m_icons.at(armed ? CopyFormatArmed : CopyFormat));
    });
    if (QWidget *button = m_bar->widgetForAction(copyFormat))
        button->installEventFilter(this);
    add("tbnBoldEnglish", u"Bold [CTRL + B]"_s, Bold, [&c, text] { c.toggleStyle(text(), S::Bold); });
    add("tbnItalicEnglish", u"Italic [ALT + I, CTRL + K]"_s, Italic,
        [&c, text] { c.toggleStyle(text(), S::Italic); });
    add("tbnUnderlined", u"Underline [CTRL + U]"_s, Underline,
        [&c, text] { c.toggleStyle(text(), S::Underline); });
    add("tbnStrikeoutEnglish", u"Strike out [CTRL + D]"_s, Strike,
        [&c, text] { c.toggleStyle(text(), S::Strikeout); });
    m_bar->addSeparator();
    add("tbnInsertDate", u"Inserts the date from the calendar into current field"_s, Date,
        [&c, active] { c.insertDate(active()); });
    QAction *image = add("tbnInsertImage", u"Inserts an image into the current field"_s, Image, {});
    connect(image, &QAction::triggered, this, [&c, image] {
        // No second dialog while one is open.
        image->setEnabled(false);
        c.insertImage(c.visibleActiveTextField());
        image->setEnabled(true);
    });
    add("tbnInsertLink", u"Inserts a link into the current field"_s, Link, {})->setVisible(false);
    m_bar->addSeparator();
    add("tbnLeftIndent", u"Left justify text"_s, Left, [&c, text] { c.setAlignment(text(), Qt::AlignLeft); });
    add("tbnCenter", u"Center text"_s, Center, [&c, text] { c.setAlignment(text(), Qt::AlignHCenter); });
    add("tbnBullets", u"Insert Bullets [CTRL + SHIFT + L]"_s, Bullets, [&c, text] { c.bullets(text()); });
    add("tbnIndent", u"Indent [CTRL + TAB]"_s, Indent, [&c, text] { c.indent(text()); });
    add("tbnUnIndent", u"Unindent [CTRL + SHIFT + TAB]"_s, UnIndent, [&c, text] { c.unIndent(text()); });
    add("tbnFontBigger", u"Increase font [CTRL + +]"_s, Bigger, [&c, text] { c.changeFontSize(text(), 1); });
    add("tbnFontSmaller", u"Decrease Font [CTRL + -]"_s, Smaller,
        [&c, text] { c.changeFontSize(text(), -1); });
    m_bar->addSeparator();
    add("tbnSort", u"Sort alphabetical"_s, Sort, [&c] { c.sortRichEdit(c.visibleActiveTextField()); });
    add("tbnSelectAll", u"Select all [CTRL + A]"_s, SelectAll, [&c, active] { c.selectAll(active()); });
    m_bar->addSeparator();

    // The font-colour button over its colour strip.
    auto *colourBox = new QWidget(this);
    auto *column = new QVBoxLayout(colourBox);
    column->setContentsMargins(2, 1, 2, 1);
    column->setSpacing(1);
    m_colourButton = new TDSColorButton(colourBox);
    m_colourButton->setObjectName(u"cbtFontColor"_s);
    m_colourButton->setCaption(u"A"_s);
    QFont f = m_colourButton->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSize(11);
    m_colourButton->setFont(f);
    m_colourButton->setColor(QColor(236, 236, 236));
    m_colourButton->setMarginHorizontal(2);
    m_colourButton->setFixedSize(26, 19);
    m_strip = new ColourStrip(colourBox);
    m_strip->setFixedSize(26, 5);
    const QString hint =
        u"Click right mouse button to select font color, click left to apply color to selected text"_s;
    m_colourButton->setToolTip(hint);
    m_strip->setToolTip(hint);
    column->addWidget(m_colourButton);
    column->addWidget(m_strip);
    m_bar->addWidget(colourBox);
    connect(m_colourButton, &TDSColorButton::mouseDown, this, [this](Qt::MouseButton button) {
        // cobFontColorMouseDown: the palette must show above a window that stays on top.
        if (leaveTopmostForDialog)
            leaveTopmostForDialog();
        if (button == Qt::RightButton)
            m_strip->openPalette();
    });
    connect(m_colourButton, &TDSColorButton::click, this, &SmallToolBar::cobFontColorChange);
    connect(m_strip, &ColourStrip::pressed, this, [this] {
        if (leaveTopmostForDialog)
            leaveTopmostForDialog();
    });
    connect(m_strip, &ColourStrip::colourChosen, this, &SmallToolBar::cobFontColorChange);
    connect(m_strip->palette(), &QMenu::aboutToHide, this, [this] {
        // cobFontColorButtonExit
        if (returnTopmostAfterDialog)
            returnTopmostAfterDialog();
    });
}

QAction *SmallToolBar::add(const char *name, const QString &hint, int which, std::function<void()> run)
{
    QAction *action = m_bar->addAction(m_icons.at(which), QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    if (run)
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // The field keeps the focus: a click on a button must not take it away.
    if (auto *button = qobject_cast<QToolButton *>(m_bar->widgetForAction(action))) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(QString::fromLatin1(name) + u"Button"_s);
    }
    return action;
}

QAction *SmallToolBar::button(const QString &objectName) const
{
    for (QAction *a : m_bar->actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void SmallToolBar::cobFontColorChange()
{
    if (returnTopmostAfterDialog)
        returnTopmostAfterDialog();
    const QColor colour = m_strip->colour();
    if (RichTextField *rich = m_commands.visibleActiveTextField())
        m_commands.applyFontColor(rich, colour);
    else if (LineField *line = m_commands.activeLineField(); line && line->isVisible())
        m_commands.setFontColor(line, colour);
}

void SmallToolBar::paintEvent(QPaintEvent *)
{
    // A light strip of its own: the buttons' pictures are drawn for a light
    // ground, whatever the skin's frame colour is.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(250, 250, 252));
    ground.setColorAt(1, QColor(226, 230, 238));
    p.setPen(QColor(170, 176, 190));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

bool SmallToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // tbnCopyFormatMouseDown: a right press disarms the format painter.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        m_commands.cancelCopyFormat();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
