// widgetspreview OUTPUT_FOLDER
//     renders the colour button in each of its states and page tab strips
//     (eight tabs, an overflowing strip with scroll arrows, a drag in progress)
//     into PNG files
// widgetspreview --show
//     shows the same window on screen until it is closed

#include "platform/widgets/AdvTabSet.h"
#include "platform/widgets/TDSColorButton.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor windowColor(0x2d, 0x35, 0x41);

// A stand-in for the notebook page above the tab strip.
class PageArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient paper(0, 0, 0, height());
        paper.setColorAt(0, QColor(0xff, 0xff, 0xff));
        paper.setColorAt(1, QColor(0xfd, 0xfb, 0xfc));
        painter.fillRect(rect(), paper);
        painter.setPen(QColor(0xe6, 0xdd, 0xe1));
        for (int y = 46; y < height() - 8; y += 24)
            painter.drawLine(24, y, width() - 24, y);
        painter.setPen(QColor(0x3a, 0x31, 0x35));
        QFont title = font();
        title.setPixelSize(20);
        painter.setFont(title);
        painter.drawText(QRect(24, 8, width() - 48, 30), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    }

public:
    QString m_title;
};

void sendEnter(QWidget *widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QEnterEvent enter(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &enter);
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QLabel *caption(QWidget *parent, const QString &text, QRect where)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xd5, 0xdb, 0xe3));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setGeometry(where);
    return label;
}

// The save button's picture: a soft amber bar as a skin's button strip holds it.
QImage saveButtonPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(0xf9, 0xcf, 0x72));
    fill.setColorAt(1, QColor(0xee, 0xa9, 0x2f));
    painter.fillRect(image.rect(), fill);
    return image;
}

TDSColorButton *colourButton(QWidget *parent, const QString &text, QRect where, const QString &label)
{
    auto *button = new TDSColorButton(parent);
    button->setGeometry(where);
    button->setCaption(text);
    QFont font = button->font();
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    caption(parent, label, QRect(where.left() - 16, where.bottom() + 6, where.width() + 32, 30));
    return button;
}

// A tab strip set up as the main window does at full height.
// Font size and start margin by window height: 11 and 29 from 751 pixels on,
// 7 and 26 below 451 pixels (with a strip 26 high).
AdvTabSet *tabStrip(QWidget *parent, const QStringList &captions, QRect where)
{
    const bool small = where.height() < 30;
    auto *strip = new AdvTabSet(parent);
    strip->setGeometry(where);
    QFont font = strip->font();
    font.setPointSize(small ? 7 : 11);
    strip->setFont(font);
    strip->setStartMargin(small ? 26 : 29);
    strip->setTabMargins(QMargins(25, 2, 22, 0));
    for (const QString &text : captions)
        strip->addTab(text);
    // As the organizer does: the dragged tab's page moves and stays selected.
    QObject::connect(strip, &AdvTabSet::tabMoved, strip, [strip](int from, int to) {
        strip->moveTab(from, to);
        strip->setTabIndex(to);
    });
    return strip;
}

struct Preview
{
    QWidget window;
    QWidget *buttons = nullptr;
    QWidget *eightTabs = nullptr;
    QWidget *manyTabs = nullptr;
    QWidget *dragging = nullptr;
    QWidget *small = nullptr;
};

QWidget *notebook(QWidget *parent, QRect where, const QString &title, AdvTabSet **strip,
                  const QStringList &captions, int stripHeight = 38)
{
    auto *frame = new QWidget(parent);
    frame->setGeometry(where);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, windowColor);
    frame->setPalette(palette);
    auto *page = new PageArea(frame);
    page->m_title = title;
    page->setGeometry(30, 18, where.width() - 60, where.height() - 18 - stripHeight - 12);
    *strip = tabStrip(frame, captions, QRect(30, page->geometry().bottom() + 1, page->width(), stripHeight));
    return frame;
}

void build(Preview &preview)
{
    QWidget &window = preview.window;
    window.resize(1100, 900);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, windowColor);
    window.setPalette(palette);
    window.setWindowTitle(u"Widgets preview"_s);

    // The colour button in its states.
    auto *row = new QWidget(&window);
    row->setGeometry(0, 0, 1100, 110);
    preview.buttons = row;
    int x = 40;
    const auto next = [&x](int width) {
        const QRect r(x, 24, width, 25);
        x += width + 46;
        return r;
    };
    colourButton(row, u"Save"_s, next(88), u"flat, mouse away"_s);
    auto *raised = colourButton(row, u"Save"_s, next(88), u"not flat"_s);
    raised->setFlat(false);
    auto *hot = colourButton(row, u"Save"_s, next(88), u"hot"_s);
    sendEnter(hot);
    auto *pressed = colourButton(row, u"Save"_s, next(88), u"pressed"_s);
    sendEnter(pressed);
    sendMouse(pressed, QEvent::MouseButtonPress, pressed->rect().center(), Qt::LeftButton);
    auto *latched = colourButton(row, u"Save"_s, next(88), u"latched down"_s);
    latched->setLatching(true);
    latched->setDown(true);
    auto *left = colourButton(row, u"Left"_s, next(88), u"left aligned, not flat"_s);
    left->setAlignment(TDSColorButton::Alignment::Left);
    left->setFlat(false);
    const QRect pictureRect = next(88);
    auto *picture = colourButton(row, u"Save"_s, pictureRect, u"picture, hot"_s);
    picture->setBackBitmap(saveButtonPicture(pictureRect.size()));
    picture->setHotFontColor(Qt::white);
    sendEnter(picture);
    auto *fontColour = colourButton(row, u"A"_s, QRect(x, 22, 29, 28), u"font colour, hot"_s);
    QFont italic = fontColour->font();
    italic.setItalic(true);
    italic.setPixelSize(17);
    fontColour->setFont(italic);
    fontColour->setMarginHorizontal(2);
    fontColour->setColor(window.palette().color(QPalette::Button));
    fontColour->setHotColor(QColor(250, 215, 150));
    fontColour->setDownColor(QColor(250, 215, 150));
    fontColour->setHotFontColor(QColor(87, 60, 22));
    fontColour->setDownFontColor(QColor(87, 60, 22));
    sendEnter(fontColour);

    const QStringList eight{u"Monday"_s,     u"Shopping list"_s, u"-"_s,           u"Ideas"_s,
                            u"  Spaced  "_s, u"Recipes"_s,       u"Travel 2027"_s, u"Books"_s};
    AdvTabSet *strip = nullptr;
    preview.eightTabs = notebook(&window, QRect(0, 110, 1100, 210), u"Shopping list"_s, &strip, eight);
    strip->setTabIndex(1);

    QStringList many;
    for (int i = 1; i <= 50; ++i)
        many.append(u"Page %1"_s.arg(i));
    preview.manyTabs = notebook(&window, QRect(0, 320, 1100, 210), u"Page 17"_s, &strip, many);
    strip->setTabIndex(16);

    preview.dragging = notebook(&window, QRect(0, 530, 1100, 210), u"Ideas"_s, &strip, eight);
    strip->setTabIndex(3);
    const QPoint grip = strip->tabRect(1).center() + QPoint(0, 6);
    sendMouse(strip, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(strip, QEvent::MouseMove, grip + QPoint(40, 0), Qt::LeftButton);
    sendMouse(strip, QEvent::MouseMove, strip->tabRect(5).center(), Qt::LeftButton);

    preview.small = notebook(&window, QRect(0, 740, 1100, 150), u"Recipes"_s, &strip, eight, 26);
    strip->setTabIndex(5);
}

bool save(QWidget *widget, const QString &path)
{
    if (widget->grab().save(path))
        return true;
    QTextStream(stderr) << "widgetspreview: cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: widgetspreview OUTPUT_FOLDER | --show\n";
        return 2;
    }
    Preview preview;
    build(preview);
    if (args[1] == u"--show"_s) {
        preview.window.show();
        return QApplication::exec();
    }
    const QString folder = args[1];
    if (!QDir().mkpath(folder))
        return 1;
    bool ok = save(&preview.window, folder + u"/widgets.png"_s);
    ok &= save(preview.buttons, folder + u"/colour-buttons.png"_s);
    ok &= save(preview.eightTabs, folder + u"/tabs-eight.png"_s);
    ok &= save(preview.manyTabs, folder + u"/tabs-scrolling.png"_s);
    ok &= save(preview.dragging, folder + u"/tabs-dragging.png"_s);
    ok &= save(preview.small, folder + u"/tabs-small-window.png"_s);
    return ok ? 0 : 1;
}
