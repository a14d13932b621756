// The yardstick of the start-up benchmark: a bare Qt Widgets window of a given
// size, built with the same compiler, options and Qt as the organizer.
// Usage: bench_bare_window width height

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    const int width = argc > 2 ? std::atoi(argv[1]) : 800;
    const int height = argc > 2 ? std::atoi(argv[2]) : 600;
    window.resize(width, height);
    window.show();
    return app.exec();
}
