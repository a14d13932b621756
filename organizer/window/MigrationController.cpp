#include "organizer/window/MigrationController.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/LegacyConversion.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/BackupStore.h"
#include "organizer/storage/CalendarStore.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/LegacyFiles.h"
#include "organizer/storage/PluginsStore.h"
#include "organizer/storage/ReminderFile.h"
#include "organizer/storage/ReminderStore.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/WindowContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDeprecated = u"-deprecated-"_s;

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// "Plugins\X.exe" of the old installation, wherever it lay, becomes the
// program shipped here under "Plugins/X"; any other text stays as it was.
QString shippedPluginPath(const QString &path, const QString &programFolder)
{
    QString mapped = path;
    mapped.replace(u'\\', u'/');
    const qsizetype at = mapped.lastIndexOf(u"plugins/"_s, -1, Qt::CaseInsensitive);
    if (at < 0 || (at > 0 && mapped.at(at - 1) != u'/') || !mapped.endsWith(u".exe"_s, Qt::CaseInsensitive))
        return path;
    const QString name = mapped.mid(at + 8, mapped.size() - at - 8 - 4);
    if (name.isEmpty() || name.contains(u'/'))
        return path;
    const QString program = u"Plugins/"_s + name;
    return QFileInfo(programFolder + program).isFile() ? program : path;
}

} // namespace

MigrationController::MigrationController(WindowContext &context, ExitController &exits)
    : m_context(context), m_exits(exits)
{
}

QString MigrationController::conversionQuestion()
{
    return u"A database of an older Quirewell Version was found!\r\nDo you want to convert the database to "
           u"the new Version?"_s;
}

QString MigrationController::declinedMessage()
{
    return u"Without conversion to the new database Quirewell cannot be\r\nstarted! Quirewell will exit now!"_s;
}

QString MigrationController::successMessage()
{
    return u"The conversion to the new database Quirewell was successfull!\r\nAll files of the old database "
           u"have been renamed with '-deprecated-'\r\nand can be deleted."_s;
}

QString MigrationController::legacyConfigPath() const
{
    const QString folder = m_context.storage().programFolder();
    QString found;
    for (const QString &name : folderEntries(folder)) {
        if (name == u"Config.kv3"_s)
            return folder + name;
        if (found.isEmpty() && name.compare(u"Config.kv3"_s, Qt::CaseInsensitive) == 0)
            found = folder + name;
    }
    return found;
}

QList<MigrationController::LegacyCategoryFile> MigrationController::legacyCategoryFiles() const
{
    const QString folder = m_context.storage().programFolder();
    std::map<int, QString> chosen;
    const auto rank = [](int index, const QString &name) {
        const QString exact = legacy::categoryFileName(index);
        if (name == exact)
            return 0;
        if (name == exact.left(exact.size() - 3) + u"KV3"_s)
            return 1;
        return 2;
    };
    for (const QString &name : folderEntries(folder)) {
        const int index = legacy::categoryIndexOfFileName(name);
        if (index == 0)
            continue;
        auto it = chosen.find(index);
        if (it == chosen.end() || rank(index, name) < rank(index, it->second))
            chosen[index] = name;
    }
    QList<LegacyCategoryFile> files;
    for (const auto &[index, name] : chosen)
        files.append({index, folder + name});
    return files;
}

bool MigrationController::categoryFileAbsentOrEmpty(int index) const
{
    StorageContext &storage = m_context.storage();
    const QString path = storage.pathOf(names::getCategoryFilenameFromIndex1to60(index));
    if (!storage.fs().exists(path))
        return true;
    QByteArray bytes;
    if (!storage.readableDataFile(path) || !storage.fs().readAll(path, bytes))
        return false;
    const categoryfile::ReadResult read = categoryfile::read(bytes);
    return read.state == CATEGORY_LOADSAVEOKAY && read.emptyMarker;
}

bool MigrationController::legacyCategoriesPending() const
{
    for (const LegacyCategoryFile &file : legacyCategoryFiles()) {
        if (categoryFileAbsentOrEmpty(file.index))
            return true;
    }
    return false;
}

QString MigrationController::renameToDeprecated(const QString &path, const QString &deprecatedName) const
{
    const QString folder = QFileInfo(path).absolutePath() + u'/';
    const qsizetype dot = deprecatedName.lastIndexOf(u'.');
    const QString stem = deprecatedName.left(dot);
    const QString extension = deprecatedName.mid(dot);
    FileSystem &fs = m_context.storage().fs();
    for (int n = 1; n <= 100; ++n) {
        const QString target =
            folder + kDeprecated +
            (n == 1 ? deprecatedName : stem + u" ("_s + QString::number(n) + u')' + extension);
        // Never over an earlier one: the rename itself refuses a taken name.
        if (fs.exists(target))
            continue;
        if (fs.renameNoReplace(path, target))
            return target;
        if (!fs.exists(target))
            return {};
    }
    return {};
}

bool MigrationController::readLegacyFile(const QString &path, QByteArray &bytes) const
{
    FileSystem &fs = m_context.storage().fs();
    if (fs.readAll(path, bytes))
        return true;
    m_context.reporter().waitForRetry(files::retryPauseMilliseconds);
    return fs.readAll(path, bytes);
}

void MigrationController::stop(const QString &message)
{
    m_context.reporter().showError(message);
    m_context.storage().runEmergencyExit();
}

bool MigrationController::writeAndCheck(const QString &path, const QByteArray &bytes)
{
    StorageContext &storage = m_context.storage();
    for (;;) {
        const categorystore::SaveResult result = categorystore::writeCategoryFile(storage, path, bytes);
        if (result.outcome == categorystore::SaveOutcome::RenameFailed && !result.tempPath.isEmpty())
            storage.fs().remove(result.tempPath);
        QByteArray written;
        if (result.outcome == categorystore::SaveOutcome::Saved && storage.fs().readAll(path, written) &&
            written == bytes) {
            storage.saveFailureReported = false;
            return true;
        }
        if (storage.saveFailureReported || storage.askRetrySave(path) != StorageContext::RetryAnswer::Retry) {
            storage.saveFailureReported = true;
            return false;
        }
    }
}

void MigrationController::loadOldReminderConfig()
{
    const TraceScope trace(u"loadOldReminderConfig"_s);
    StorageContext &storage = m_context.storage();
    ReminderStore reminders(storage);
    const QString path = reminders.configPath();
    QByteArray bytes;
    if (!storage.fs().exists(path) || !storage.readableDataFile(path) || !readLegacyFile(path, bytes))
        return;
    if (reminderfile::readConfig(bytes).reminderConfigInternalLoadSaveState == REMINDERCONFIG_LOADSAVEOKAY)
        return;
    const std::optional<std::array<int, 4>> windows = legacy::readOldReminderWindows(bytes);
    if (!windows)
        return; // damaged rather than old: its load says so
    // Laid out as the start-up will lay out the window.
    QWidget *window = m_context.window();
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    WindowScaling::Input input;
    if (screen) {
        input.screenWidth = screen->geometry().width();
        input.screenHeight = screen->geometry().height();
    }
    input.zoomPercent = m_context.user().userZoomWindowPercent;
    input.bigToolBarVisible = false;
    reminders.config() = legacyconversion::oldReminderConfig(*windows, WindowScaling::compute(input));
    reminders.reminderConfigChanged = true;
    if (!reminders.saveReminderConfig())
        traceLine(u"Exception"_s);
}

void MigrationController::migrationMode()
{
    const TraceScope trace(u"migrationMode"_s);
    const QString path = legacyConfigPath();
    if (path.isEmpty())
        return;
    loadOldReminderConfig();
    StorageContext &storage = m_context.storage();
    FileSystem &fs = storage.fs();
    Reporter &reporter = m_context.reporter();

    QByteArray bytes;
    std::optional<legacy::LegacyConfig> config;
    if (storage.readableDataFile(path) && readLegacyFile(path, bytes))
        config = legacy::readConfig(bytes);
    if (!config) {
        traceLine(u"Exception"_s);
        reporter.showError(u"The configuration of the older Quirewell Version could not be read:\r\n"_s +
                           path +
                           u"\r\nIt keeps its name. Its column names and its backup, plug-in and calendar "
                           u"settings have not been converted."_s);
        return;
    }

    QStringList written;
    QStringList failed;
    QStringList kept;
    const auto record = [&](bool saved, const QString &fileName) { (saved ? written : failed) << fileName; };

    ColumnStore &columns = m_context.columns();
    for (int c = 1; c <= 3; ++c) {
        if (fs.exists(columns.path(c))) {
            kept << ColumnStore::fileName(c);
            continue;
        }
        TColumn column;
        for (int n = 1; n <= 20; ++n) {
            column.category(n).categoryName =
                config->columnNames.at(std::size_t(c - 1)).at(std::size_t(n - 1));
            column.category(n).categoryColor = CATEGORYNORMAL;
        }
        columns.column(c) = column;
        columns.locked(c) = true;
        record(columns.saveColumn(c), ColumnStore::fileName(c));
    }

    BackupStore backup(storage);
    PluginsStore plugins(storage);
    CalendarStore calendar(storage);
    UserStore &users = m_context.users();
    for (const QString &existing : {backup.path(), plugins.path(), calendar.path(), users.path()}) {
        if (fs.exists(existing))
            kept << QFileInfo(existing).fileName();
    }
    if (!fs.exists(backup.path())) {
        backup.setDefaultBackup();
        backup.backup().backupPath = config->backupPath;
        backup.backup().backupLastPath = config->backupLastPath;
        backup.backup().backupInternalLoadSaveState = BACKUP_LOADSAVEOKAY;
        record(backup.saveBackupInfoOnMigration(), BackupStore::fileName());
    }

    if (!fs.exists(plugins.path())) {
        TPluginList list;
        for (int slot = 1; slot <= 10; ++slot) {
            const legacy::LegacyPlugin &old = config->plugins.at(std::size_t(slot - 1));
            list.slot(slot) = {old.name, shippedPluginPath(old.path, storage.programFolder()), old.option};
        }
        plugins.list() = list;
        plugins.pluginListChanged = true;
        record(plugins.savePlugins(), PluginsStore::fileName());
    }

    if (!fs.exists(calendar.path())) {
        // The old calendar control counted Monday as day 1. The defaults
        // already place the panel at the notebook's lower right corner.
        calendar.config() = TCalendarConfig{};
        calendar.config().calendarStartOfWeek = config->firstDayOfWeek.trimmed() == u"1"_s
                                                    ? TCalendarStartOfWeek::MONDAY
                                                    : TCalendarStartOfWeek::SUNDAY;
        calendar.calendarChanged = true;
        record(calendar.saveCalendar(), CalendarStore::fileName());
    }

    if (!fs.exists(users.path())) {
        users.setDefaultUserData();
        users.userDataChanged = true;
        record(users.saveUserData(), UserStore::fileName());
    }

    if (!failed.isEmpty()) {
        reporter.showError(u"The configuration of the older Quirewell Version could not be converted "
                           u"completely: "_s +
                           failed.join(u", "_s) + u" could not be written.\r\n"_s + path +
                           u" keeps its name, so the conversion is tried again at the next start."_s);
        return;
    }
    const QString renamed = renameToDeprecated(path, u"Config.kv3"_s);
    if (renamed.isEmpty()) {
        traceLine(u"Exception in loadOldConfigs: This is - likely - an undiscovered bug!"_s);
        reporter.showError(u"The configuration of the older Quirewell Version has been converted, but "_s +
                           path + u" could not be renamed."_s);
        return;
    }
    QString message = u"The configuration of the older Quirewell Version has been converted"_s;
    if (!written.isEmpty())
        message += u" into "_s + written.join(u", "_s);
    message += u".\r\n"_s;
    if (!kept.isEmpty())
        message += u"Kept as they were, because they existed already: "_s + kept.join(u", "_s) + u".\r\n"_s;
    message +=
        u"The old file has been renamed to "_s + QFileInfo(renamed).fileName() + u"\r\nand can be deleted."_s;
    reporter.showInformation(message);
}

void MigrationController::migrationModeCategories()
{
    const TraceScope trace(u"migrationModeCategories"_s);
    Reporter &reporter = m_context.reporter();
    StorageContext &storage = m_context.storage();

    QList<LegacyCategoryFile> toConvert;
    QStringList kept;
    for (const LegacyCategoryFile &file : legacyCategoryFiles()) {
        if (categoryFileAbsentOrEmpty(file.index))
            toConvert.append(file);
        else
            kept << QFileInfo(file.path).fileName();
    }
    if (toConvert.isEmpty())
        return;

    if (!reporter.askYesNo(conversionQuestion())) {
        reporter.showInformation(declinedMessage());
        m_context.state().migrationEnded = true;
        m_exits.ExitNoSaveClick();
        return;
    }

    for (const LegacyCategoryFile &file : toConvert) {
        if (!storage.readableDataFile(file.path)) {
            diagnostics::showLoadErrorDamaged(reporter, file.path);
            storage.runEmergencyExit();
            return;
        }
        QByteArray bytes;
        if (!readLegacyFile(file.path, bytes)) {
            diagnostics::showLoadErrorLocked(reporter, file.path);
            storage.runEmergencyExit();
            return;
        }
        const legacy::LegacyCategoryResult read = legacy::readCategory(bytes);
        if (!read.category) {
            traceLine(u"Exception: Category "_s + file.path + u" Error Index!"_s);
            diagnostics::showLoadErrorDamaged(reporter, file.path);
            storage.runEmergencyExit();
            return;
        }

        const int column = (file.index - 1) / 20 + 1;
        const int number = file.index - 20 * (column - 1);
        const QString name = m_context.columns().column(column).category(number).categoryName;
        const QByteArray converted = categoryfile::write(
            legacyconversion::categoryRecord(*read.category, name, m_context.user().userFontMain));
        const QString target = storage.pathOf(names::getCategoryFilenameFromIndex1to60(file.index));
        if (!writeAndCheck(target, converted)) {
            stop(u"The conversion to the new database stopped: the file "_s + target +
                 u" could not be written.\r\nThe old file "_s + file.path +
                 u" keeps its name, so the conversion will be offered again at the next start.\r\nQuirewell "
                 u"will exit now!"_s);
            return;
        }
        const QString deprecatedName = QString::number(file.index).rightJustified(2, u'0') + u" Site.KV3"_s;
        if (renameToDeprecated(file.path, deprecatedName).isEmpty()) {
            stop(u"The conversion to the new database stopped: "_s + file.path +
                 u" has been converted into "_s + target + u", but it could not be renamed to "_s +
                 kDeprecated + deprecatedName + u".\r\nQuirewell will exit now!"_s);
            return;
        }
    }
    m_context.setUserDataChanged();

    QString message = successMessage();
    if (!kept.isEmpty())
        message += u"\r\n\r\nNot converted, because their categories already hold notes (they keep their "
                   u"names):\r\n"_s +
                   kept.join(u", "_s);
    reporter.showInformation(message);
}
