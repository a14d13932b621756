#include "organizer/pages/FreeformEditor.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/pages/FreeformOverlay.h"
#include "organizer/pages/FreeformPanel.h"
#include "organizer/pages/NotebookHost.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryDesignNames.h"
#include "organizer/storage/RelativeRect.h"
#include "organizer/storage/StorageContext.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace freeform;

namespace {

// The busy cursor for the time of a scan, also on an early way out.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

const char *const kMadeReadOnly = "qwFreeformReadOnly";

void setReadOnlyForEditor(QWidget *control, bool readOnly)
{
    if (!control)
        return;
    auto apply = [control](bool on) {
        if (auto *rich = qobject_cast<QTextEdit *>(control))
            rich->setReadOnly(on);
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setReadOnly(on);
    };
    // Only what the editor itself made read-only is given back.
    if (readOnly) {
        const bool already =
            qobject_cast<QTextEdit *>(control)
                ? static_cast<QTextEdit *>(control)->isReadOnly()
                : qobject_cast<QLineEdit *>(control) && static_cast<QLineEdit *>(control)->isReadOnly();
        if (already)
            return;
        control->setProperty(kMadeReadOnly, true);
        apply(true);
    } else if (control->property(kMadeReadOnly).toBool()) {
        control->setProperty(kMadeReadOnly, QVariant());
        apply(false);
    }
}

} // namespace

FreeformEditor::FreeformEditor(QWidget *window, NotebookPages &notebook, NotebookHost &host,
                               StorageContext &storage)
    : QObject(window), m_window(window), m_notebook(notebook), m_host(host), m_storage(storage)
{
}

FreeformPanel *FreeformEditor::panel()
{
    if (m_panel)
        return m_panel;
    // Hidden until a page is arranged; its button pictures are drawn then.
    m_panel = new FreeformPanel(m_window);
    connect(m_panel, &FreeformPanel::insertClicked, this, &FreeformEditor::imgFreeformInsertFieldClick);
    connect(m_panel, &FreeformPanel::splitClicked, this, &FreeformEditor::imgFreeformSplitFieldClick);
    connect(m_panel, &FreeformPanel::deleteClicked, this, &FreeformEditor::imgFreeformDeleteFieldClick);
    connect(m_panel, &FreeformPanel::toggleDescriptionClicked, this,
            &FreeformEditor::imgFreeformToggleDescriptionClick);
    connect(m_panel, &FreeformPanel::okClicked, this, &FreeformEditor::xpbFreeformOkayClick);
    connect(m_panel, &FreeformPanel::cancelClicked, this, &FreeformEditor::xpbFreeformCancelClick);
    return m_panel;
}

FreeformEditor::~FreeformEditor() = default;

void FreeformEditor::setToolBarRects(const QRect &bigToolBar, const QRect &smallToolBar)
{
    m_bigToolBar = bigToolBar;
    m_smallToolBar = smallToolBar;
    if (m_on)
        panel()->placeOver(QRect(m_bigToolBar.x(), m_bigToolBar.y(), m_bigToolBar.width(),
                                 m_smallToolBar.y() + m_smallToolBar.height() - m_bigToolBar.y()));
}

RichTextField *FreeformEditor::field(int n) const
{
    return m_notebook.pages().fieldControl(m_page, n, false);
}

LineField *FreeformEditor::line(int n) const
{
    return m_notebook.pages().existingDescriptionLine(m_page, n);
}

bool FreeformEditor::lineVisible(int n) const
{
    const LineField *l = line(n);
    return l && !l->isHidden();
}

int FreeformEditor::getNumberOfVisibleShapes() const
{
    return m_overlay ? m_overlay->visibleShapes() : -1;
}

QList<PageElement> FreeformEditor::elements() const
{
    QList<PageElement> list;
    PageControls &pages = m_notebook.pages();
    if (LineField *title = pages.existingTitleLine(m_page); title && !title->isHidden())
        list.append({ElementKind::Title, 0, Edges::of(title->geometry())});
    for (int n = 1; n <= pages.existingFieldCount(m_page); ++n) {
        RichTextField *rich = field(n);
        if (!rich || rich->isHidden())
            continue;
        if (lineVisible(n))
            list.append({ElementKind::Description, n, Edges::of(line(n)->geometry())});
        list.append({ElementKind::TextField, n, Edges::of(rich->geometry())});
    }
    return list;
}

void FreeformEditor::placeShape(int n)
{
    RichTextField *rich = field(n);
    FreeformOverlay::Shape &shape = m_overlay->shape(n);
    shape.visible = rich && !rich->isHidden();
    if (rich)
        shape.edges = shapeAroundField(rich->geometry(), lineVisible(n), m_notebook.pages().metrics());
    m_overlay->update();
}

void FreeformEditor::setTyping(bool allowed)
{
    PageControls &pages = m_notebook.pages();
    setReadOnlyForEditor(pages.existingTitleLine(m_page), !allowed);
    for (int n = 1; n <= pages.existingFieldCount(m_page); ++n) {
        setReadOnlyForEditor(field(n), !allowed);
        setReadOnlyForEditor(line(n), !allowed);
    }
}

// ---- opening and closing ----------------------------------------------------

void FreeformEditor::mnuFreeformModeStartClick()
{
    if (!m_on)
        DisplayFreeformPanel();
}

void FreeformEditor::DisplayFreeformPanel()
{
    const TraceScope trace(u"DisplayFreeformPanel"_s);
    if (m_on)
        return;
    if (m_notebook.maximizeModeOn())
        m_notebook.TurnMaximizeModeOff();
    if (!m_host.lockActualCategoryForEdit())
        return;
    m_on = true;
    m_page = m_notebook.tabView().selectedNotebookPage();
    m_saved.clear();
    m_created.clear();
    m_selected = 0;
    m_dragState = 0;
    if (stopSearch)
        stopSearch();

    // The panel takes the tool bars' place, so they are shown for the time of the editor.
    const bool shown = toolBarsVisible ? toolBarsVisible() : false;
    m_toolbarsWereHidden = !shown;
    m_refittedHere = false;
    if (!shown) {
        if (setToolBarsVisible) {
            setToolBarsVisible(true);
        } else {
            m_notebookGeometry = m_notebook.pages().geometry();
            m_notebookMetrics = m_notebook.pages().metrics();
            m_notebook.ScaleNotebookHeight(true);
            m_refittedHere = true;
        }
    }
    if (QWidget *toggle = m_window->findChild<QWidget *>(u"pnlMenuAufZu"_s))
        toggle->hide();

    panel()->placeOver(QRect(m_bigToolBar.x(), m_bigToolBar.y(), m_bigToolBar.width(),
                             m_smallToolBar.y() + m_smallToolBar.height() - m_bigToolBar.y()));
    panel()->show();
    panel()->raise();

    PageControls &pages = m_notebook.pages();
    QWidget *pageWidget = pages.notebookPage(m_page);
    m_overlay = new FreeformOverlay(pageWidget);
    m_overlay->setGeometry(pageWidget->rect());
    m_overlay->pressed = [this](int shape, const QPoint &inShape, const QPoint &global) {
        shpOnMouseDown(shape, inShape, global);
    };
    m_overlay->dragged = [this](const QPoint &global) { shpOnMouseMove(global); };
    m_overlay->released = [this] { shpOnMouseUp(); };
    m_overlay->dragging = [this] { return GetDraggingControl(); };
    for (int n = 1; n <= pages.existingFieldCount(m_page); ++n)
        placeShape(n);
    setTyping(false);
    m_overlay->show();
    m_overlay->raise();

    const PageMetrics &metrics = pages.metrics();
    m_minimumFieldWidth = minimumFieldWidth(metrics);
    m_minimumFieldHeight = minimumFieldHeight(metrics);
    updateButtons(false);

    m_notebook.tabSet()->setEnabled(false);
    m_notebook.pageIcon(PageTabView::NewTab)->hide();
    m_notebook.pageIcon(PageTabView::NewTabDeactivated)->show();
    m_notebook.pageIcon(PageTabView::DeleteTab)->hide();
    m_notebook.pageIcon(PageTabView::DeleteTabDeactivated)->show();
    panel()->setFocus();
}

void FreeformEditor::HideFreeformPanel()
{
    const TraceScope trace(u"HideFreeformPanel"_s);
    if (!m_on)
        return;
    m_on = false;
    panel()->hide();
    m_notebook.tabSet()->setEnabled(true);
    m_dragState = 0;
    m_selected = 0;
    delete m_overlay.data();
    m_notebook.tabView().activateOrDeactivatePageIcons();
    setTyping(true);
    if (QWidget *toggle = m_window->findChild<QWidget *>(u"pnlMenuAufZu"_s))
        toggle->show();
    if (m_toolbarsWereHidden) {
        if (m_refittedHere)
            m_notebook.restoreNotebookFit(m_notebookGeometry, m_notebookMetrics);
        else if (setToolBarsVisible)
            setToolBarsVisible(false);
    }
}

void FreeformEditor::xpbFreeformCancelClick()
{
    const TraceScope trace(u"xpbFreeformCancelClick"_s);
    if (!m_on)
        return;
    const int page = m_page;
    HideFreeformPanel();
    // What the editor emptied or recoloured comes back as it was.
    PageControls &pages = m_notebook.pages();
    for (const auto &[n, saved] : m_saved) {
        RichTextField *rich = pages.fieldControl(page, n, false);
        if (!rich)
            continue;
        rich->loadRtf(saved.rtf);
        PageControls::setFieldBackground(rich, saved.fieldBackground);
        if (LineField *l = pages.existingDescriptionLine(page, n)) {
            if (l->text() != saved.description)
                l->setText(saved.description);
            PageControls::setLineColours(l, saved.lineFont, saved.lineBackground);
        }
    }
    m_saved.clear();
    TPageLayout &layout = m_notebook.pageLayouts().page(page);
    m_notebook.makePageDesign(page, layout.pageDesign);
    // Fields made by this session did not exist before it.
    for (const int n : std::as_const(m_created)) {
        if (RichTextField *rich = pages.fieldControl(page, n, false))
            rich->hide();
        if (LineField *l = pages.existingDescriptionLine(page, n))
            l->hide();
        layout.field(n).fieldVisible = false;
        layout.field(n).fieldHasDescription = false;
    }
    m_created.clear();
}

void FreeformEditor::xpbFreeformOkayClick()
{
    const TraceScope trace(u"xpbFreeformOkayClick"_s);
    if (!m_on)
        return;
    if (m_notebook.maximizeModeOn())
        m_storage.reporter().showError(diagnostics::undiscoveredBugTextAfterDetail(
            u"Error! Freeform Mode is active while field is maximized!"_s));
    bringAllTextFieldsInTheRightSequence(m_page);
    if (!m_on)
        return; // a lost control ended the program
    PageControls &pages = m_notebook.pages();
    const PageMetrics &metrics = pages.metrics();
    TPageLayout &layout = m_notebook.pageLayouts().page(m_page);
    for (int n = 1; n <= pages.existingFieldCount(m_page); ++n) {
        RichTextField *rich = field(n);
        TFieldLayout &stored = layout.field(n);
        if (rich->isHidden()) {
            stored.fieldVisible = false;
            continue;
        }
        stored.fieldVisible = true;
        const QRect relativeRect = relative::pixelsToRelative(rich->geometry(), metrics.notebookWidth,
                                                              metrics.notebookHeight, false);
        stored.fieldLeft = relativeRect.x();
        stored.fieldTop = relativeRect.y();
        stored.fieldWidth = relativeRect.width();
        stored.fieldHeight = relativeRect.height();
        if (lineVisible(n)) {
            stored.fieldHasDescription = true;
            line(n)->setGeometry(metrics.descriptionRectFor(rich->geometry()));
        } else {
            stored.fieldHasDescription = false;
            if (LineField *l = line(n)) {
                if (!l->text().isEmpty())
                    l->setText(QString());
                PageControls::setLineColours(l, categorycolor::clBlack, categorycolor::clWhite);
            }
        }
    }
    m_saved.clear();
    m_created.clear();
    m_notebook.makePageDesign(m_page, designnames::freeformDesign);
    HideFreeformPanel();
}

// ---- the frames and the mouse ----------------------------------------------------

void FreeformEditor::updateButtons(bool withSelection)
{
    const int visible = getNumberOfVisibleShapes();
    panel()->setButtonEnabled(FreeformPanel::Insert, visible < kMaxFields);
    panel()->setButtonEnabled(FreeformPanel::Split, withSelection && visible < kMaxFields);
    panel()->setButtonEnabled(FreeformPanel::Delete, withSelection && visible >= 2);
    panel()->setButtonEnabled(FreeformPanel::ToggleDescription, withSelection);
}

void FreeformEditor::dropSelection()
{
    if (m_selected && m_overlay)
        m_overlay->shape(m_selected).pen = FreeformOverlay::Black;
    m_selected = 0;
    if (m_overlay)
        m_overlay->update();
}

void FreeformEditor::computeShapeDragLimits()
{
    if (!m_selected || !m_overlay)
        return;
    m_limits = shapeDragLimits(m_overlay->shape(m_selected).edges, m_selected, lineVisible(m_selected),
                               elements(), m_notebook.pages().metrics());
}

void FreeformEditor::shpOnMouseDown(int shape, const QPoint &inShape, const QPoint &global)
{
    if (!m_on || !m_overlay)
        return;
    if (stopSearch)
        stopSearch();
    if (shape < 1 || shape > kMaxFields || !m_overlay->shape(shape).visible)
        return;
    const QRect r = m_overlay->shape(shape).edges.toRect();
    m_dragState = shapeHandle(inShape.x(), inShape.y(), r.width(), r.height());
    if (m_dragState == 0)
        return;
    m_overlay->raiseShape(shape);
    m_lastMouse = global;
    for (int n = 1; n <= kMaxFields; ++n)
        m_overlay->shape(n).pen = FreeformOverlay::Black;
    m_overlay->shape(shape).pen = FreeformOverlay::Red;
    m_selected = shape;
    updateButtons(true);
    if (RichTextField *rich = field(shape)) {
        rich->raise();
        if (LineField *l = line(shape))
            l->raise();
    }
    m_overlay->raise();
    computeShapeDragLimits();
}

void FreeformEditor::shpOnMouseMove(const QPoint &global)
{
    if (!m_on || !m_dragState || !m_selected || !m_overlay)
        return;
    const int dx = global.x() - m_lastMouse.x();
    const int dy = global.y() - m_lastMouse.y();
    m_lastMouse = global;
    FreeformOverlay::Shape &shape = m_overlay->shape(m_selected);
    const Edges moved =
        dragShape(m_dragState, shape.edges, dx, dy, m_limits, m_minimumFieldWidth, m_minimumFieldHeight);
    const auto [horizontal, vertical] = shrinkDirections(m_dragState, dx, dy);
    RichTextField *rich = field(m_selected);
    if (rich && (horizontal || vertical)) {
        const bool withLine = lineVisible(m_selected);
        const FieldPlace current{rich->geometry(), withLine ? line(m_selected)->geometry() : QRect(),
                                 shape.edges};
        const FieldPlace place = followShrinkingShape(moved, current, horizontal, vertical, withLine,
                                                      m_notebook.pages().metrics());
        rich->setGeometry(place.field);
        if (withLine)
            line(m_selected)->setGeometry(place.description);
    }
    shape.edges = moved;
    computeShapeDragLimits();
    m_overlay->update();
}

void FreeformEditor::shpOnMouseUp()
{
    if (!m_dragState || !m_overlay)
        return;
    m_dragState = 0;
    if (!m_selected)
        return;
    FreeformOverlay::Shape &shape = m_overlay->shape(m_selected);
    shape.pen = FreeformOverlay::Blue;
    const bool withLine = lineVisible(m_selected);
    const FieldPlace place = snapFieldIntoShape(shape.edges, withLine, m_notebook.pages().metrics());
    if (RichTextField *rich = field(m_selected))
        rich->setGeometry(place.field);
    if (withLine)
        line(m_selected)->setGeometry(place.description);
    shape.edges = place.shape;
    m_overlay->update();
}

// ---- the buttons ---------------------------------------------------------------

void FreeformEditor::keep(int n)
{
    if (m_saved.count(n))
        return;
    PageControls &pages = m_notebook.pages();
    RichTextField *rich = field(n);
    if (!rich)
        return;
    SavedField saved;
    if (const QByteArray *pending = pages.pendingRtf(m_page, n)) {
        saved.rtf = *pending;
        saved.pending = true;
    } else {
        saved.rtf = rich->saveRtf();
    }
    saved.fieldBackground = PageControls::backgroundColour(rich);
    if (LineField *l = line(n)) {
        saved.description = l->text();
        saved.lineFont = PageControls::fontColour(l);
        saved.lineBackground = PageControls::backgroundColour(l);
    }
    m_saved[n] = saved;
}

void FreeformEditor::emptyField(int n)
{
    PageControls &pages = m_notebook.pages();
    RichTextField *rich = field(n);
    if (!rich)
        return;
    pages.dropPendingRtf(m_page, n);
    if (!rich->document()->isEmpty() || rich->isChangedSinceLoad())
        rich->loadRtf({});
    PageControls::setFieldBackground(rich, categorycolor::clWhite);
    if (LineField *l = line(n)) {
        if (!l->text().isEmpty())
            l->setText(QString());
        PageControls::setLineColours(l, categorycolor::clBlack, categorycolor::clWhite);
    }
}

int FreeformEditor::unusedField()
{
    PageControls &pages = m_notebook.pages();
    const int existing = pages.existingFieldCount(m_page);
    for (int n = existing; n >= 1; --n)
        if (field(n)->isHidden())
            return n;
    if (existing >= kMaxFields)
        return 0;
    const int n = existing + 1;
    pages.textField(m_page, n);
    pages.descriptionLine(m_page, n);
    m_created.insert(n);
    setReadOnlyForEditor(field(n), true);
    setReadOnlyForEditor(line(n), true);
    return n;
}

void FreeformEditor::imgFreeformInsertFieldClick()
{
    if (!m_on || !m_overlay || getNumberOfVisibleShapes() >= kMaxFields)
        return;
    try {
        std::optional<QPointF> place;
        {
            const BusyCursor busy;
            QList<Edges> shapes;
            for (int n = 1; n <= kMaxFields; ++n)
                if (m_overlay->shape(n).visible)
                    shapes.append(m_overlay->shape(n).edges);
            place = findFreePlace(shapes, m_notebook.pages().metrics());
        }
        if (!place) {
            m_storage.reporter().showInformation(
                u"It is not enough free space to insert a new field.\r\nPlease make new space and click the button again"_s);
            return;
        }
        const int n = unusedField();
        if (!n)
            return;
        // A field hidden by an earlier design may still hold its text.
        keep(n);
        emptyField(n);
        const PageMetrics &metrics = m_notebook.pages().metrics();
        const QRect rect = insertedFieldRect(*place, metrics);
        RichTextField *rich = field(n);
        rich->setGeometry(rect);
        setReadOnlyForEditor(rich, true);
        rich->show();
        rich->raise();
        LineField *l = m_notebook.pages().descriptionLine(m_page, n);
        l->setGeometry(metrics.descriptionRectFor(rect));
        setReadOnlyForEditor(l, true);
        l->show();
        l->raise();
        placeShape(n);
        m_overlay->shape(n).pen = FreeformOverlay::Black;
        m_overlay->raise();
        dropSelection();
        updateButtons(false);
        panel()->setFocus();
    } catch (...) {
        m_storage.reporter().showError(u"Exception in imgFreeformInsertFieldClick!"_s);
    }
}

void FreeformEditor::imgFreeformSplitFieldClick()
{
    if (!m_on || !m_overlay || !m_selected || getNumberOfVisibleShapes() >= kMaxFields)
        return;
    RichTextField *rich = field(m_selected);
    if (!rich)
        return;
    const PageMetrics &metrics = m_notebook.pages().metrics();
    const bool withLine = lineVisible(m_selected);
    const SplitResult split = splitField(rich->geometry(), withLine, metrics);
    if (split.tooSmall) {
        m_storage.reporter().showInformation(
            u"The field is to small to be split.\r\nPlease choose a bigger field."_s);
        return;
    }
    const int n = unusedField();
    if (!n)
        return;
    rich->setGeometry(split.kept);
    if (withLine)
        line(m_selected)->setGeometry(metrics.descriptionRectFor(split.kept));
    placeShape(m_selected);

    // A field hidden by an earlier design may still hold its text.
    keep(n);
    emptyField(n);
    RichTextField *created = field(n);
    created->setGeometry(split.created);
    PageControls::setFieldBackground(created, PageControls::backgroundColour(rich));
    setReadOnlyForEditor(created, true);
    created->show();
    created->raise();
    if (withLine) {
        LineField *source = line(m_selected);
        LineField *l = m_notebook.pages().descriptionLine(m_page, n);
        PageControls::setLineColours(l, PageControls::fontColour(source),
                                     PageControls::backgroundColour(source));
        l->setGeometry(metrics.descriptionRectFor(split.created));
        setReadOnlyForEditor(l, true);
        l->show();
        l->raise();
    } else if (LineField *l = line(n)) {
        l->hide();
    }
    placeShape(n);
    m_overlay->raise();
    dropSelection();
    updateButtons(false);
    panel()->setFocus();
}

void FreeformEditor::imgFreeformDeleteFieldClick()
{
    if (!m_on || !m_overlay || !m_selected || getNumberOfVisibleShapes() < 2)
        return;
    RichTextField *rich = field(m_selected);
    if (!rich)
        return;
    const notebookrules::PageState state =
        pageState(m_notebook.session().snapshotOfPage(m_page, 0), QString());
    if (!notebookrules::checkIfFieldsEmptyOnPageBeginningWith(state, m_selected, m_selected) &&
        !m_storage.reporter().askYesNo(u"The field is not empty. Do you really want to delete it?"_s))
        return;
    // Cancel brings the field back with its text; only Ok makes the deletion stay.
    keep(m_selected);
    rich->hide();
    emptyField(m_selected);
    if (LineField *l = line(m_selected))
        l->hide();
    m_overlay->shape(m_selected).visible = false;
    dropSelection();
    updateButtons(false);
    panel()->setButtonEnabled(FreeformPanel::Insert, true);
    panel()->setFocus();
}

void FreeformEditor::imgFreeformToggleDescriptionClick()
{
    if (!m_on || !m_overlay || !m_selected)
        return;
    RichTextField *rich = field(m_selected);
    if (!rich)
        return;
    const PageMetrics &metrics = m_notebook.pages().metrics();
    const int offset = metrics.descriptionOffset;
    QRect r = rich->geometry();
    if (lineVisible(m_selected)) {
        line(m_selected)->hide();
        r.setTop(r.top() - offset);
        rich->setGeometry(r);
    } else {
        keep(m_selected);
        r.setTop(r.top() + offset);
        rich->setGeometry(r);
        LineField *l = m_notebook.pages().descriptionLine(m_page, m_selected);
        PageControls::setLineColours(l, PageControls::fontColour(l), PageControls::backgroundColour(rich));
        l->setGeometry(metrics.descriptionRectFor(r));
        setReadOnlyForEditor(l, true);
        l->show();
        l->raise();
    }
    m_overlay->raise();
    m_overlay->update();
}

// ---- renumbering ----------------------------------------------------------------

void FreeformEditor::fatalMissingElement()
{
    m_storage.reporter().showError(u"Fatal Error: Quirewell element is missing!"_s);
    m_on = false;
    if (m_storage.emergencyExit)
        m_storage.emergencyExit();
}

void FreeformEditor::bringAllTextFieldsInTheRightSequence(int page)
{
    const TraceScope trace(u"bringAllTextFieldsInTheRightSequence"_s);
    PageControls &pages = m_notebook.pages();
    QList<NumberedField> fields;
    for (int n = 1; n <= pages.existingFieldCount(page); ++n) {
        RichTextField *rich = pages.fieldControl(page, n, false);
        if (!rich) {
            fatalMissingElement();
            return;
        }
        fields.append({!rich->isHidden(), rich->x(), rich->y()});
    }
    const Renumbering order = renumberInReadingOrder(fields);
    if (order.badCoordinates)
        m_storage.reporter().showError(
            u"Error: Quirewell element coordinates seam to be wrong! To prevent data loss, please restart Quirewell!"_s);
    for (const auto &[a, b] : order.swaps) {
        if (!pages.switchFieldsAndDescriptionLines(page, a, b)) {
            fatalMissingElement();
            return;
        }
    }
}

// ---- keys ---------------------------------------------------------------------------

bool FreeformEditor::freeformKey(int key)
{
    if (!m_on)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        xpbFreeformOkayClick();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (panel()->buttonEnabled(FreeformPanel::Delete))
            imgFreeformDeleteFieldClick();
        return true;
    case Qt::Key_Insert:
        if (panel()->buttonEnabled(FreeformPanel::Insert))
            imgFreeformInsertFieldClick();
        return true;
    case Qt::Key_Home:
        if (panel()->buttonEnabled(FreeformPanel::ToggleDescription))
            imgFreeformToggleDescriptionClick();
        return true;
    case Qt::Key_End:
        if (panel()->buttonEnabled(FreeformPanel::Split))
            imgFreeformSplitFieldClick();
        return true;
    default:
        return false;
    }
}

// ---- the caret's neighbours ---------------------------------------------------------

QWidget *FreeformEditor::neighbourOfControl(const PageControls &pages, QWidget *from, Side side)
{
    if (!from)
        return nullptr;
    const int page = names::getPageNumberOfQuirewellElement(from->objectName());
    if (page < 1 || page > kMaxPages)
        return nullptr;
    QList<PageElement> list;
    QList<QWidget *> controls;
    auto add = [&](QWidget *control, ElementKind kind, int n) {
        if (!control || control->isHidden())
            return;
        list.append({kind, n, Edges::of(control->geometry())});
        controls.append(control);
    };
    add(pages.existingTitleLine(page), ElementKind::Title, 0);
    for (int n = 1; n <= pages.existingFieldCount(page); ++n) {
        RichTextField *rich = pages.existingTextField(page, n);
        if (!rich || rich->isHidden())
            continue;
        add(pages.existingDescriptionLine(page, n), ElementKind::Description, n);
        add(rich, ElementKind::TextField, n);
    }
    const int at = int(controls.indexOf(from));
    if (at < 0)
        return nullptr;
    const int found = neighbourOfElement(list.at(at), side, list);
    return found < 0 ? nullptr : controls.at(found);
}
