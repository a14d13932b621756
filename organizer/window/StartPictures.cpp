#include "organizer/window/StartPictures.h"

#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/fields/SmallToolBar.h"

#include <QImageReader>
#include <QThreadPool>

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
    : m_icon(m_iconDrawn.get_future()), m_toolBar(m_toolBarDrawn.get_future()), m_ran(m_finished.get_future())
{
    // On a thread of the framework's own pool: the painter splits a large
    // fill among the pool's threads unless it already runs on one of them,
    // and starting those threads while the window is built would cost more
    // than the fills.
    QThreadPool *pool = QThreadPool::globalInstance();
    m_started = pool && pool->tryStart([this] {
        run(m_fontsReady.get_future());
        m_finished.set_value();
    });
    // Otherwise the icon is drawn and the pictures are read where they are
    // needed, as without this.
}

StartPictures::~StartPictures()
{
    if (!m_fontsAnswered)
        m_fontsReady.set_value(false);
    if (m_started)
        m_ran.wait();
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
    if (!m_started || !m_icon.valid())
        return ::applicationIcon();
    return ::applicationIcon(m_icon.get());
}

QList<QImage> StartPictures::smallToolBarPictures()
{
    if (!m_started || !m_fontsAnswered || !m_toolBar.valid())
        return {};
    return m_toolBar.get();
}
