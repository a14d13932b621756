// The pictures the start draws on other threads while the window is built:
// the small tool bar's and the application icon's must come out exactly as
// the main thread draws them, the window must show them as it showed its
// own, and the threads must end on every way out, taken or not.

#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/SmallToolBar.h"
#include "organizer/window/StartPictures.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTextLayout>
#include <QToolBar>

#include <future>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// A picture as the tool bar drew it on the main thread: onto a pixmap.
QImage drawnOnPixmap(int which)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawSmallToolBarPicture(painter, which);
    painter.end();
    return pixmap.toImage();
}

// Lays text out in other fonts than the pictures' while a worker draws, as
// the window does at start: both threads then load fonts at once.
void useFontsMeanwhile()
{
    for (const QString &family : {u"Tahoma"_s, u"Verdana"_s, u"Monospace"_s}) {
        QFont font(family);
        font.setPointSize(13);
        QTextLayout layout(u"Meanwhile on the main thread"_s, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
}

QList<QImage> iconImages(const QIcon &icon, qreal ratio)
{
    QList<QImage> images;
    for (const QSize &size : icon.availableSizes())
        images.append(icon.pixmap(size, ratio).toImage());
    // A size the icon does not hold is scaled from the nearest one.
    images.append(icon.pixmap(QSize(20, 20), ratio).toImage());
    return images;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

} // namespace

class TestStartPictures : public QObject
{
    Q_OBJECT

    QList<QImage> m_workerPictures;

private Q_SLOTS:
    void initTestCase()
    {
        auto worker = std::async(std::launch::async, [] { return smallToolBarPictures(); });
        useFontsMeanwhile();
        m_workerPictures = worker.get();
        QCOMPARE(m_workerPictures.size(), smallToolBarPictureCount);
    }

    void toolBarPictureFromAWorkerIsTheMainThreadsOne_data()
    {
        QTest::addColumn<int>("which");
        const char *names[] = {"undo",      "redo",        "cut",
                               "copy",      "paste",       "paste text",
                               "normalize", "copy format", "copy format armed",
                               "bold",      "italic",      "underline",
                               "strike",    "date",        "image",
                               "link",      "left",        "centre",
                               "bullets",   "indent",      "unindent",
                               "bigger",    "smaller",     "sort",
                               "select all"};
        static_assert(std::size(names) == smallToolBarPictureCount);
        for (int which = 0; which < smallToolBarPictureCount; ++which)
            QTest::newRow(names[which]) << which;
    }
    void toolBarPictureFromAWorkerIsTheMainThreadsOne()
    {
        QFETCH(int, which);
        const QImage onMainThread = drawnOnPixmap(which);
        const QImage fromWorker = m_workerPictures.at(which);
        QVERIFY(hasInk(onMainThread));
        QCOMPARE(fromWorker.size(), QSize(20, 20));
        QCOMPARE(fromWorker.devicePixelRatio(), 1.0);
        QCOMPARE(fromWorker.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 onMainThread.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void toolBarShowsThePicturesDrawnAhead_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("device pixel ratio 1") << 1.0;
        QTest::newRow("device pixel ratio 2") << 2.0;
    }
    void toolBarShowsThePicturesDrawnAhead()
    {
        QFETCH(qreal, ratio);
        FieldCommands commands;
        SmallToolBar ahead(commands, nullptr, m_workerPictures);
        SmallToolBar own(commands);
        auto buttons = [](const SmallToolBar &bar) {
            QList<QAction *> actions;
            for (QAction *a : bar.toolBar()->actions())
                if (a->objectName().startsWith(u"tbn"_s))
                    actions.append(a);
            return actions;
        };
        auto shown = [ratio](const QAction *a) { return a->icon().pixmap(QSize(20, 20), ratio).toImage(); };
        const QList<QAction *> aheadButtons = buttons(ahead);
        const QList<QAction *> ownButtons = buttons(own);
        QCOMPARE(aheadButtons.size(), 24);
        QCOMPARE(aheadButtons.size(), ownButtons.size());
        for (qsizetype i = 0; i < aheadButtons.size(); ++i) {
            QCOMPARE(aheadButtons[i]->objectName(), ownButtons[i]->objectName());
            QCOMPARE(shown(aheadButtons[i]), shown(ownButtons[i]));
        }
        // The format painter's armed and plain pictures, as it switches.
        const QAction *aheadFormat = ahead.button(u"tbnCopyFormat"_s);
        const QAction *ownFormat = own.button(u"tbnCopyFormat"_s);
        const QImage plain = shown(aheadFormat);
        for (const bool armed : {true, false}) {
            Q_EMIT commands.formatCopiedChanged(armed);
            QCOMPARE(shown(aheadFormat), shown(ownFormat));
            QCOMPARE(shown(aheadFormat) == plain, !armed);
        }
        if (ratio == 1.0) {
            Q_EMIT commands.formatCopiedChanged(true);
            QCOMPARE(shown(aheadFormat).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     drawnOnPixmap(8).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void toolBarTakesOnlyAWholeSetOfPictures_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a whole set") << smallToolBarPictureCount;
        QTest::newRow("none") << 0;
        QTest::newRow("one short") << smallToolBarPictureCount - 1;
    }
    void toolBarTakesOnlyAWholeSetOfPictures()
    {
        // Plain red squares show whether the bar used what it was given.
        QFETCH(int, count);
        QImage red(20, 20, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        FieldCommands commands;
        SmallToolBar bar(commands, nullptr, QList<QImage>(count, red));
        const QImage undo = bar.button(u"tbnUndo"_s)->icon().pixmap(QSize(20, 20)).toImage();
        QCOMPARE(undo.convertToFormat(QImage::Format_ARGB32_Premultiplied) == red,
                 count == smallToolBarPictureCount);
        if (count != smallToolBarPictureCount)
            QCOMPARE(undo.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     drawnOnPixmap(0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void applicationIconDrawnAheadIsTheSame_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("device pixel ratio 1") << 1.0;
        QTest::newRow("device pixel ratio 2") << 2.0;
    }
    void applicationIconDrawnAheadIsTheSame()
    {
        QFETCH(qreal, ratio);
        StartPictures pictures;
        useFontsMeanwhile();
        const QIcon ahead = pictures.applicationIcon();
        const QIcon now = applicationIcon();
        QCOMPARE(ahead.availableSizes(), now.availableSizes());
        QCOMPARE(ahead.availableSizes().size(), 7);
        QCOMPARE(iconImages(ahead, ratio), iconImages(now, ratio));
    }

    void startPicturesAreTakenOnceAndEndUntaken()
    {
        {
            // A second instance hands over and quits at once: nothing taken.
            StartPictures pictures;
        }
        {
            // A start that ends before the fonts are set up.
            StartPictures pictures;
            QVERIFY(pictures.smallToolBarPictures().isEmpty());
        }
        {
            // Drawn but never taken: the window was never made.
            StartPictures pictures;
            pictures.drawToolBarPictures();
        }
        StartPictures pictures;
        pictures.drawToolBarPictures();
        pictures.drawToolBarPictures(); // once is enough
        const QList<QImage> taken = pictures.smallToolBarPictures();
        QCOMPARE(taken, m_workerPictures);
        // Taken once; a second bar draws its own.
        QVERIFY(pictures.smallToolBarPictures().isEmpty());
        QVERIFY(!pictures.applicationIcon().isNull());
        QCOMPARE(pictures.applicationIcon().availableSizes(), applicationIcon().availableSizes());
    }
};

QTEST_MAIN(TestStartPictures)
#include "tst_startpictures.moc"
