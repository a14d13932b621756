#include "organizer/window/StartPictures.h"

#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/fields/SmallToolBar.h"

#include <QImageReader>
#include <QRunnable>
#include <QThreadPool>

#include <chrono>

namespace {

template<typename Draw> void fulfil(std::promise<QList<QImage>> &promise, Draw draw)
{
    try {
        promise.set_value(draw());
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
}

} // namespace

StartPictures::StartPictures()
    : m_icon(m_iconDrawn.get_future()), m_toolBar(m_toolBarDrawn.get_future()),
      m_ran(m_finished.get_future()), m_began(m_begun.get_future())
{
    // On a thread of the framework's own pool: the painter splits a large
    // fill among the pool's threads unless it already runs on one of them,
    // and starting those threads while the window is built would cost more
    // than the fills.
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    m_task = QRunnable::create([this] {
        m_begun.set_value();
        run(m_fontsReady.get_future());
        m_finished.set_value();
    });
    m_task->setAutoDelete(false);
    m_started = pool->tryStart(m_task);
    // Otherwise the icon is drawn and the pictures are read where they are
    // needed, as without this.
}

StartPictures::~StartPictures()
{
    if (!m_fontsAnswered)
        m_fontsReady.set_value(false);
    if (working())
        m_ran.wait();
    delete m_task;
}

bool StartPictures::working()
{
    if (!m_started)
        return false;
    // The pool queues the work when it cannot start a thread for it: taken
    // back before it began, it is done in place instead of waited for.
    if (m_began.wait_for(std::chrono::seconds(2)) != std::future_status::ready &&
        QThreadPool::globalInstance()->tryTake(m_task)) {
        m_started = false;
        return false;
    }
    m_began.wait();
    return true;
}

void StartPictures::run(std::future<bool> fontsReady)
{
    // One thread for all of it, not three.
    fulfil(m_iconDrawn, [] { return applicationIconImages(); });
    // Qt's picture reader instantiates every image-format plugin the first
    // time any picture is read, even one of a known format; asking for the
    // formats does the same here, so the window's first picture finds them.
    try {
        QImageReader::supportedImageFormats();
    } catch (...) {
        // The window's first picture loads them then.
    }
    if (fontsReady.get())
        fulfil(m_toolBarDrawn, [] { return ::smallToolBarPictures(); });
    else
        m_toolBarDrawn.set_value({});
}

void StartPictures::drawToolBarPictures()
{
    if (m_fontsAnswered)
        return;
    m_fontsAnswered = true;
    m_fontsReady.set_value(true);
}

QIcon StartPictures::applicationIcon()
{
    if (!working() || !m_icon.valid())
        return ::applicationIcon();
    return ::applicationIcon(m_icon.get());
}

QList<QImage> StartPictures::smallToolBarPictures()
{
    if (!m_fontsAnswered || !working() || !m_toolBar.valid())
        return {};
    return m_toolBar.get();
}
