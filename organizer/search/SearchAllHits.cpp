#include "organizer/search/SearchAllHits.h"

#include "organizer/notebook/NotebookNames.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/storage/ColumnStore.h"
#include "platform/widgets/AdvTabSet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using search::ElementKind;

namespace {

constexpr int kHitRole = Qt::UserRole;
constexpr int kMarkStartRole = Qt::UserRole + 1;
constexpr int kMarkLengthRole = Qt::UserRole + 2;
enum Column { CategoryColumn, PageColumn, ElementColumn, ContextColumn };

// The context column: the line of the hit with the word drawn bold on yellow.
class ContextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int start = index.data(kMarkStartRole).toInt();
        const int length = index.data(kMarkLengthRole).toInt();
        if (length <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QRect r = option.rect.adjusted(4, 0, -4, 0);
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics plainMetrics(option.font);
        const QFontMetrics boldMetrics(bold);
        // The word stays in sight: the text before it is cut from the left
        // to at most a third of the room, the text after it from the right.
        const QString word = text.mid(start, length);
        const int wordWidth = std::min(boldMetrics.horizontalAdvance(word) + 2, r.width());
        const int beforeRoom =
            std::min(plainMetrics.horizontalAdvance(text.left(start)), (r.width() - wordWidth) / 3);
        const QString before = plainMetrics.elidedText(text.left(start), Qt::ElideLeft, beforeRoom);
        const int beforeWidth = plainMetrics.horizontalAdvance(before);
        const QColor ink = option.state & QStyle::State_Selected
                               ? option.palette.color(QPalette::HighlightedText)
                               : QColor(Qt::black);
        painter->setPen(ink);
        painter->setFont(option.font);
        painter->drawText(QRect(r.left(), r.top(), beforeWidth, r.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, before);
        const QRect wordRect(r.left() + beforeWidth, r.top(), wordWidth, r.height());
        painter->fillRect(wordRect, QColor(255, 240, 120));
        painter->setPen(Qt::black);
        painter->setFont(bold);
        painter->drawText(wordRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          boldMetrics.elidedText(word, Qt::ElideRight, wordWidth));
        const QRect afterRect(wordRect.right() + 1, r.top(), r.right() - wordRect.right(), r.height());
        painter->setPen(ink);
        painter->setFont(option.font);
        painter->drawText(
            afterRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            plainMetrics.elidedText(text.mid(start + length), Qt::ElideRight, afterRect.width()));
        painter->restore();
    }
};

QString elementLabel(ElementKind kind, int field)
{
    switch (kind) {
    case ElementKind::Title:
        return u"Title"_s;
    case ElementKind::Description:
        return u"Description %1"_s.arg(field);
    case ElementKind::Field:
        break;
    }
    return u"Field %1"_s.arg(field);
}

} // namespace

SearchAllHits::SearchAllHits(SearchController &search, NotebookPages &notebook, const ColumnStore &columns,
                             QString programFolder, QWidget *window)
    : QWidget(window, Qt::Tool), m_search(search), m_notebook(notebook), m_columns(columns),
      m_programFolder(std::move(programFolder)), m_window(window)
{
    setObjectName(u"frmAllHits"_s);
    setWindowTitle(u"All hits"_s);
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"lstAllHits"_s);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({u"Category"_s, u"Page"_s, u"Element"_s, u"Context"_s});
    m_list->setItemDelegateForColumn(ContextColumn, new ContextDelegate(m_list));
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(CategoryColumn, 130);
    m_list->setColumnWidth(PageColumn, 110);
    m_list->setColumnWidth(ElementColumn, 90);
    layout->addWidget(m_list, 1);
    m_stop = new QPushButton(u"Stop"_s, this);
    m_stop->setObjectName(u"btnStopAllHits"_s);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
    connect(m_stop, &QPushButton::clicked, this, &SearchAllHits::stop);
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { activate(m_list->indexOfTopLevelItem(item)); });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SearchAllHits::scanStep);
    resize(640, 420);
}

int SearchAllHits::hitCount() const
{
    return int(m_hits.size());
}

void SearchAllHits::start(const QString &word)
{
    stop();
    m_word = word;
    m_foldedWord = search::foldForPretest(word);
    m_list->clear();
    m_hits.clear();
    QStringList paths;
    for (int index = 1; index <= 60; ++index)
        paths.append(
            names::getCategoryFileAndPath(m_programFolder, (index - 1) / 20 + 1, (index - 1) % 20 + 1));
    m_search.cache().prefetch(paths);
    m_next = 1;
    m_stop->setEnabled(true);
    if (!isVisible()) {
        // Beside the main window where the screen has room, else over its right part.
        const QRect frame = m_window->frameGeometry();
        const QRect screen = m_window->screen() ? m_window->screen()->availableGeometry() : frame;
        resize(std::min(640, std::max(360, screen.width() / 3)), std::max(300, frame.height() - 80));
        int left = frame.right() + 8;
        if (left + width() > screen.right())
            left = frame.left() - width() - 8;
        if (left < screen.left())
            left = std::max(screen.left(), frame.right() - width() - 160);
        move(left, frame.top() + 40);
        show();
    }
    raise();
    updateStatus();
    m_timer.start(0);
}

void SearchAllHits::stop()
{
    m_timer.stop();
    if (m_next <= 60) {
        m_next = 61;
        m_search.cache().cancel();
        m_stop->setEnabled(false);
        updateStatus();
        Q_EMIT scanFinished();
    }
}

void SearchAllHits::updateStatus()
{
    const QString count = m_hits.size() == 1 ? u"1 hit"_s : u"%1 hits"_s.arg(m_hits.size());
    m_status->setText(scanning()
                          ? u"Searching for \"%1\" … %2 (category %3 of 60)"_s.arg(m_word, count).arg(m_next)
                          : u"\"%1\": %2"_s.arg(m_word, count));
}

void SearchAllHits::addRow(const SearchController::Hit &hit, const QString &page, const QString &element,
                           const QString &text)
{
    auto *item = new QTreeWidgetItem;
    const QString categoryName = m_columns.column(hit.column).category(hit.category).categoryName;
    item->setText(CategoryColumn, u"%1-%2 %3"_s.arg(hit.column).arg(hit.category).arg(categoryName));
    item->setText(PageColumn, page);
    item->setText(ElementColumn, element);
    // A line of context: the paragraph of the hit, cut around it.
    QString context = text;
    int mark = hit.offset;
    if (hit.offset >= 0) {
        const int begin = int(text.lastIndexOf(u'\n', std::max(0, hit.offset - 1))) + 1;
        int end = int(text.indexOf(u'\n', hit.offset));
        if (end < 0)
            end = int(text.size());
        const int from = std::max(begin, hit.offset - 40);
        const int to = std::min(end, hit.offset + int(m_word.size()) + 80);
        context = text.mid(from, to - from);
        mark = hit.offset - from;
        if (from > begin) {
            context.prepend(u"…"_s);
            ++mark;
        }
    } else {
        context = hit.element == u"category"_s ? categoryName : page;
        mark = int(context.indexOf(m_word, 0, Qt::CaseInsensitive));
    }
    context.replace(QChar::Nbsp, u' ');
    item->setText(ContextColumn, context);
    item->setToolTip(ContextColumn, context);
    item->setData(ContextColumn, kMarkStartRole, mark);
    item->setData(ContextColumn, kMarkLengthRole, mark >= 0 ? int(m_word.size()) : 0);
    item->setData(CategoryColumn, kHitRole, int(m_hits.size()));
    m_hits.append(hit);
    m_list->addTopLevelItem(item);
}

void SearchAllHits::scanStep()
{
    if (m_next > 60)
        return;
    const int column = (m_next - 1) / 20 + 1;
    const int category = (m_next - 1) % 20 + 1;
    const QString path = names::getCategoryFileAndPath(m_programFolder, column, category);
    if (column == m_notebook.column() && category == m_notebook.actualCategory()) {
        // The loaded category as it is in the pages, unsaved changes included.
        for (const SearchController::FoundText &found : m_search.hitsInLoadedCategory(m_word)) {
            const QString pageName = m_notebook.tabSet()->tabCaption(found.hit.tab);
            const QString element = found.hit.element == u"category"_s ? u"Category name"_s
                                    : found.hit.element == u"tab"_s    ? u"Page name"_s
                                                                    : elementLabel(found.kind, found.field);
            addRow(found.hit, pageName, element, found.text);
        }
    } else {
        const search::CategoryIndex *index = m_search.cache().ready(path);
        if (!index) {
            m_timer.start(1);
            return;
        }
        if (search::nameContains(m_columns.column(column).category(category).categoryName, m_word))
            addRow({column, category, 0, u"category"_s, -1}, {}, u"Category name"_s, {});
        if (index->mayContain(m_foldedWord)) {
            const int length = int(m_word.size());
            // Only a category that may hold the word is read again with its texts.
            const search::CategoryIndex full = m_search.cache().fullIndex(path);
            for (int tab = 0; tab < full.pages.size(); ++tab) {
                const search::IndexedPage &page = full.pages.at(tab);
                if (search::nameContains(page.name, m_word))
                    addRow({column, category, tab, u"tab"_s, -1}, page.name, u"Page name"_s, {});
                for (const search::IndexedElement &element : page.elements) {
                    const bool inField = element.kind == ElementKind::Field;
                    for (int at = inField ? search::findInText(element.text, m_word)
                                          : search::findInLine(element.text, m_word);
                         at >= 0; at = inField ? search::findInText(element.text, m_word, at + length)
                                               : search::findInLine(element.text, m_word, at + length))
                        addRow({column, category, tab,
                                search::elementName(tab + 1, element.kind, element.field), at},
                               page.name, elementLabel(element.kind, element.field), element.text);
                }
            }
        }
    }
    ++m_next;
    updateStatus();
    if (m_next > 60) {
        m_stop->setEnabled(false);
        Q_EMIT scanFinished();
        return;
    }
    m_timer.start(0);
}

bool SearchAllHits::activate(int row)
{
    if (row < 0 || row >= m_hits.size())
        return false;
    return m_search.goToHit(m_hits.at(row), m_word);
}
