#pragma once
// The list of every hit in the notebook at once (Shift+F3 and the button
// beside the search box): category, page, element and a line of context
// with the word marked, filled category by category as the scan runs and
// stoppable. Activating a row shows that hit as the hit-by-hit search would,
// and F3 continues from it. The hit-by-hit search itself is not changed.

#include "organizer/search/SearchController.h"

#include <QTimer>
#include <QWidget>

class ColumnStore;
class NotebookPages;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class SearchAllHits : public QWidget
{
    Q_OBJECT
public:
    SearchAllHits(SearchController &search, NotebookPages &notebook, const ColumnStore &columns,
                  QString programFolder, QWidget *window);

    // Starts a new scan for the word and shows the list beside the window.
    void start(const QString &word);
    void stop();
    bool scanning() const { return m_next <= 60; }
    QTreeWidget *list() const { return m_list; }
    int hitCount() const;
    // Goes to the hit of the row (as a double click or Enter on it does).
    bool activate(int row);

Q_SIGNALS:
    void scanFinished();

private:
    void scanStep();
    void addRow(const SearchController::Hit &hit, const QString &page, const QString &element,
                const QString &text);
    void updateStatus();

    SearchController &m_search;
    NotebookPages &m_notebook;
    const ColumnStore &m_columns;
    QString m_programFolder;
    QWidget *m_window;
    QTreeWidget *m_list = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_stop = nullptr;
    QTimer m_timer;
    QString m_word;
    QString m_foldedWord;
    int m_next = 61; // 1..60 while scanning
    QList<SearchController::Hit> m_hits;
};
