// Repainting the page background as the window does it: the whole page (a
// page or category switch, an expose) and the strip under a line being
// typed in, for the built-in picture (drawn for the exposed part at each
// paint) and for a held picture of the same size (a skin's), both stretched
// from the full notebook height to the height left beside the big tool bar.

#include "bench/WidgetBenchmarkMain.h"
#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/pages/PageControls.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

const QSize kDrawnFor(1230, 788);
const QSize kShown(1230, 716);

void repaint(benchmark::State &state, bool builtIn, const QRect &part)
{
    QWidget window;
    window.resize(kShown + QSize(200, 100));
    PageBackground background(&window);
    background.setGeometry(QRect(QPoint(150, 60), kShown));
    if (builtIn)
        background.setBuiltInPicture(kDrawnFor);
    else
        background.setPicture(BuiltInPictures().render(SkinPicture::Background, kDrawnFor));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    const QRect rect = part.isValid() ? part : background.rect();
    for (auto _ : state)
        background.repaint(rect);
}

void BM_WholePageBuiltIn(benchmark::State &state)
{
    repaint(state, true, {});
}
void BM_WholePageHeldPicture(benchmark::State &state)
{
    repaint(state, false, {});
}
void BM_TypedLineBuiltIn(benchmark::State &state)
{
    repaint(state, true, QRect(40, 120, 500, 24));
}
void BM_TypedLineHeldPicture(benchmark::State &state)
{
    repaint(state, false, QRect(40, 120, 500, 24));
}

} // namespace

BENCHMARK(BM_WholePageBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePageHeldPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedLineBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedLineHeldPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
