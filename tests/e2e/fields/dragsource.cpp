// A stand-in for a file manager in the end-to-end tests: a small window that
// starts a drag of the files named on its command line (as text/uri-list)
// when the mouse is pressed on it. Driven by xdotool like a user's hand.

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

class DragSource : public QLabel
{
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        setText(QStringLiteral("%1 files").arg(m_urls.size()));
        setAlignment(Qt::AlignCenter);
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        data->setUrls(m_urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        setText(action == Qt::CopyAction ? QStringLiteral("dropped") : QStringLiteral("refused"));
        setWindowTitle(QStringLiteral("Drag source ") + text());
    }

private:
    QList<QUrl> m_urls;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString &path : app.arguments().mid(1))
        urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    DragSource window(urls);
    window.move(0, 0);
    window.show();
    return app.exec();
}
