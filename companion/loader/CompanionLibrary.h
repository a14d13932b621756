#pragma once
// The organizer's way into System/libqw.so: the library is opened on the
// first call that needs it, not at load time, so a start neither loads nor
// relocates the dialogs it shows a second later at the earliest (most only
// when the user opens them). It is opened by its full path in the program
// folder, never through a search path or the current folder, and used only
// when its table was built with this program's calls.

#include <QMutex>
#include <QString>

namespace companion {

struct Table;

class Library
{
public:
    // System/libqw.so in `programFolder`, which must be an absolute path.
    explicit Library(const QString &programFolder);
    // An opened library stays open: its windows may outlive any caller.
    ~Library() = default;
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // The organizer's own: System/libqw.so beside the program file.
    static Library &besideTheProgram();

    // The library's calls, opened on the first use; null when the library is
    // missing, cannot be opened, or hands out another version of the table.
    // A failure is traced once and not retried.
    const Table *table();
    // Why table() gave null; empty before the first try and after a success.
    QString failure() const;
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_absolute = false;
    mutable QMutex m_mutex;
    bool m_tried = false;
    const Table *m_table = nullptr;
    QString m_failure;
};

} // namespace companion
