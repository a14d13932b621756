// artworkpreview OUTPUT_FOLDER
//     renders every built-in picture (at its design size and at twice and
//     half that size) and mock-ups of the main window at two zoom levels
// artworkpreview --skin FOLDER [--palette standard|aqua]
//     writes the built-in look as a skin folder, in the skin's file formats

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinLoading.h"
#include "tools/artwork-preview/MockWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

bool save(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png"_ba);
    if (writer.write(image))
        return true;
    QTextStream(stderr) << "artworkpreview: cannot write " << path << ": " << writer.errorString() << '\n';
    return false;
}

QString baseName(const SkinFile &file)
{
    return file.fileName.section(u'.', 0, 0);
}

int writeSkin(const QString &folder, const ArtworkPalette &palette)
{
    const QString error = BuiltInPictures(palette).writeSkinFolder(folder);
    if (error.isEmpty())
        return 0;
    QTextStream(stderr) << "artworkpreview: " << error << '\n';
    return 1;
}

int renderPreviews(const QString &folder)
{
    if (!QDir().mkpath(folder + u"/pictures"_s))
        return 1;
    const BuiltInPictures builtIn;
    bool ok = true;
    for (const SkinFile &file : skinFiles()) {
        const QString name = baseName(file);
        ok &= save(builtIn.render(file.picture), folder + u"/pictures/"_s + name + u".png"_s);
        const QSize large = file.designSize * 2;
        if (large.width() <= 2400)
            ok &= save(builtIn.render(file.picture, large), folder + u"/pictures/"_s + name + u"@2x.png"_s);
    }
    const std::array<const char *, windowPictureCount> windowNames{
        "ApplicationIcon",      "NewTab",   "NewTabDeactivated", "DeleteTab",
        "DeleteTabDeactivated", "MenuOpen", "MenuClose",         "MinimizeField"};
    for (int i = 0; i < windowPictureCount; ++i) {
        const auto which = static_cast<WindowPicture>(i);
        const QString name = QString::fromLatin1(windowNames[static_cast<std::size_t>(i)]);
        ok &= save(builtIn.render(which), folder + u"/pictures/"_s + name + u".png"_s);
        ok &= save(builtIn.render(which, designSize(which) * 2),
                   folder + u"/pictures/"_s + name + u"@2x.png"_s);
    }
    const QList<QImage> buttons = builtIn.categoryButtonImages({140, 27});
    for (int i = 0; i < buttons.size(); ++i)
        ok &= save(buttons[i], folder + u"/pictures/button%1.png"_s.arg(i));

    // How long the window's start would spend drawing its pictures.
    QElapsedTimer timer;
    timer.start();
    for (const SkinFile &file : skinFiles())
        builtIn.render(file.picture);
    builtIn.render(SkinPicture::Background, {1230, 788});
    builtIn.categoryButtonImages({140, 27});
    QTextStream(stdout) << "every built-in picture and a 1230 x 788 page drawn in " << timer.elapsed()
                        << " ms\n";

    SkinPictures pictures;
    ok &= save(renderMockWindow(pictures, {{1600, 1000}, 90}), folder + u"/mockup-1440x900.png"_s);
    ok &= save(renderMockWindow(pictures, {{1280, 800}, 85}), folder + u"/mockup-1088x680.png"_s);
    ok &= save(renderMockWindow(pictures, {{800, 600}, 70}), folder + u"/mockup-560x420.png"_s);
    // The light variant goes through its skin files, as the window would load it.
    QTemporaryDir skin;
    ok &= writeSkin(skin.path(), ArtworkPalette::aqua()) == 0;
    SkinPictures aqua;
    FilePictureSource source;
    ok &= loadSkin(skin.path(), aqua, source, {100, 25}).loaded.size() == skinPictureCount;
    ok &= save(renderMockWindow(aqua, {{1600, 1000}, 90}), folder + u"/mockup-aqua-1440x900.png"_s);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 2 && args[0] == u"--skin"_s) {
        ArtworkPalette palette = ArtworkPalette::standard();
        if (args.size() >= 4 && args[2] == u"--palette"_s && args[3] == u"aqua"_s)
            palette = ArtworkPalette::aqua();
        return writeSkin(args[1], palette);
    }
    if (args.size() == 1 && !args[0].startsWith(u'-'))
        return renderPreviews(args[0]);
    QTextStream(stderr) << "usage: artworkpreview OUTPUT_FOLDER\n"
                           "       artworkpreview --skin FOLDER [--palette standard|aqua]\n";
    return 2;
}
