#include "companion/BackupDialog.h"

#include "companion/BackupPanel.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BackupDialog::BackupDialog(const QString &programFolder, const QString &fontName, bool onTop, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"BackupDialog"_s);
    setWindowTitle(u"Quirewell Backup"_s);
    if (!fontName.isEmpty())
        setFont(QFont(fontName));
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_panel = new BackupPanel(programFolder, false, this);
    layout->addWidget(m_panel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 360);
}
