#include "organizer/notebook/CategoryDrop.h"

#include "organizer/notebook/PageMetrics.h"

#include <cstdlib>

namespace CategoryDrop {

int targetPlace(const Release &release)
{
    const int k = release.number;
    const int dx = std::abs(release.left - release.startLeft);
    const int dy = std::abs(release.top - release.startTop);
    // Only a mainly vertical drag of more than one button height moves.
    if (!(dx < release.width && dy > release.height))
        return k;
    const int centre = release.top + roundHalfEven(release.height / 2.0);
    if (release.arrowUpVisible && centre <= release.arrowUpCentre)
        return 0;
    if (release.arrowDownVisible && centre > release.arrowDownCentre)
        return 21;
    int above = 0;
    for (const int startCentre : release.startCentres)
        if (startCentre < centre)
            ++above;
    if (above > k)
        return above;
    if (above == k)
        return k;
    return above + 1;
}

int steps(const Release &release)
{
    return targetPlace(release) - release.number;
}

} // namespace CategoryDrop
