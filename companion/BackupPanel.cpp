#include "companion/BackupPanel.h"

#include "organizer/diagnostics/MessageBoxes.h"
#include "organizer/plugins/BackupRules.h"
#include "organizer/plugins/backup/BackupArchive.h"
#include "organizer/storage/BackupStore.h"
#include "organizer/storage/StorageContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

struct BackupPanel::Data
{
    explicit Data(const QString &programFolder, QWidget *owner)
        : boxes(owner), context(programFolder, boxes), store(context)
    {
    }
    MessageBoxes boxes;
    StorageContext context;
    BackupStore store;
};

namespace {
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A busy indicator for a backup or restore that takes longer than half a
// second. The work calls step() between its pieces; only then are events
// handled, so nothing else runs in the middle of writing a file.
class WorkProgress
{
public:
    WorkProgress(const QString &text, QWidget *owner) : m_dialog(text, QString(), 0, 0, owner)
    {
        m_dialog.setObjectName(u"dlgBackupProgress"_s);
        m_dialog.setWindowTitle(u"Quirewell"_s);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setCancelButton(nullptr);
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.hide();
        m_started.start();
    }
    void step()
    {
        if (m_dialog.isHidden() && m_started.elapsed() < showAfterMs)
            return;
        if (m_dialog.isHidden())
            m_dialog.show();
        m_dialog.setValue(++m_steps);
    }
    backup::WorkStep stepper()
    {
        return [this] { step(); };
    }
    static constexpr qint64 showAfterMs = 500;

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_started;
    int m_steps = 0;
};
} // namespace

BackupPanel::BackupPanel(const QString &programFolder, bool allowRestore, QWidget *parent)
    : QWidget(parent), m_data(std::make_unique<Data>(programFolder, this))
{
    setObjectName(u"BackupPanel"_s);
    m_data->store.readBackupFile();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"Backup folder:"_s, this), 0, 0);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(u"edtBackupFolder"_s);
    m_folder->setReadOnly(true);
    layout->addWidget(m_folder, 0, 1);
    auto *change = new QPushButton(u"&Change..."_s, this);
    change->setObjectName(u"btnBackupFolder"_s);
    layout->addWidget(change, 0, 2);
    m_last = new QLabel(this);
    m_last->setTextFormat(Qt::PlainText);
    layout->addWidget(m_last, 1, 0, 1, 3);
    m_archives = new QListWidget(this);
    m_archives->setObjectName(u"lstBackups"_s);
    layout->addWidget(m_archives, 2, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    auto *now = new QPushButton(u"&Backup now"_s, this);
    now->setObjectName(u"btnBackupNow"_s);
    buttons->addWidget(now);
    if (allowRestore) {
        m_restore = new QPushButton(u"&Restore..."_s, this);
        m_restore->setObjectName(u"btnRestore"_s);
        buttons->addWidget(m_restore);
        connect(m_restore, &QPushButton::clicked, this, &BackupPanel::restoreSelected);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 3);

    connect(change, &QPushButton::clicked, this, &BackupPanel::chooseFolder);
    connect(now, &QPushButton::clicked, this, &BackupPanel::backUp);
    showFolder();
}

BackupPanel::~BackupPanel() = default;

void BackupPanel::showFolder()
{
    const TBackup &backup = m_data->store.backup();
    m_folder->setText(backup.backupPath);
    // The defaults ("-/-" in 1900) stand for no backup at all.
    const auto last = backup.backupLastPath == u"-/-"_s ? std::nullopt : backuprules::lastBackupTime(backup);
    m_last->setText(
        last ? u"Last backup: %1 (%2)"_s.arg(last->toString(u"yyyy-MM-dd HH:mm"_s), backup.backupLastPath)
             : u"No backup made yet."_s);
    m_archives->clear();
    if (!backuprules::isForeignFolder(backup.backupPath))
        m_archives->addItems(backup::archivesIn(backup.backupPath));
    if (m_archives->count() > 0)
        m_archives->setCurrentRow(0);
    if (m_restore)
        m_restore->setEnabled(m_archives->count() > 0);
}

void BackupPanel::chooseFolder()
{
    QString start = m_data->store.backup().backupPath;
    if (backuprules::isForeignFolder(start) || !QDir(start).exists())
        start = m_data->context.programFolder();
    const QString chosen = QFileDialog::getExistingDirectory(this, u"Backup folder"_s, start);
    if (chosen.isEmpty())
        return;
    m_data->store.backup().backupPath = QDir(chosen).absolutePath() + u'/';
    m_data->store.backupChanged = true;
    if (!m_data->store.saveBackup())
        m_data->boxes.showError(u"%1 could not be saved."_s.arg(m_data->store.path()));
    showFolder();
}

QString BackupPanel::usableFolder()
{
    const QString folder = m_data->store.backup().backupPath;
    if (!backuprules::isForeignFolder(folder) && QDir(folder).exists())
        return folder;
    // The shipped default, "Backup/" in the program folder, is made on first use.
    TBackup defaults;
    setDefaultBackup(m_data->context.programFolder(), defaults);
    if (QDir::cleanPath(folder) == QDir::cleanPath(defaults.backupPath) && QDir().mkpath(folder))
        return folder;
    // A folder of an older installation or one that is gone is never made
    // here: the user picks one.
    m_data->boxes.showInformation(
        u"The backup folder\r\n%1\r\ndoes not exist on this computer. Please choose a folder for the backups."_s
            .arg(folder));
    chooseFolder();
    const QString chosen = m_data->store.backup().backupPath;
    return !backuprules::isForeignFolder(chosen) && QDir(chosen).exists() ? chosen : QString();
}

bool BackupPanel::backUp()
{
    if (usableFolder().isEmpty())
        return false;
    backup::BackupResult result;
    {
        const BusyCursor busy;
        WorkProgress progress(u"Backing up the notebook..."_s, window());
        result = backup::backupNow(m_data->context, m_data->store, QDateTime::currentDateTime(),
                                   progress.stepper());
    }
    showFolder();
    if (!result.ok) {
        m_data->boxes.showError(u"The backup failed:\r\n%1"_s.arg(result.error));
        return false;
    }
    if (!result.error.isEmpty())
        m_data->boxes.showError(result.error);
    return true;
}

bool BackupPanel::restoreSelected()
{
    const QListWidgetItem *item = m_archives->currentItem();
    const QString folder = usableFolder();
    if (!item || folder.isEmpty())
        return false;
    const QString archive = QDir(folder).filePath(item->text());
    if (!m_data->boxes.askYesNo(
            u"Restore the backup\r\n%1?\r\n\r\nThe current files are kept in a new backup first."_s.arg(
                archive)))
        return false;
    backup::RestoreResult result;
    {
        const BusyCursor busy;
        WorkProgress progress(u"Restoring the backup..."_s, window());
        FileSystem &fs = m_data->context.fs();
        result = backup::restoreBackup(
            fs, m_data->context.programFolder(), archive, folder, QDateTime::currentDateTime(),
            [&fs](const QString &path) { return fs.isReadOnly(path); }, progress.stepper());
    }
    showFolder();
    if (!result.ok) {
        m_data->boxes.showError(u"Nothing was restored:\r\n%1"_s.arg(result.error));
        return false;
    }
    QString text =
        u"The backup was restored. The files as they were are in\r\n%1"_s.arg(result.safetyArchive);
    if (!result.skipped.isEmpty())
        text += u"\r\n\r\nThese files are in use by another Quirewell and were left as they are:\r\n"_s +
                result.skipped.join(u"\r\n"_s);
    m_data->boxes.showInformation(text);
    Q_EMIT restored();
    return true;
}
