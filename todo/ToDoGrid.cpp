#include "todo/ToDoGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kCellColour(245, 245, 255);
const QColor kHeaderColour(215, 228, 242);
const QColor kLineColour(0xc6, 0xcf, 0xdc);
const QColor kFocusColour(0x3f, 0x8c, 0xd8);
constexpr int kRowHeight = 26;
constexpr int kMinimumColumnWidth = 20;

QFont gridFont()
{
    QFont font(u"Tahoma"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(17);
    return font;
}

void paintHeaderCell(QPainter *p, const QRect &rect, const QString &text, bool bold, bool lines)
{
    p->save();
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, kHeaderColour.lighter(104));
    g.setColorAt(1, kHeaderColour);
    p->fillRect(rect, g);
    if (lines) {
        p->setPen(kLineColour);
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    QFont font = gridFont();
    font.setBold(bold);
    p->setFont(font);
    p->setPen(QColor(0x22, 0x2e, 0x3d));
    p->drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine,
                p->fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 6));
    p->restore();
}

// Data cells are always on white, on one line, vertically centred; the
// selected cell gets a thin frame instead of a coloured background.
class ToDoDelegate : public QStyledItemDelegate
{
public:
    explicit ToDoDelegate(ToDoGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.data(ToDoGridModel::IsHeaderRowRole).toBool()) {
            paintHeaderCell(p, option.rect, text, m_grid->gridModel()->list().headerTextBold, false);
            return;
        }
        p->save();
        p->fillRect(option.rect, Qt::white);
        p->setFont(gridFont());
        p->setPen(QColor(0x1c, 0x23, 0x2e));
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QString line = text;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        // A text wider than its cell ends in an ellipsis instead of being cut at
        // both sides, which a centred or right-aligned text would be.
        // A text wider than the padded cell gives up the padding on the side it
        // runs to, so a text that only just misses fits whole.
        QRect textRect = option.rect.adjusted(4, 0, -4, 0);
        if (p->fontMetrics().horizontalAdvance(line) > textRect.width()) {
            const bool left = align & Qt::AlignLeft;
            const bool right = align & Qt::AlignRight;
            textRect = option.rect.adjusted(left ? 4 : 1, 0, right ? -4 : -1, 0);
        }
        p->drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                    p->fontMetrics().elidedText(line, Qt::ElideRight, textRect.width()));
        if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected) {
            p->setPen(QPen(kFocusColour, 2));
            p->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The cell editor: a paste arrives on one line; Escape ends the
        // editing and keeps what was typed.
        auto *editor = qobject_cast<QLineEdit *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                QClipboard *clipboard = QGuiApplication::clipboard();
                const QString text = clipboard->text();
                const QString line = ToDoGrid::oneLine(text);
                if (line != text)
                    clipboard->setText(line);
            } else if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_grid->clearGridSelection();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        m_grid->setActiveEditor(editor);
        QObject::connect(editor, &QLineEdit::textEdited, m_grid, &ToDoGrid::editorTextEdited);
        editor->setFrame(false);
        editor->setFont(gridFont());
        editor->setStyleSheet(
            u"QLineEdit { background: white; border: 2px solid #3f8cd8; padding-left: 2px; }"_s);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        line->setText(index.data(Qt::EditRole).toString());
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        line->setAlignment(align);
    }

private:
    ToDoGrid *m_grid;
};

} // namespace

ToDoHeaderView::ToDoHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void ToDoHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const auto *grid = static_cast<const ToDoGrid *>(parentWidget());
    const bool bold = grid->gridModel()->list().headerTextBold;
    const bool lines = grid->showGrid();
    paintHeaderCell(painter, rect, model()->headerData(logicalIndex, Qt::Horizontal).toString(), bold, lines);
}

ToDoGrid::ToDoGrid(QWidget *parent) : QTableView(parent), m_model(new ToDoGridModel(this))
{
    setObjectName(u"ToDoGrid"_s);
    setHorizontalHeader(new ToDoHeaderView(this));
    setModel(m_model);
    setItemDelegate(new ToDoDelegate(this));
    setFont(gridFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(2);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(
        u"QTableView { background: #f5f5ff; gridline-color: #c6cfdc; selection-background-color: white; }"_s);

    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Q_EMIT menuRequested(viewport()->mapToGlobal(pos)); });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Q_EMIT menuRequested(horizontalHeader()->mapToGlobal(pos)); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int) { adjustColumnWidths(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < m_model->list().columnCount())
            m_model->list().columnWidths[column] = width;
    });
}

void ToDoGrid::setList(const ToDoList &list)
{
    m_model->setHeaderFixed(true);
    m_model->setList(list);
    horizontalHeader()->show();
    applyListLook();
}

void ToDoGrid::applyListLook()
{
    const ToDoList &list = m_model->list();
    const QList<int> widths = list.columnWidths;
    for (int c = 0; c < widths.size(); ++c)
        horizontalHeader()->resizeSection(c, widths.at(c));
    setShowGrid(list.drawGridLines);
    updateScrollBars();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

ToDoList ToDoGrid::list() const
{
    ToDoList out = m_model->list();
    for (int c = 0; c < out.columnCount(); ++c)
        out.columnWidths[c] = horizontalHeader()->sectionSize(c);
    return out;
}

int ToDoGrid::selectedGridRow() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return -1;
    return m_model->gridRow(current.row());
}

int ToDoGrid::selectedColumn() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return -1;
    return current.column();
}

void ToDoGrid::selectCell(int gridRow, int column)
{
    const QModelIndex index = m_model->index(m_model->modelRow(gridRow), column);
    if (index.isValid())
        setCurrentIndex(index);
}

void ToDoGrid::commitEditing()
{
    if (isEditing() && m_editor)
        commitData(m_editor);
}

void ToDoGrid::clearGridSelection()
{
    commitEditing();
    // Leaving the current cell commits and closes a running editor.
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
}

void ToDoGrid::setHeaderFixed(bool fixed)
{
    if (fixed == m_model->headerFixed())
        return;
    clearGridSelection();
    m_model->setHeaderFixed(fixed);
    horizontalHeader()->setVisible(fixed);
}

void ToDoGrid::setHeaderBold(bool bold)
{
    m_model->setHeaderBold(bold);
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

void ToDoGrid::setGridLines(bool on)
{
    m_model->list().drawGridLines = on;
    setShowGrid(on);
    horizontalHeader()->viewport()->update();
}

void ToDoGrid::addColumn()
{
    const int last = m_model->list().columnCount() - 1;
    const int w = horizontalHeader()->sectionSize(last) / 2;
    horizontalHeader()->resizeSection(last, qMax(2, w - 1));
    m_model->addColumn(qMax(2, w - 1));
    horizontalHeader()->resizeSection(last + 1, qMax(2, w - 1));
    adjustColumnWidths();
}

void ToDoGrid::removeLastColumn()
{
    m_model->removeLastColumn();
    adjustColumnWidths();
}

void ToDoGrid::adjustColumnWidths()
{
    const int columns = m_model->columnCount();
    if (columns < 1)
        return;
    // The room the cells have (grid lines are drawn inside the cells): the
    // grid less its frame and, when the rows need it, the vertical scroll bar.
    // Worked out from the sizes so that it holds before the grid is shown.
    const QRect inside = contentsRect();
    int rowsHeight = (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    for (int r = 0; r < m_model->rowCount() && rowsHeight <= inside.height(); ++r)
        rowsHeight += rowHeight(r);
    const int scrollBar =
        rowsHeight > inside.height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const int available = inside.width() - scrollBar;
    int sum = 0;
    for (int c = 0; c < columns; ++c)
        sum += horizontalHeader()->sectionSize(c);
    const int target = columns > 1 ? 1 : 0;
    const int width = horizontalHeader()->sectionSize(target) + available - sum;
    horizontalHeader()->resizeSection(target, width);
    for (int c = 0; c < columns; ++c)
        if (horizontalHeader()->sectionSize(c) < kMinimumColumnWidth)
            horizontalHeader()->resizeSection(c, kMinimumColumnWidth);
    updateScrollBars();
}

void ToDoGrid::updateScrollBars()
{
    setHorizontalScrollBarPolicy(m_model->columnCount() == 1 ? Qt::ScrollBarAlwaysOff
                                                             : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString ToDoGrid::oneLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

void ToDoGrid::copyCell(bool cut)
{
    const int row = selectedGridRow();
    const int column = selectedColumn();
    if (row < 0 || column < 0)
        return;
    const QString text = m_model->cell(row, column);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    if (cut)
        m_model->setCell(row, column, QString());
}

void ToDoGrid::pasteCell()
{
    const int row = selectedGridRow();
    const int column = selectedColumn();
    if (row < 0 || column < 0)
        return;
    m_model->setCell(row, column, oneLine(QGuiApplication::clipboard()->text()));
}

void ToDoGrid::keyPressEvent(QKeyEvent *event)
{
    if (!isEditing()) {
        if (event->matches(QKeySequence::Copy)) {
            copyCell(false);
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            copyCell(true);
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteCell();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            const int row = selectedGridRow();
            if (row >= 0)
                m_model->setCell(row, selectedColumn(), QString());
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            // A held key collapses or expands once, not back and forth.
            if (!event->isAutoRepeat())
                Q_EMIT escapePressed();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void ToDoGrid::mousePressEvent(QMouseEvent *event)
{
    // A click into the data rows while the header is being edited fixes it again.
    if (!m_model->headerFixed() && event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && m_model->gridRow(index.row()) > 0) {
            const int row = m_model->gridRow(index.row());
            setHeaderFixed(true);
            selectCell(row, index.column());
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void ToDoGrid::focusInEvent(QFocusEvent *event)
{
    // Focus alone selects nothing: the table starts without a selected cell.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ToDoGrid::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelUsed) {
        m_wheelUsed = true;
        selectCell(1, 0);
    }
    QTableView::wheelEvent(event);
}

void ToDoGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // A cell of blanks becomes truly empty when it is selected.
    const int row = m_model->gridRow(current.row());
    const QString text = m_model->cell(row, current.column());
    if (!text.isEmpty() && isBlankCell(text))
        m_model->setCell(row, current.column(), QString());
}
