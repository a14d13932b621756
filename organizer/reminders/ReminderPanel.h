#pragma once
// The reminder panel over the notebook: a header strip with the new, delete
// and calendar buttons and the close button, and the grid of entries. It is
// moved and resized by its header and borders and stays inside the notebook.

#include "organizer/printing/ListPrinter.h"
#include "organizer/reminders/core/PanelGeometry.h"
#include "organizer/reminders/core/ReminderRules.h"

#include <QFrame>
#include <QPageLayout>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class ReminderModel;

class ReminderPanel : public QFrame
{
    Q_OBJECT

public:
    ReminderPanel(ReminderModel &model, QWidget *parent);

    QTableView *grid() const { return m_grid; }
    QMenu *contextMenu() const { return m_menu; }

    // The notebook's rectangle in the parent's coordinates (the panel's bounds).
    std::function<QRect()> notebookRect;
    reminders::PanelLimits limits() const;

    // The grid's column widths (-1 hidden) and the column menu's check marks.
    reminders::ColumnWidths columnWidths() const;
    void setColumnWidths(const reminders::ColumnWidths &widths);
    std::array<bool, reminderColumnCount> columnsChecked() const;
    void setColumnsChecked(const std::array<bool, reminderColumnCount> &checked);

    // adjustAllColumnWidthsWithEvenSpace and adjustAllColumnWidths.
    void spreadColumnsEvenly();
    void fitColumnsToContents();
    // Places the inner controls after a size change.
    void layoutInner();
    // Shows the active delete button only while a data row is current.
    void updateDeleteButton();
    // clearReminderSelection.
    void clearSelection();
    // The grid row (0-based entry index) that is current, -1 for none.
    int currentEntry() const;
    void selectEntry(int index);
    // The list as printed: the grid's columns (hidden ones -1), the header
    // row and every row of the grid.
    printing::PrintTable printTable() const;

Q_SIGNALS:
    void newDateRequested();
    void changeRequested(int entry);
    void deleteRequested(int entry);
    void closeRequested();
    // The calendar picture: open or close the calendar panel.
    void calendarRequested();
    // "Print Portrait" / "Print Landscape".
    void printRequested(QPageLayout::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int zoneAt(const QPoint &pos) const;
    void columnItemClicked(int column);
    void openMenu(const QPoint &globalPos);
    bool hasEntries() const;

    ReminderModel &m_model;
    QTableView *m_grid = nullptr;
    QToolButton *m_newDate = nullptr;
    QToolButton *m_deleteDate = nullptr;
    QToolButton *m_openCalendar = nullptr;
    QToolButton *m_close = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_change = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_printPortrait = nullptr;
    QAction *m_printLandscape = nullptr;
    std::array<QAction *, reminderColumnCount> m_columnItems{};
    int m_dragZone = 0;
    QPoint m_dragStart;
    QRect m_startRect;
    bool m_borderDragged = false;
};
