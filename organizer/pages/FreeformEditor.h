#pragma once
// The freeform layout editor of the shown page: every visible field is
// framed and can be moved and resized with the mouse on the page grid;
// fields are inserted, split, deleted and given or relieved of their
// description line. Ok renumbers the fields in reading order and makes the
// page a freeform page; Cancel (also any navigation away) puts the page back
// exactly as it was, text of deleted or reused fields included.

#include "organizer/notebook/FreeformGeometry.h"
#include "organizer/pages/FreeformOverlay.h"
#include "organizer/storage/CategoryColors.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <map>

class FreeformPanel;
class LineField;
class NotebookHost;
class NotebookPages;
class PageControls;
class QWidget;
class RichTextField;
class StorageContext;

class FreeformEditor : public QObject
{
    Q_OBJECT
public:
    FreeformEditor(QWidget *window, NotebookPages &notebook, NotebookHost &host, StorageContext &storage);
    ~FreeformEditor() override;

    // ---- hooks of the parts built elsewhere ---------------------------------
    // A running search is stopped (opening, pressing a frame).
    std::function<void()> stopSearch;
    // The tool bars are shown, and showing or hiding them. Unset, the editor
    // only makes room for its panel by refitting the notebook.
    std::function<bool()> toolBarsVisible;
    std::function<void(bool)> setToolBarsVisible;
    // The tool bars' rectangles the panel covers (both, in window coordinates).
    void setToolBarRects(const QRect &bigToolBar, const QRect &smallToolBar);

    bool freeformModeOn() const { return m_on; }
    // Made when first needed: most sessions never arrange a page.
    FreeformPanel *panel();
    FreeformOverlay *overlay() const { return m_overlay; }
    // The notebook page being arranged (1-based), 0 when closed.
    int page() const { return m_on ? m_page : 0; }
    int selectedShape() const { return m_selected; }

    // mnuFreeformModeStartClick: opens the editor unless it is open (menu, F5).
    void mnuFreeformModeStartClick();
    void DisplayFreeformPanel();
    void HideFreeformPanel();
    void xpbFreeformOkayClick();
    void xpbFreeformCancelClick();
    void imgFreeformInsertFieldClick();
    void imgFreeformSplitFieldClick();
    void imgFreeformDeleteFieldClick();
    void imgFreeformToggleDescriptionClick();
    // bringAllTextFieldsInTheRightSequence: fields 1 … k in reading order.
    void bringAllTextFieldsInTheRightSequence(int page);
    int getNumberOfVisibleShapes() const;

    // The editor's keys: Enter Ok, Delete/Backspace delete, Insert insert,
    // Home description line, End split, each while its button is shown.
    // True for those keys (they never reach a field while the editor is open).
    bool freeformKey(int key);

    // The mouse on the frames, in notebook-page pixels (tests drive these).
    void shpOnMouseDown(int shape, const QPoint &inShape, const QPoint &global);
    void shpOnMouseMove(const QPoint &global);
    void shpOnMouseUp();
    bool GetDraggingControl() const { return m_dragState != 0; }

    // getUpperQuirewellElement and its siblings for the controls of a page:
    // the visible title line, description line or text field next to `from`
    // on `side`, null for none (also for a control that is no page element).
    static QWidget *neighbourOfControl(const PageControls &pages, QWidget *from, freeform::Side side);

private:
    struct SavedField
    {
        QByteArray rtf;
        bool pending = false;
        QString description;
        categorycolor::Value fieldBackground = categorycolor::clWhite;
        categorycolor::Value lineFont = categorycolor::clBlack;
        categorycolor::Value lineBackground = categorycolor::clWhite;
    };

    RichTextField *field(int n) const;
    LineField *line(int n) const;
    bool lineVisible(int n) const;
    QList<freeform::PageElement> elements() const;
    void placeShape(int n);
    void computeShapeDragLimits();
    void dropSelection();
    void updateButtons(bool withSelection);
    // Remembers field n's text and colours before the editor first changes them.
    void keep(int n);
    // Empties a field and its description line (white, black font).
    void emptyField(int n);
    // The field an insert or split uses: the last hidden one, or a new one; 0 at the limit.
    int unusedField();
    void setTyping(bool allowed);
    void fatalMissingElement();

    QWidget *m_window;
    NotebookPages &m_notebook;
    NotebookHost &m_host;
    StorageContext &m_storage;
    FreeformPanel *m_panel = nullptr;
    QPointer<FreeformOverlay> m_overlay;
    QRect m_bigToolBar;
    QRect m_smallToolBar;

    bool m_on = false;
    int m_page = 0;
    int m_selected = 0;
    int m_dragState = 0;
    freeform::DragLimits m_limits;
    QPoint m_lastMouse;
    int m_minimumFieldWidth = 0;
    int m_minimumFieldHeight = 0;
    bool m_toolbarsWereHidden = false;
    bool m_refittedHere = false;
    // The notebook before the editor made room for its panel.
    QRect m_notebookGeometry;
    PageMetrics m_notebookMetrics;
    std::map<int, SavedField> m_saved;
    QSet<int> m_created;
};
