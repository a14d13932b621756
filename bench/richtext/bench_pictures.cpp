// A photo in a note: a 3000 x 2000 photo pasted from the clipboard as
// image/jpeg into a shown field, the field saved (the size of the category on
// disk is the RTF's), and the category shown again after another one was
// shown. Targets: the RTF at most 2.5 times the photo's JPEG bytes ("xJpeg"),
// the paste at most 300 ms, a switch to the category at most 100 ms.

#include "bench/WidgetBenchmarkMain.h"
#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Smooth shading with fine grain, as a camera's picture has it.
QByteArray photoJpeg()
{
    static const QByteArray bytes = [] {
        QImage image(3000, 2000, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = int(random.bounded(24));
                line[x] = qRgb((x / 12 + grain) % 256, (y / 8 + grain) % 256, ((x + y) / 20 + grain) % 256);
            }
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return out;
    }();
    return bytes;
}

// What the desktop's clipboard offers for a photo copied in a viewer: its
// JPEG bytes, and an image decoded from them only when asked for.
class ClipboardPhoto : public QMimeData
{
public:
    // Without the JPEG bytes: only the decoded image, as some programs offer it.
    explicit ClipboardPhoto(bool withJpeg = true) : m_withJpeg(withJpeg) {}

    QStringList formats() const override
    {
        return {QStringLiteral("image/jpeg"), QStringLiteral("application/x-qt-image")};
    }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString &type, QMetaType) const override
    {
        if (type == QLatin1String("image/jpeg") && m_withJpeg)
            return photoJpeg();
        if (type == QLatin1String("application/x-qt-image"))
            return QImage::fromData(photoJpeg(), "JPEG");
        return {};
    }

private:
    bool m_withJpeg;
};

// insertFromMimeData is what a paste and a drop call.
class PastingField : public RichTextField
{
public:
    using RichTextField::insertFromMimeData;
    using RichTextField::RichTextField;
};

struct Shown
{
    QWidget window;
    PastingField *field;

    Shown()
    {
        window.resize(820, 620);
        field = new PastingField(&window);
        field->setGeometry(10, 10, 800, 600);
        window.show();
        QApplication::processEvents();
    }

    void paint()
    {
        field->viewport()->repaint();
        QApplication::processEvents();
    }
};

// range(0): 1 when the clipboard has the JPEG bytes, 0 for the decoded image only.
void pastePhoto(benchmark::State &state)
{
    const bool withJpeg = state.range(0) != 0;
    Shown shown;
    qsizetype saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.field->loadRtf(QByteArray());
        shown.paint();
        ClipboardPhoto clipboard(withJpeg);
        state.ResumeTiming();
        QTextCursor c(shown.field->document());
        shown.field->setTextCursor(c);
        shown.field->insertFromMimeData(&clipboard);
        shown.paint();
        state.PauseTiming();
        saved = shown.field->saveRtf().size();
        state.ResumeTiming();
    }
    state.counters["xJpeg"] = double(saved) / double(photoJpeg().size());
    state.counters["jpegMB"] = double(photoJpeg().size()) / 1e6;
}

void savePhoto(benchmark::State &state)
{
    Shown shown;
    shown.field->loadRtf(QByteArray());
    ClipboardPhoto clipboard;
    shown.field->insertFromMimeData(&clipboard);
    shown.paint();
    qsizetype saved = 0;
    for (auto _ : state)
        saved = shown.field->saveRtf().size();
    state.counters["xJpeg"] = double(saved) / double(photoJpeg().size());
}

void switchToPhoto(benchmark::State &state)
{
    Shown shown;
    shown.field->loadRtf(QByteArray());
    ClipboardPhoto clipboard;
    shown.field->insertFromMimeData(&clipboard);
    const QByteArray category = shown.field->saveRtf();
    const QByteArray other =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Other category\\par}";
    for (auto _ : state) {
        state.PauseTiming();
        shown.field->loadRtf(other);
        shown.paint();
        state.ResumeTiming();
        shown.field->loadRtf(category);
        shown.paint();
    }
    state.counters["rtfMB"] = double(category.size()) / 1e6;
}

} // namespace

BENCHMARK(pastePhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(savePhoto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(switchToPhoto)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
