#pragma once
// The one-time conversion of a program folder of the older format: the
// settings of "Config.kv3" into the files that are still missing, then, after
// the question, every "NN Site.kv3" into its category file. Each new file is
// written and checked before its old file is renamed to "-deprecated-…", an
// existing file is never written over, and the user is told what was
// converted and what was not.

#include <QList>
#include <QString>
#include <QStringList>

class ExitController;
class WindowContext;

class MigrationController
{
public:
    MigrationController(WindowContext &context, ExitController &exits);

    // "Config.kv3" in any letter case in the program folder; empty if none.
    QString legacyConfigPath() const;
    // Converts "Config.kv3" (migrationMode).
    void migrationMode();

    // True while an old category file is left whose category file is
    // missing or holds only the empty form (the first-start files do).
    bool legacyCategoriesPending() const;
    // Asks, then converts the old category files (migrationModeCategories).
    void migrationModeCategories();

    struct LegacyCategoryFile
    {
        int index = 0; // 1 … 60
        QString path;
    };
    // The old category files by index; of names differing only in letter
    // case the exact "NN Site.kv3" wins, then "NN Site.KV3".
    QList<LegacyCategoryFile> legacyCategoryFiles() const;

    // The texts the conversion shows.
    static QString conversionQuestion();
    static QString declinedMessage();
    static QString successMessage();

private:
    WindowContext &m_context;
    ExitController &m_exits;

    bool categoryFileAbsentOrEmpty(int index) const;
    // Renames `path` to "-deprecated-" + `deprecatedName`, or to a free
    // variant of it when that name is taken. The new name, empty on failure.
    QString renameToDeprecated(const QString &path, const QString &deprecatedName) const;
    bool readLegacyFile(const QString &path, QByteArray &bytes) const;
    // A reminder configuration of the older layout is written again in the
    // current one (loadOldReminderConfig); any other file stays as it is.
    void loadOldReminderConfig();
    // Writes the category file and reads it back; asks whether to try again.
    bool writeAndCheck(const QString &path, const QByteArray &bytes);
    void stop(const QString &message);
};
