#pragma once
// Drawing and loading the start needs that depends on nothing the window
// makes, done on a thread of the framework's pool while the main thread
// connects to the display, asks a running instance and builds the window: the
// application icon's pictures, the image-format plugins every first picture
// read loads, and, once the fonts are set up, the small tool bar's pictures.
// The main thread takes each result where it used to make it and gets exactly
// what it would have made itself. Taking waits for the thread; going waits
// for its work to end on every exit path, however early (make it after the
// application, so it goes first). Where no thread can be started, the work is
// done where it is taken, as it was before.

#include <QIcon>
#include <QImage>
#include <QList>

class QRunnable;

#include <future>

class StartPictures
{
public:
    // Right after the application exists.
    StartPictures();
    ~StartPictures();
    StartPictures(const StartPictures &) = delete;
    StartPictures &operator=(const StartPictures &) = delete;

    // The fonts' substitutes are installed: the tool bar's letters, text
    // like any other, may be drawn now.
    void drawToolBarPictures();

    // The application icon.
    QIcon applicationIcon();
    // The small tool bar's pictures; once. Empty unless drawToolBarPictures()
    // ran (the bar then draws its own).
    QList<QImage> smallToolBarPictures();

private:
    void run(std::future<bool> fontsReady);
    // The work runs or ran on the pool's thread (false: do it in place).
    bool working();

    std::promise<QList<QImage>> m_iconDrawn;
    std::promise<QList<QImage>> m_toolBarDrawn;
    std::future<QList<QImage>> m_icon;
    std::future<QList<QImage>> m_toolBar;
    // true: draw the tool bar's pictures; false: the start ended first.
    std::promise<bool> m_fontsReady;
    bool m_fontsAnswered = false;
    std::promise<void> m_finished;
    std::future<void> m_ran;
    std::promise<void> m_begun;
    std::future<void> m_began;
    QRunnable *m_task = nullptr;
    bool m_started = false;
};
