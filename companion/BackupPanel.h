#pragma once
// The backup settings and archives of a program folder: the target folder,
// "Back up now", the list of archives and, where the caller allows it,
// restoring one of them. Backup.xml is read and written through the
// organizer's own store.

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class BackupPanel : public QWidget
{
    Q_OBJECT
public:
    BackupPanel(const QString &programFolder, bool allowRestore, QWidget *parent = nullptr);
    ~BackupPanel() override;

    // Makes a backup now; false (after telling why) when none was made.
    bool backUp();
    // Restores the selected archive after asking; true when files were written.
    bool restoreSelected();

Q_SIGNALS:
    // Files of the program folder were replaced: the organizer must restart
    // without saving.
    void restored();

private:
    struct Data;
    void showFolder();
    // The backup folder as it stands, or after asking for one; empty if none.
    QString usableFolder();
    void chooseFolder();

    std::unique_ptr<Data> m_data;
    QLineEdit *m_folder = nullptr;
    QLabel *m_last = nullptr;
    QListWidget *m_archives = nullptr;
    QPushButton *m_restore = nullptr;
};
