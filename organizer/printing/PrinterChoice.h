#pragma once
// Where a print goes: the print dialog offers the printers of the system
// (CUPS) and printing to a PDF file, so a machine without a printer prints
// too. Tests put their own choice in its place.

#include <functional>

class QPrinter;
class QWidget;

namespace printing {

// Shows the print dialog over `parent` for `printer`; false when cancelled.
bool askForPrinter(QPrinter &printer, QWidget *parent);

// Fills in the printer (or leaves it as it is) and says whether to print.
using PrinterChoice = std::function<bool(QPrinter &printer)>;

// The hourglass while something prints; the cursor before it comes back on
// every path.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace printing
