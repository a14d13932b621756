#pragma once
// Recovery copies of the actual category: while it has unsaved changes, its
// whole text is written a moment after typing pauses into "Recovery/" of the
// program folder, never over the category file or its marker. A copy names
// the category, the instance that wrote it (machine, process) and the
// category file's stamp at load; a save or a deliberate exit without saving
// removes it. At the next start, a copy whose instance no longer runs, and a
// complete temporary category file a failed save left, are offered back.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class FileSystem;

class RecoveryCopies
{
public:
    RecoveryCopies(FileSystem &fs, const QString &programFolder);

    static QString folderName() { return QStringLiteral("Recovery/"); }
    QString folder() const { return m_folder + folderName(); }
    // A copy set aside by "No" is kept this long, then removed.
    static constexpr qint64 keepDiscardedDays = 7;

    // What a copy says about itself, and the category text it holds.
    struct Copy
    {
        QString path;
        QString categoryFile; // e.g. "01-03-Category.qww"
        QString categoryName;
        QString instance;
        QString host;
        QString boot;
        qint64 pid = 0;
        QString started;
        qint64 loadStamp = -1;
        QDateTime typedAt;
        QByteArray categoryBytes;
        // A temporary file of a save that never took the category's name.
        bool fromTemporary = false;
    };

    // Writes (or replaces) this instance's copy of `categoryFile` through a
    // synced temporary file and a rename. False if that failed.
    bool write(const QString &categoryFile, const QString &categoryName, qint64 loadStamp,
               const QByteArray &categoryBytes, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // This instance's copy of `categoryFile` is no longer needed.
    void remove(const QString &categoryFile);
    // All of this instance's copies (the user discards the changes).
    void removeAll();
    QString pathFor(const QString &categoryFile) const;

    // Reads one copy; nothing when it is not a whole copy of ours.
    static std::optional<Copy> read(const QByteArray &bytes);
    static QByteArray encode(const Copy &copy);

    // The copies to offer at start, oldest first: those of ended instances of
    // this machine, and whole temporary category files newer than their
    // category that no running instance may still be writing.
    QList<Copy> offered(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // "No": the copy is kept aside under a discarded name for a week.
    bool setAside(const Copy &copy, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The copy has been taken back: it goes.
    void consumed(const Copy &copy);
    // Removes the copies set aside more than a week ago; returns their names.
    QStringList removeOldDiscarded(const QDateTime &now = QDateTime::currentDateTimeUtc());

    static bool isCategoryFileName(const QString &name);
    // The offer's question.
    static QString offerText(const Copy &copy);

private:
    FileSystem &m_fs;
    QString m_folder;
    QString m_instance;
};
