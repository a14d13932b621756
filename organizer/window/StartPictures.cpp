#include "organizer/window/StartPictures.h"

#include "organizer/artwork/ApplicationIcon.h"
#include "organizer/fields/SmallToolBar.h"

#include <QImageReader>

namespace {

// On a thread of its own; where none can be started, deferred to the taker.
template<typename Work> auto onThread(Work work)
{
    return std::async(std::launch::async | std::launch::deferred, std::move(work));
}

} // namespace

StartPictures::StartPictures()
    // Qt's picture reader instantiates every image-format plugin the first
    // time any picture is read, even one of a known format; asking for the
    // formats does the same here, so the window's first picture finds them.
    : m_imageFormats(onThread([] { QImageReader::supportedImageFormats(); })),
      m_icon(onThread([] { return applicationIconImages(); }))
{
}

void StartPictures::drawToolBarPictures()
{
    if (!m_toolBar.valid())
        m_toolBar = onThread([] { return ::smallToolBarPictures(); });
}

QIcon StartPictures::applicationIcon()
{
    return m_icon.valid() ? ::applicationIcon(m_icon.get()) : ::applicationIcon();
}

QList<QImage> StartPictures::smallToolBarPictures()
{
    return m_toolBar.valid() ? m_toolBar.get() : QList<QImage>();
}
