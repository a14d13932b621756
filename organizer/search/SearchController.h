#pragma once
// The search through the whole notebook, one hit at a time: the two search
// boxes, the walk over the sixty categories and the display of each hit.
//
// The walk is a timer-driven state machine: every tick searches for a
// while, then lets the event loop run, so Esc and a click on the progress
// bar get through without a nested event loop. Categories other than the
// loaded one are pre-tested on their index (SearchIndexCache); only those
// that can hold the word are loaded, and the loaded category is searched in
// its documents and strings, touching a control only to show the hit.
//
// The walk keeps its own cursor (column, category): the notebook's actual
// category and its indented button change only together with a load, and
// every load saves the category being left first; a failed save ends the
// search where it is.

#include "organizer/notebook/WindowScaling.h"
#include "organizer/pages/SearchHooks.h"
#include "organizer/search/core/SearchIndex.h"
#include "organizer/search/core/SearchIndexCache.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class ClickableImage;
class ColumnStore;
class NotebookPages;
class QAbstractButton;
class QLineEdit;
class SearchAllHits;
class SearchProgressBar;
class StorageContext;
struct TUser;

class SearchController : public QObject, public SearchHooks
{
    Q_OBJECT
public:
    enum State { Idle = 0, Running = 1, HitShown = 2 };

    // Where a hit stands: the category (column 1..3, number 1..20), the tab,
    // and the element: "category" (the button's caption), "tab" (the page
    // name) or the control's name ("page3Title", "page3de2", "page3rich2")
    // with the hit's character offset.
    struct Hit
    {
        int column = 0;
        int category = 0;
        int tab = -1;
        QString element;
        int offset = -1;
        friend bool operator==(const Hit &, const Hit &) = default;
    };

    SearchController(QWidget *window, NotebookPages &notebook, StorageContext &storage, ColumnStore &columns,
                     TUser &user);
    ~SearchController() override;

    // ---- what the window tells the search ---------------------------------
    // Whether the big tool bar shows (by default: whether its find panel does).
    std::function<bool()> bigToolBarVisible;
    std::function<bool()> windowVisible;
    std::function<bool()> freeformModeOn;
    // testColumnsTimestampAndReloadIfChanged: another instance may have renamed categories.
    std::function<void()> reloadColumnNamesIfChanged;
    // The walk started (true) or ended (false): the reminder ticks pause meanwhile.
    std::function<void(bool running)> runningChanged;
    std::function<void()> beep;

    // The frame search box and the big tool bar's box (null without the tool bar).
    QLineEdit *searchBox() const { return m_box; }
    QLineEdit *searchBoxInBar() const { return m_barBox; }
    SearchProgressBar *progressBar() const { return m_progress; }
    QWidget *startSearchPanel() const { return m_startPanel; }
    QWidget *allHitsButton() const;
    QWidget *quitSearchPanel() const { return m_quitPanel; }
    // Finds the big tool bar's box, button and find panel (edtSearchBoxInBar,
    // tbnFind, pnlFindInBar) among the window's children once they exist.
    void attachToolBar();
    // Places the frame search box by userSearchWindowPosition and the window's height.
    void applyLayout(const WindowScaling::Layout &layout);

    // ---- commands -----------------------------------------------------------
    // StartSearchClick: F3, Enter, the find button and image, "Find Next".
    void StartSearchClick();
    // mnuFindClick: F4, "Find": the visible search box focused, its text selected.
    void mnuFindClick();
    // mnuSearchShortClick: the field's selection becomes the search word; the
    // first hit is passed over and the second one shown.
    void searchFromField(QWidget *field);
    // JvImageQuitSearchClick: Esc, the stop image and the progress bar.
    void JvImageQuitSearchClick();
    // Indexes the category files in the background (after the start-up), so
    // that the first search of the run finds them ready.
    void warmUp();
    // Shift+F3 and the button beside the box: the list of all hits.
    void showAllHits();
    SearchAllHits *allHits() const { return m_allHits; }
    // A key typed in a field: Enter while a hit is shown continues the
    // search (true: consumed); any other key puts the search to idle.
    bool searchKeyTyped(int key);
    void setIdle() override;
    void prepareSearchBoxes() override;
    void userDataLayoutChanged() override;

    State state() const { return m_state; }
    bool running() const { return m_state == Running; }
    bool searchBoxHasText() const;
    Hit lastHit() const { return m_lastHit; }
    search::SearchIndexCache &cache() { return *m_cache; }
    // Shows a hit of the list as the walk would show it; the next search
    // command continues from it. False when it is no longer there.
    bool goToHit(const Hit &hit, const QString &word);

    // Every hit of the word in the loaded category as it is in the pages
    // (unsaved changes included), each with the text it was found in.
    struct FoundText
    {
        Hit hit;
        search::ElementKind kind = search::ElementKind::Title;
        int field = 0;
        QString text;
    };
    QList<FoundText> hitsInLoadedCategory(const QString &word) const;

Q_SIGNALS:
    void stateChanged(int state);
    // The walk tested its n-th category (1 … 60).
    void progressed(int categoriesTested);
    // Files the walk left out, reported once each (damaged or unreadable).
    void filesSkipped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cursor
    {
        int tab = 0;
        int element = 0; // index into the page's search elements
        int offset = 0;  // where the search goes on inside that element
        bool testPageName = false;
    };
    struct Element
    {
        search::ElementKind kind;
        int field;
    };
    enum class Phase { InView, NextCategory };
    enum class Next { Continue, Waiting, Chosen, HitShown, Ended };

    void initNewSearch();
    void continueSearch();
    void tick();
    void finishWalk();
    void setState(State state);
    bool searchInView();
    Next nextCategory();
    void endOfWalk();
    void stopWalk();
    void reportSkipped();
    std::optional<bool> isCandidate(int column, int category);
    void colourProgress(int column, bool crossing);
    void placeProgress();
    void showTab(int tab);
    void showHitInElement(int page, const Element &element, int position);
    QList<Element> elementsOfPage(int page) const;
    QString elementText(int page, const Element &element) const;
    QWidget *elementWidget(int page, const Element &element) const;
    QLineEdit *visibleBox() const;
    bool toolBarShown() const;
    void setBoxColours(const QColor &text, bool bothBoxes);
    void onBoxChanged(QLineEdit *box, const QString &text);
    void focusFirstElementOfPage();
    QString categoryPath(int column, int category) const;
    // The other 59 category files in the order a walk from there tests them.
    QStringList pathsInWalkOrder(int column, int category) const;

    QWidget *m_window;
    NotebookPages &m_notebook;
    // The window deletes its children in the order they were made: the
    // notebook may go first.
    QPointer<NotebookPages> m_notebookAlive;
    StorageContext &m_storage;
    ColumnStore &m_columns;
    TUser &m_user;
    std::unique_ptr<search::SearchIndexCache> m_cache;

    QLineEdit *m_box = nullptr;
    QPointer<QLineEdit> m_barBox;
    QPointer<QAbstractButton> m_findButton;
    QPointer<QWidget> m_findPanel;
    QWidget *m_startPanel = nullptr;
    ClickableImage *m_startImage = nullptr;
    ClickableImage *m_allHitsImage = nullptr;
    SearchProgressBar *m_progress = nullptr;
    QWidget *m_quitPanel = nullptr;
    ClickableImage *m_quitImage = nullptr;
    SearchAllHits *m_allHits = nullptr;
    std::optional<WindowScaling::Layout> m_layout;
    bool m_boxClicked = false;
    bool m_mirroring = false;

    State m_state = Idle;
    bool m_stop = false;
    // Set while the search itself loads and shows: the notebook's own
    // reset-to-idle is then not the user's.
    bool m_inOwnStep = false;
    Phase m_phase = Phase::InView;
    bool m_awaitingIndex = false;
    bool m_awaitingTest = false;
    QString m_word;
    QString m_foldedWord;
    Cursor m_cursor;
    int m_walkColumn = 1;
    int m_walkCategory = 1;
    int m_startColumn = 1;
    int m_startCategory = 1;
    int m_startTab = 0;
    int m_pagesVisited = 0;
    int m_columnSwitches = 0;
    int m_progressValue = 0;
    int m_passOver = 0;
    Hit m_lastHit;
    QTimer m_timer;
    QSet<QString> m_reportedFiles;
    QStringList m_skippedNow;
};
