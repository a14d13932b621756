#pragma once
// The picture of a notebook page for printing: taken from the notebook
// widget itself (never from the screen, which would catch windows lying over
// it), in colour or in sixteen greys.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace printing {

// The sixteen greys of a grey page picture: entry i is qRgb(17i, 17i, 17i).
QList<QRgb> greyPalette();

// An indexed image of the sixteen greys; each pixel takes the grey nearest
// to its colour (the mean of red, green and blue).
QImage greyPicture(const QImage &colour);

// Hides the given widgets that are shown and shows exactly those again when
// it ends, on every path out of the scope (an error or an early return
// included), so a failed print never leaves a panel hidden for the settings
// to save at exit. A widget deleted meanwhile is skipped.
class HiddenWhilePrinting
{
public:
    explicit HiddenWhilePrinting(std::initializer_list<QWidget *> widgets);
    explicit HiddenWhilePrinting(const QList<QWidget *> &widgets);
    ~HiddenWhilePrinting();
    HiddenWhilePrinting(const HiddenWhilePrinting &) = delete;
    HiddenWhilePrinting &operator=(const HiddenWhilePrinting &) = delete;

private:
    QList<QPointer<QWidget>> m_hidden;
};

} // namespace printing
