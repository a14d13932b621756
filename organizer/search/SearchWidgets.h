#pragma once
// The small controls of the search: the progress bar in the column's
// colours, and the start and stop pictures.

#include <QColor>
#include <QImage>
#include <QWidget>

// ggpProgressBar: one step per category the walk tested, up to 60; a click stops the walk.
class SearchProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit SearchProgressBar(QWidget *parent = nullptr);
    static constexpr int kMaximum = 60;
    void setColours(const QColor &from, const QColor &to);
    void setValue(int value);
    int value() const { return m_value; }
    QColor colourFrom() const { return m_from; }
    QColor colourTo() const { return m_to; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_from;
    QColor m_to;
    int m_value = 0;
};

namespace search {
// The magnifier of JvImageStartSearch and the stop sign of JvImageQuitSearch.
QImage startSearchPicture(int size);
QImage quitSearchPicture(int size);
// The button that lists every hit: lines of a list under a small magnifier.
QImage allHitsPicture(int size);
} // namespace search
