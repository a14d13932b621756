#include "organizer/printing/PagePicture.h"

namespace printing {

QList<QRgb> greyPalette()
{
    QList<QRgb> palette;
    palette.reserve(16);
    for (int i = 0; i < 16; ++i)
        palette.append(qRgb(17 * i, 17 * i, 17 * i));
    return palette;
}

QImage greyPicture(const QImage &colour)
{
    if (colour.isNull())
        return {};
    const QImage source = colour.convertToFormat(QImage::Format_RGB32);
    QImage grey(source.size(), QImage::Format_Indexed8);
    grey.setColorTable(greyPalette());
    grey.setDotsPerMeterX(source.dotsPerMeterX());
    grey.setDotsPerMeterY(source.dotsPerMeterY());
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // The nearest of the greys 0, 17, ... 255 to the colour is the one
            // nearest to its mean: (r + g + b) / 51, rounded.
            const int sum = qRed(in[x]) + qGreen(in[x]) + qBlue(in[x]);
            out[x] = uchar((sum + 25) / 51);
        }
    }
    return grey;
}

HiddenWhilePrinting::HiddenWhilePrinting(std::initializer_list<QWidget *> widgets)
    : HiddenWhilePrinting(QList<QWidget *>(widgets))
{
}

HiddenWhilePrinting::HiddenWhilePrinting(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets) {
        if (widget && !widget->isHidden()) {
            m_hidden.append(widget);
            widget->hide();
        }
    }
}

HiddenWhilePrinting::~HiddenWhilePrinting()
{
    for (const QPointer<QWidget> &widget : m_hidden)
        if (widget)
            widget->show();
}

} // namespace printing
