#include "companion/Companion.h"
#include "companion/CompanionTable.h"

#include "companion/AboutDialog.h"
#include "companion/BackupDialog.h"
#include "companion/ConfigDialog.h"
#include "companion/DateEntryDialog.h"
#include "companion/DesignChooser.h"
#include "companion/WelcomeDialog.h"

#include "QuirewellVersion.h"

using namespace Qt::Literals::StringLiterals;

namespace companion {

bool TestCongruency(const QString &version, const QString &language)
{
    return version == QStringLiteral(QUIREWELL_VERSION) && language == u"ENGLISCH"_s;
}

void ShowWelcome()
{
    WelcomeDialog dialog;
    dialog.exec();
}

void ShowAbout(const QString &version, bool onTop, QWidget *owner)
{
    AboutDialog dialog(version, onTop, owner);
    dialog.exec();
}

int GetDesignPage(int current, const QString &fontName, bool onTop, bool always, QWidget *owner)
{
    Q_UNUSED(always)
    DesignChooserDialog dialog(DesignTile::Kind::Page, current, fontName, onTop, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() == 0)
        return current;
    return dialog.chosen();
}

int GetDesignCategory(int current, const QString &fontName, bool onTop, bool always, QWidget *owner)
{
    Q_UNUSED(always)
    DesignChooserDialog dialog(DesignTile::Kind::Category, current, fontName, onTop, owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.chosen();
}

void GetDate(bool isNew, const QString &fontName, bool onTop, QWidget *owner,
             const TReminderDataRecord &initial, TReminderDataRecord &result)
{
    DateEntryDialog dialog(isNew, fontName, onTop, initial, owner);
    if (dialog.exec() == QDialog::Accepted) {
        result = dialog.record();
        return;
    }
    result = initial;
    result.reminderSubject = cancelledSubject;
}

void Backup(const QString &programFolder, const QString &fontName, bool onTop, QWidget *owner)
{
    BackupDialog dialog(programFolder, fontName, onTop, owner);
    dialog.exec();
}

void ConfigIt(const QString &version, const QString &programFolder, const QString &page, QString &action,
              QWidget *owner)
{
    ConfigDialog dialog(version, programFolder, page, owner);
    dialog.exec();
    action = dialog.action();
}

} // namespace companion

const companion::Table *qwCompanionTable()
{
    using namespace companion;
    static constexpr Table table{
        .version = tableVersion,
        .size = sizeof(Table),
        .testCongruency = &TestCongruency,
        .showWelcome = &ShowWelcome,
        .showAbout = &ShowAbout,
        .getDesignPage = &GetDesignPage,
        .getDesignCategory = &GetDesignCategory,
        .getDate = &GetDate,
        .showAlarm = &ShowAlarm,
        .backup = &Backup,
        .configIt = &ConfigIt,
        .printIt = &PrintIt,
    };
    return &table;
}
