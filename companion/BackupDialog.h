#pragma once
// The backup dialog of F9: makes a backup of the saved files and lists the
// archives. Restoring is done from the configuration dialog, which has the
// organizer restart afterwards.

#include <QDialog>

class BackupPanel;

class BackupDialog : public QDialog
{
    Q_OBJECT
public:
    BackupDialog(const QString &programFolder, const QString &fontName, bool onTop, QWidget *owner = nullptr);
    BackupPanel *panel() const { return m_panel; }

private:
    BackupPanel *m_panel;
};
