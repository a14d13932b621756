#include "organizer/search/SearchController.h"

#include <malloc.h>

#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageTabView.h"
#include "organizer/search/SearchAllHits.h"
#include "organizer/search/SearchWidgets.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"
#include "platform/widgets/AdvTabSet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using search::ElementKind;

namespace {

// A field's text with its long paragraphs whole: the pieces a very long
// paragraph is held in join without a break, as the file's plain text has
// them, so a word across a join is found and offsets mean the same whether
// the field was built or still holds its file text.
QString joinedText(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !Rtf::continuesParagraph(block))
            text += u'\n';
        text += block.text();
    }
    return text;
}

// The document position of an offset into joinedText().
int documentPosition(const QTextDocument &document, int offset)
{
    int joins = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (Rtf::continuesParagraph(block))
            ++joins;
        const int end = block.position() + block.length() - 1 - joins;
        if (offset <= end)
            return offset + joins;
    }
    return offset + joins;
}

// How long one tick of the walk searches before the event loop runs again.
constexpr int kSliceMs = 12;
const QColor kFoundColour(0, 128, 0);
const QColor kNotFoundColour(255, 0, 0);
const QColor kFindBackground(166, 202, 240);

} // namespace

SearchController::SearchController(QWidget *window, NotebookPages &notebook, StorageContext &storage,
                                   ColumnStore &columns, TUser &user)
    : QObject(window), m_window(window), m_notebook(notebook), m_notebookAlive(&notebook), m_storage(storage),
      m_columns(columns), m_user(user), m_cache(std::make_unique<search::SearchIndexCache>(storage.fs()))
{
    m_box = new QLineEdit(window);
    m_box->setObjectName(u"edtSearchBox"_s);
    m_box->setContextMenuPolicy(Qt::NoContextMenu);
    m_box->setGeometry(0, 2, 150, 26);
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, [this](const QString &text) { onBoxChanged(m_box, text); });

    m_startPanel = new QWidget(window);
    m_startPanel->setObjectName(u"JvPanelStartSearch"_s);
    m_startPanel->setGeometry(0, 2, 26, 26);
    m_startImage = new ClickableImage(u"JvImageStartSearch"_s, u"Search for the word in the box [F3 or F4]"_s,
                                      m_startPanel);
    m_startImage->setGeometry(0, 0, 26, 26);
    m_startImage->setPixmap(QPixmap::fromImage(search::startSearchPicture(52)));
    m_startImage->onClick = [this] {
        if (m_startImage->isEnabled())
            StartSearchClick();
    };
    m_startImage->setEnabled(false);
    m_startPanel->hide();

    m_allHitsImage =
        new ClickableImage(u"imgAllHits"_s, u"List every hit in the notebook [Shift+F3]"_s, window);
    m_allHitsImage->setPixmap(QPixmap::fromImage(search::allHitsPicture(52)));
    m_allHitsImage->onClick = [this] { showAllHits(); };
    m_allHitsImage->hide();

    m_progress = new SearchProgressBar(window);
    m_progress->hide();
    connect(m_progress, &SearchProgressBar::clicked, this, &SearchController::JvImageQuitSearchClick);
    m_quitPanel = new QWidget(window);
    m_quitPanel->setObjectName(u"JvPanelQuitSearch"_s);
    m_quitImage = new ClickableImage(u"JvImageQuitSearch"_s, u"Stop the running search (ESC)"_s, m_quitPanel);
    m_quitImage->setGeometry(0, 0, 26, 26);
    m_quitImage->setPixmap(QPixmap::fromImage(search::quitSearchPicture(52)));
    m_quitImage->onClick = [this] { JvImageQuitSearchClick(); };
    m_quitPanel->resize(26, 26);
    m_quitPanel->hide();

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SearchController::tick);

    // The index follows this instance's own saves without reading the file again.
    connect(&m_notebook, &NotebookPages::categorySaved, this,
            [this](const QString &path, const CategoryRecord &record) { m_cache->refresh(path, record); });
    m_notebook.setSearch(this);
    // ctlDescriptionMouseDown: a left press on a title or description line ends a search.
    connect(&m_notebook, &NotebookPages::fieldCreated, this, [this](QWidget *field) {
        if (qobject_cast<LineField *>(field))
            field->installEventFilter(this);
    });
    for (LineField *line : m_notebook.pages().findChildren<LineField *>())
        line->installEventFilter(this);
    attachToolBar();
}

SearchController::~SearchController()
{
    m_timer.stop();
    if (m_notebookAlive)
        m_notebook.setSearch(nullptr);
}

// ---- the boxes -----------------------------------------------------------------

void SearchController::attachToolBar()
{
    if (!m_barBox) {
        m_barBox = m_window->findChild<QLineEdit *>(u"edtSearchBoxInBar"_s);
        if (m_barBox) {
            m_barBox->setContextMenuPolicy(Qt::NoContextMenu);
            m_barBox->installEventFilter(this);
            connect(m_barBox, &QLineEdit::textChanged, this,
                    [this](const QString &text) { onBoxChanged(m_barBox, text); });
            m_barBox->setText(m_box->text());
        }
    }
    if (!m_findButton) {
        m_findButton = m_window->findChild<QAbstractButton *>(u"tbnFind"_s);
        if (m_findButton) {
            m_findButton->setToolTip(u"Search for the word in the box [F3] or continue search [F4]"_s);
            m_findButton->setEnabled(!m_box->text().isEmpty());
            connect(m_findButton, &QAbstractButton::clicked, this, &SearchController::StartSearchClick);
        }
    }
    if (!m_findPanel)
        m_findPanel = m_window->findChild<QWidget *>(u"pnlFindInBar"_s);
}

void SearchController::applyLayout(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    int width = 150;
    int top = 2;
    int height = 26;
    int fontSize = 9;
    if (layout.windowHeight <= 450) {
        width -= 40;
        top = 4;
        height = 22;
        fontSize = 7;
    } else if (layout.windowHeight <= 750) {
        width -= 20;
        top = 3;
        height = 24;
        fontSize = 8;
    }
    // The narrowing keeps the edge that touches the frame picture in place.
    const int left = m_user.userSearchWindowPosition == TOPLEFT ? layout.cornerTopLeft.right() + 1
                                                                : layout.cornerTopRight.left() - width;
    m_box->setGeometry(left, top, width, height);
    QFont font = m_box->font();
    font.setPointSize(fontSize);
    m_box->setFont(font);
    m_startPanel->setGeometry(m_box->geometry().right() + 2, 2, 26, 26);
    m_allHitsImage->setGeometry(m_startPanel->geometry().right() + 3, 4, 22, 22);
}

void SearchController::userDataLayoutChanged()
{
    if (m_layout)
        applyLayout(*m_layout);
}

void SearchController::prepareSearchBoxes()
{
    userDataLayoutChanged();
    attachToolBar();
    if (m_barBox)
        m_barBox->setText(m_box->text());
    setBoxColours(Qt::black, true);
}

bool SearchController::searchBoxHasText() const
{
    return !m_box->text().isEmpty();
}

bool SearchController::toolBarShown() const
{
    if (bigToolBarVisible)
        return bigToolBarVisible();
    return m_findPanel && m_findPanel->isVisibleTo(m_window);
}

QLineEdit *SearchController::visibleBox() const
{
    if (m_barBox && (m_box->isHidden() || toolBarShown()))
        return m_barBox;
    return m_box;
}

void SearchController::setBoxColours(const QColor &text, bool bothBoxes)
{
    for (QLineEdit *box : {m_box, m_barBox.data()}) {
        if (!box || (!bothBoxes && box != m_box && box != visibleBox()))
            continue;
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, text);
        box->setPalette(palette);
    }
}

void SearchController::onBoxChanged(QLineEdit *box, const QString &text)
{
    // edtSearchBoxChange / edtSearchBoxInBarChange.
    for (QLineEdit *each : {m_box, m_barBox.data()}) {
        if (!each)
            continue;
        QPalette palette = each->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        each->setPalette(palette);
    }
    setIdle();
    const bool empty = text.isEmpty();
    m_startImage->setEnabled(!empty);
    if (m_findButton)
        m_findButton->setEnabled(!empty);
    if (!empty && !toolBarShown()) {
        m_startPanel->show();
        m_allHitsImage->show();
    }
    if (m_mirroring)
        return;
    QLineEdit *other = box == m_box ? m_barBox.data() : m_box;
    if (other && other->text() != text) {
        m_mirroring = true;
        other->setText(text);
        m_mirroring = false;
    }
}

bool SearchController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<LineField *>(watched) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setIdle();
        return false;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || (box != m_box && box != m_barBox))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        m_boxClicked = false;
        break;
    case QEvent::FocusOut:
        // edtSearchBoxBothExit.
        m_boxClicked = false;
        for (QLineEdit *each : {m_box, m_barBox.data()}) {
            if (!each)
                continue;
            QPalette palette = each->palette();
            palette.setColor(QPalette::Base, Qt::white);
            each->setPalette(palette);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!m_boxClicked) {
            m_boxClicked = true;
            box->selectAll();
        }
        break;
    case QEvent::KeyPress: {
        if (freeformModeOn && freeformModeOn())
            break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Swallowed either way: no beep.
            if (!box->text().isEmpty())
                StartSearchClick();
            return true;
        }
        if (key == Qt::Key_Down) {
            focusFirstElementOfPage();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void SearchController::focusFirstElementOfPage()
{
    const int page = m_notebook.tabView().selectedNotebookPage();
    const QList<Element> elements = elementsOfPage(page);
    if (!elements.isEmpty())
        if (QWidget *widget = elementWidget(page, elements.first()))
            widget->setFocus();
}

// ---- commands ---------------------------------------------------------------------

void SearchController::StartSearchClick()
{
    if (m_state == Running)
        return;
    const TraceScope trace(u"StartSearchClick"_s);
    if (reloadColumnNamesIfChanged)
        reloadColumnNamesIfChanged();
    if (m_state == Idle)
        initNewSearch();
    else
        // Another instance may have saved categories since the last hit.
        m_cache->prefetch(pathsInWalkOrder(m_startColumn, m_startCategory));
    continueSearch();
}

void SearchController::mnuFindClick()
{
    if (m_state == Running)
        return;
    QLineEdit *box = visibleBox();
    box->setFocus();
    box->selectAll();
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, kFindBackground);
    box->setPalette(palette);
}

void SearchController::searchFromField(QWidget *field)
{
    if (m_state == Running)
        return;
    QString selection;
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        selection = rich->textCursor().selectedText();
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        selection = line->selectedText();
    selection.replace(QChar::ParagraphSeparator, u' ');
    selection.replace(QChar::LineSeparator, u' ');
    selection.replace(u'\r', u' ');
    selection.replace(u'\n', u' ');
    m_box->setText(selection);
    // The first hit is the selection itself (or one before it on the page): passed over.
    m_passOver = 1;
    StartSearchClick();
}

void SearchController::JvImageQuitSearchClick()
{
    m_stop = true;
    if (m_state == Running)
        stopWalk();
    setState(Idle);
}

void SearchController::warmUp()
{
    const QStringList paths = pathsInWalkOrder(m_notebook.column(), m_notebook.actualCategory());
    m_cache->prefetch(paths);
    // Once every file is indexed, the memory the reading and indexing threads
    // used goes back to the system instead of staying with their arenas.
    auto *poll = new QTimer(this);
    poll->setInterval(200);
    connect(poll, &QTimer::timeout, this, [this, poll, paths] {
        for (const QString &path : paths)
            if (!m_cache->ready(path))
                return;
        poll->deleteLater();
        ::malloc_trim(0);
    });
    poll->start();
}

void SearchController::showAllHits()
{
    if (m_state == Running)
        return;
    if (!m_allHits)
        m_allHits = new SearchAllHits(*this, m_notebook, m_columns, m_storage.programFolder(), m_window);
    QString word = m_box->text();
    if (word.isEmpty())
        word = u" "_s;
    m_allHits->start(word);
}

bool SearchController::searchKeyTyped(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_state == HitShown) {
        StartSearchClick();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        setIdle();
    return false;
}

void SearchController::setIdle()
{
    if (m_inOwnStep)
        return;
    if (m_state == Running) {
        m_stop = true;
        stopWalk();
    }
    setState(Idle);
}

void SearchController::setState(State state)
{
    if (state == m_state)
        return;
    const bool wasRunning = m_state == Running;
    m_state = state;
    if (wasRunning != (state == Running) && runningChanged)
        runningChanged(state == Running);
    Q_EMIT stateChanged(int(state));
}

// ---- the walk -------------------------------------------------------------------------

QString SearchController::categoryPath(int column, int category) const
{
    return names::getCategoryFileAndPath(m_storage.programFolder(), column, category);
}

QStringList SearchController::pathsInWalkOrder(int column, int category) const
{
    QStringList paths;
    for (int i = 1; i < 60; ++i) {
        if (++category > 20) {
            category = 1;
            column = column % 3 + 1;
        }
        paths.append(categoryPath(column, category));
    }
    return paths;
}

void SearchController::initNewSearch()
{
    const TraceScope trace(u"initNewSearch"_s);
    m_notebook.leaveFieldModes();
    m_notebook.SaveCategory();
    if (m_box->text().isEmpty())
        m_box->setText(u" "_s);
    if (m_barBox && m_barBox->text() != m_box->text())
        m_barBox->setText(m_box->text());
    m_stop = false;
    m_word = m_box->text();
    m_foldedWord = search::foldForPretest(m_word);
    m_startColumn = m_walkColumn = m_notebook.column();
    m_startCategory = m_walkCategory = m_notebook.actualCategory();
    m_startTab = m_notebook.selectedTabPosition();
    // Every name is tested once: the start page's too, before its elements.
    m_cursor = Cursor{m_startTab, 0, 0, true};
    m_pagesVisited = 0;
    m_columnSwitches = 0;
    m_progressValue = 0;
    m_phase = Phase::InView;
    m_awaitingIndex = false;
    m_skippedNow.clear();
    m_progress->setValue(0);
    colourProgress(m_startColumn, false);
    m_cache->prefetch(pathsInWalkOrder(m_startColumn, m_startCategory));
}

void SearchController::colourProgress(int column, bool crossing)
{
    switch (column) {
    case 1:
        m_progress->setColours(QColor(41, 211, 49), QColor(173, 238, 173));
        break;
    case 2:
        m_progress->setColours(crossing ? QColor(0, 51, 255) : QColor(0, 0, 254), QColor(1, 216, 254));
        break;
    default:
        m_progress->setColours(QColor(255, 172, 0), QColor(255, 255, 166));
        break;
    }
}

void SearchController::placeProgress()
{
    attachToolBar();
    QRect bar(0, 2, 150, 26);
    if (m_findPanel && toolBarShown()) {
        const QPoint at = m_findPanel->mapTo(m_window, QPoint(0, 0));
        bar = QRect(at.x(), at.y() + std::max(0, (m_findPanel->height() - 26) / 2), m_findPanel->width(), 26);
    } else if (m_user.userSearchWindowPosition == TOPLEFT) {
        bar.moveLeft(m_box->geometry().right() + 1 + 36);
    } else {
        bar.moveLeft(m_box->x() - 36 - bar.width());
    }
    m_progress->setGeometry(bar);
    m_quitPanel->setGeometry(bar.right() + 2, bar.top(), 26, 26);
}

void SearchController::continueSearch()
{
    placeProgress();
    // Where the walk's progress bar may stand (box at the top left).
    if (m_allHitsImage->geometry().intersects(m_progress->geometry()))
        m_allHitsImage->hide();
    m_progress->show();
    m_progress->raise();
    m_quitPanel->show();
    m_quitPanel->raise();
    setState(Running);
    m_timer.start(0);
}

void SearchController::tick()
{
    if (m_state != Running || m_stop) {
        finishWalk();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (m_state == Running && !m_stop) {
        if (m_phase == Phase::InView) {
            if (searchInView()) {
                if (m_passOver > 0) {
                    --m_passOver;
                    continue;
                }
                setState(HitShown);
                break;
            }
            m_pagesVisited = 0;
            m_phase = Phase::NextCategory;
        } else {
            const Next next = nextCategory();
            if (next == Next::Waiting) {
                m_timer.start(1);
                return;
            }
            if (next == Next::Ended)
                break;
            if (next == Next::HitShown) {
                m_phase = Phase::InView;
                if (m_passOver > 0) {
                    --m_passOver;
                    continue;
                }
                setState(HitShown);
                break;
            }
            if (next == Next::Chosen) {
                // A category just loaded is searched before the window
                // paints again: it never shows its first page on the way.
                m_phase = Phase::InView;
                continue;
            }
        }
        if (clock.elapsed() >= kSliceMs) {
            m_progress->repaint();
            m_timer.start(0);
            return;
        }
    }
    finishWalk();
}

void SearchController::finishWalk()
{
    m_timer.stop();
    if (m_startPanel->isVisibleTo(m_window))
        m_allHitsImage->show();
    m_passOver = 0;
    m_progress->hide();
    m_quitPanel->hide();
    if (m_state == HitShown)
        setBoxColours(kFoundColour, true);
    reportSkipped();
}

void SearchController::stopWalk()
{
    // Whatever was reached stays shown; the buttons go back to the loaded column.
    m_timer.stop();
    m_cache->cancel();
    m_notebook.showColumnLabels(m_notebook.column());
    m_progress->hide();
    m_quitPanel->hide();
    if (m_startPanel->isVisibleTo(m_window))
        m_allHitsImage->show();
    m_passOver = 0;
    reportSkipped();
}

void SearchController::reportSkipped()
{
    if (m_skippedNow.isEmpty())
        return;
    const QStringList paths = std::exchange(m_skippedNow, {});
    m_storage.reporter().showError(
        u"These category files could not be searched and were left out:\r\n\r\n"_s + paths.join(u"\r\n"_s));
    Q_EMIT filesSkipped(paths);
}

QList<SearchController::Element> SearchController::elementsOfPage(int page) const
{
    QList<Element> elements;
    PageControls &pages = m_notebook.pages();
    if (!pages.pageBuilt(page)) {
        // A page not built yet is read from its record, as its controls would show it.
        const PageSnapshot snapshot = m_notebook.session().snapshotOfPage(page, 0);
        if (snapshot.titleVisible)
            elements.append({ElementKind::Title, 0});
        int last = 0;
        for (int n = 1; n <= snapshot.fields.size(); ++n)
            if (snapshot.fields.at(n - 1).visible)
                last = n;
        for (int n = 1; n <= last; ++n) {
            if (snapshot.fields.at(n - 1).descriptionVisible)
                elements.append({ElementKind::Description, n});
            if (snapshot.fields.at(n - 1).visible)
                elements.append({ElementKind::Field, n});
        }
        return elements;
    }
    QWidget *notebookPage = pages.notebookPage(page);
    if (!notebookPage)
        return elements;
    if (LineField *title = pages.existingTitleLine(page); title && title->isVisibleTo(notebookPage))
        elements.append({ElementKind::Title, 0});
    // The page ends after its highest-numbered visible text field.
    int last = 0;
    for (int n = 1; n <= pages.existingFieldCount(page); ++n)
        if (RichTextField *field = pages.fieldControl(page, n, false);
            field && field->isVisibleTo(notebookPage))
            last = n;
    for (int n = 1; n <= last; ++n) {
        if (LineField *line = pages.existingDescriptionLine(page, n); line && line->isVisibleTo(notebookPage))
            elements.append({ElementKind::Description, n});
        if (RichTextField *field = pages.fieldControl(page, n, false);
            field && field->isVisibleTo(notebookPage))
            elements.append({ElementKind::Field, n});
    }
    return elements;
}

QString SearchController::elementText(int page, const Element &element) const
{
    PageControls &pages = m_notebook.pages();
    if (!pages.pageBuilt(page)) {
        const PageSnapshot snapshot = m_notebook.session().snapshotOfPage(page, 0);
        if (element.kind == ElementKind::Title)
            return snapshot.titleText;
        if (element.field < 1 || element.field > snapshot.fields.size())
            return {};
        const FieldSnapshot &field = snapshot.fields.at(element.field - 1);
        if (element.kind == ElementKind::Description)
            return field.descriptionText;
        return field.textEmpty ? QString() : Rtf::plainText(field.rtf);
    }
    switch (element.kind) {
    case ElementKind::Title:
        return pages.existingTitleLine(page)->text();
    case ElementKind::Description:
        return pages.existingDescriptionLine(page, element.field)->text();
    case ElementKind::Field:
        // A field whose page was not shown since the load still holds its RTF only.
        if (const QByteArray *pending = pages.pendingRtf(page, element.field))
            return Rtf::plainText(*pending);
        return joinedText(*pages.fieldControl(page, element.field, false)->document());
    }
    return {};
}

QWidget *SearchController::elementWidget(int page, const Element &element) const
{
    PageControls &pages = m_notebook.pages();
    switch (element.kind) {
    case ElementKind::Title:
        return pages.titleLine(page);
    case ElementKind::Description:
        return pages.descriptionLine(page, element.field);
    case ElementKind::Field:
        return pages.textField(page, element.field);
    }
    return nullptr;
}

bool SearchController::searchInView()
{
    const int count = std::max(1, m_notebook.numberOfPages());
    const AdvTabSet *tabs = m_notebook.tabSet();
    for (;;) {
        Cursor &c = m_cursor;
        if (c.testPageName) {
            c.testPageName = false;
            if (search::nameContains(tabs->tabCaption(c.tab), m_word)) {
                const QScopedValueRollback own(m_inOwnStep, true);
                showTab(c.tab);
                m_lastHit = {m_notebook.column(), m_notebook.actualCategory(), c.tab, u"tab"_s, -1};
                traceSearchStep(u"hit in the page name of tab %1"_s.arg(c.tab));
                return true;
            }
        }
        if (c.tab >= count)
            c = Cursor{0, 0, 0, true};
        const int page = m_notebook.tabMap().tabToPage(c.tab) + 1;
        const QList<Element> elements = elementsOfPage(page);
        for (int i = c.element; i < elements.size(); ++i) {
            const Element &element = elements.at(i);
            const QString text = elementText(page, element);
            const int from = i == c.element ? c.offset : 0;
            const int position = element.kind == ElementKind::Field ? search::findInText(text, m_word, from)
                                                                    : search::findInLine(text, m_word, from);
            if (position >= 0) {
                c.element = i;
                c.offset = position + int(m_word.size());
                showHitInElement(page, element, position);
                return true;
            }
        }
        c.tab = (c.tab + 1) % count;
        c.element = 0;
        c.offset = 0;
        if (++m_pagesVisited > count - 1)
            return false;
        c.testPageName = true;
    }
}

void SearchController::showTab(int tab)
{
    if (m_notebook.selectedTabPosition() != tab)
        m_notebook.selectTab(tab);
    m_notebook.tabView().showPageOfTab(tab);
    m_notebook.setActualPage(tab + 1);
}

void SearchController::showHitInElement(int page, const Element &element, int position)
{
    const QScopedValueRollback own(m_inOwnStep, true);
    showTab(m_cursor.tab);
    QWidget *widget = elementWidget(page, element);
    const int length = int(m_word.size());
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setFocus();
        line->setSelection(position, length);
    } else if (auto *field = qobject_cast<QTextEdit *>(widget)) {
        field->setFocus();
        QTextCursor cursor(field->document());
        const int last = field->document()->characterCount() - 1;
        cursor.setPosition(std::min(documentPosition(*field->document(), position), last));
        cursor.setPosition(std::min(documentPosition(*field->document(), position + length), last),
                           QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
        field->ensureCursorVisible();
    }
    m_lastHit = {m_notebook.column(), m_notebook.actualCategory(), m_cursor.tab,
                 widget ? widget->objectName() : QString(), position};
    traceSearchStep(u"hit in %1 at %2"_s.arg(m_lastHit.element).arg(position));
}

bool SearchController::isCandidate(int column, int category)
{
    const search::CategoryIndex *index = m_cache->ready(categoryPath(column, category));
    Q_ASSERT(index);
    switch (index->fileClass) {
    case search::FileClass::Missing:
        return true;
    case search::FileClass::Damaged:
    case search::FileClass::Unreadable: {
        // Loading it would end the program: left out, and said once per file.
        const QString path = categoryPath(column, category);
        traceSearchStep(u"left out "_s + path + u": "_s + index->problem);
        if (!m_reportedFiles.contains(path)) {
            m_reportedFiles.insert(path);
            m_skippedNow.append(path);
        }
        return false;
    }
    case search::FileClass::EmptyMarker:
    case search::FileClass::Searchable:
        break;
    }
    return search::nameContains(m_columns.column(column).category(category).categoryName, m_word) ||
           index->mayContain(m_foldedWord);
}

SearchController::Next SearchController::nextCategory()
{
    if (!m_awaitingIndex) {
        if (++m_walkCategory > 20) {
            m_walkCategory = 1;
            if (m_columnSwitches < 3) {
                m_walkColumn = m_walkColumn % 3 + 1;
                ++m_columnSwitches;
                // The buttons show the column walked through; its remembered
                // category is loaded only when the walk stops there.
                m_notebook.showColumnLabels(m_walkColumn);
                colourProgress(m_walkColumn, true);
            }
        }
        if (m_columnSwitches >= 3 && m_walkCategory == m_startCategory) {
            endOfWalk();
            return Next::Ended;
        }
        m_progressValue = std::min(m_progressValue + 1, SearchProgressBar::kMaximum);
        m_progress->setValue(m_progressValue);
        m_awaitingIndex = true;
        Q_EMIT progressed(m_progressValue);
        if (m_stop || m_state != Running)
            return Next::Ended;
    }
    if (!m_cache->ready(categoryPath(m_walkColumn, m_walkCategory)))
        return Next::Waiting;
    m_awaitingIndex = false;
    traceSearchStep(u"category %1-%2"_s.arg(m_walkColumn).arg(m_walkCategory));
    if (!isCandidate(m_walkColumn, m_walkCategory))
        return Next::Continue;
    {
        const QScopedValueRollback own(m_inOwnStep, true);
        if (!m_notebook.selectCategoryForSearch(m_walkColumn, m_walkCategory)) {
            // The category being left could not be saved: the search ends on it.
            m_walkColumn = m_notebook.column();
            m_walkCategory = m_notebook.actualCategory();
            setState(Idle);
            return Next::Ended;
        }
        showTab(0);
    }
    m_cursor = Cursor{0, 0, 0, true};
    m_pagesVisited = 0;
    if (search::nameContains(m_columns.column(m_walkColumn).category(m_walkCategory).categoryName, m_word)) {
        m_lastHit = {m_walkColumn, m_walkCategory, 0, u"category"_s, -1};
        traceSearchStep(u"hit in the category name"_s);
        return Next::HitShown;
    }
    return Next::Chosen;
}

void SearchController::endOfWalk()
{
    const TraceScope trace(u"endOfWalk"_s);
    {
        const QScopedValueRollback own(m_inOwnStep, true);
        if (!m_notebook.selectCategoryForSearch(m_startColumn, m_startCategory)) {
            setState(Idle);
            return;
        }
        m_notebook.showColumnLabels(m_notebook.column());
        showTab(m_startTab < m_notebook.numberOfPages() ? m_startTab : 0);
    }
    m_walkColumn = m_startColumn;
    m_walkCategory = m_startCategory;
    m_lastHit = {m_startColumn, m_startCategory, m_notebook.selectedTabPosition(), u"not found"_s, -1};
    if (beep)
        beep();
    else
        QApplication::beep();
    setBoxColours(kNotFoundColour, true);
    if (windowVisible && windowVisible())
        visibleBox()->setFocus();
    setState(Idle);
}

bool SearchController::goToHit(const Hit &hit, const QString &word)
{
    if (m_state == Running)
        return false;
    {
        const QScopedValueRollback own(m_inOwnStep, true);
        if (!m_notebook.selectCategoryForSearch(hit.column, hit.category))
            return false;
    }
    if (hit.tab < 0 || hit.tab >= m_notebook.numberOfPages())
        return false;
    // The walk continues from this hit as if it had found it.
    if (m_box->text() != word)
        m_box->setText(word);
    showTab(hit.tab);
    initNewSearch();
    m_passOver = 0;
    m_startTab = hit.tab;
    m_cursor = Cursor{hit.tab, 0, 0, false};
    const QScopedValueRollback own(m_inOwnStep, true);
    if (hit.element == u"category"_s || hit.element == u"tab"_s) {
        showTab(hit.tab);
        m_cursor.testPageName = hit.element == u"category"_s;
        m_lastHit = hit;
    } else {
        const int page = m_notebook.tabMap().tabToPage(hit.tab) + 1;
        const QList<Element> elements = elementsOfPage(page);
        int i = 0;
        while (i < elements.size() && elementWidget(page, elements.at(i))->objectName() != hit.element)
            ++i;
        if (i == elements.size())
            return false;
        m_cursor.element = i;
        m_cursor.offset = hit.offset + int(m_word.size());
        showHitInElement(page, elements.at(i), hit.offset);
    }
    setState(HitShown);
    setBoxColours(kFoundColour, true);
    return true;
}

QList<SearchController::FoundText> SearchController::hitsInLoadedCategory(const QString &word) const
{
    QList<FoundText> found;
    const int column = m_notebook.column();
    const int category = m_notebook.actualCategory();
    if (search::nameContains(m_columns.column(column).category(category).categoryName, word))
        found.append({{column, category, 0, u"category"_s, -1}, ElementKind::Title, 0, {}});
    const int length = int(word.size());
    for (int tab = 0; tab < m_notebook.numberOfPages(); ++tab) {
        if (search::nameContains(m_notebook.tabSet()->tabCaption(tab), word))
            found.append({{column, category, tab, u"tab"_s, -1}, ElementKind::Title, 0, {}});
        const int page = m_notebook.tabMap().tabToPage(tab) + 1;
        for (const Element &element : elementsOfPage(page)) {
            const QString text = elementText(page, element);
            const bool inField = element.kind == ElementKind::Field;
            for (int at = inField ? search::findInText(text, word) : search::findInLine(text, word); at >= 0;
                 at = inField ? search::findInText(text, word, at + length)
                              : search::findInLine(text, word, at + length)) {
                const QString name = search::elementName(page, element.kind, element.field);
                found.append({{column, category, tab, name, at}, element.kind, element.field, text});
            }
        }
    }
    return found;
}

QWidget *SearchController::allHitsButton() const
{
    return m_allHitsImage;
}
