#pragma once
// Drawing and loading the start needs that depends on nothing the window
// makes, done on threads of their own while the main thread connects to the
// display, asks a running instance and builds the window: the image-format
// plugins every first picture read loads, the application icon's pictures and
// the small tool bar's. The main thread takes each result where it used to
// make it and gets exactly what it would have made itself. Taking waits for
// the thread; going waits for any not taken, so every exit path, however
// early, ends them before the application goes (make it after the
// application). Where no thread can be started, the work is done where it
// is taken, as it was before.

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

class StartPictures
{
public:
    // Right after the application exists: loads the image-format plugins
    // and draws the icon's pictures.
    StartPictures();
    StartPictures(const StartPictures &) = delete;
    StartPictures &operator=(const StartPictures &) = delete;

    // Once the fonts' substitutes are installed (the tool bar's letters are
    // text): draws the small tool bar's pictures.
    void drawToolBarPictures();

    // The application icon; once.
    QIcon applicationIcon();
    // The small tool bar's pictures; once. Empty unless drawToolBarPictures()
    // ran (the bar then draws its own).
    QList<QImage> smallToolBarPictures();

private:
    // Futures of std::async: each waits for its thread when it goes.
    std::future<void> m_imageFormats;
    std::future<QList<QImage>> m_icon;
    std::future<QList<QImage>> m_toolBar;
};
