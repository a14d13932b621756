#include "organizer/window/CompanionCalls.h"

#include "companion/Companion.h"

bool LibraryCompanionCalls::testCongruency(const QString &version, const QString &language)
{
    return companion::TestCongruency(version, language);
}

void LibraryCompanionCalls::showWelcome()
{
    companion::ShowWelcome();
}

void LibraryCompanionCalls::showAbout(const QString &version, bool onTop, QWidget *owner)
{
    companion::ShowAbout(version, onTop, owner);
}

int LibraryCompanionCalls::getDesignPage(int current, const QString &fontName, bool onTop, QWidget *owner)
{
    return companion::GetDesignPage(current, fontName, onTop, true, owner);
}

int LibraryCompanionCalls::getDesignCategory(int current, const QString &fontName, bool onTop, QWidget *owner)
{
    return companion::GetDesignCategory(current, fontName, onTop, true, owner);
}

TReminderDataRecord LibraryCompanionCalls::getDate(bool isNew, const QString &fontName, bool onTop,
                                                   QWidget *owner, const TReminderDataRecord &initial)
{
    TReminderDataRecord result;
    companion::GetDate(isNew, fontName, onTop, owner, initial, result);
    return result;
}

void LibraryCompanionCalls::backup(const QString &programFolder, const QString &fontName, bool onTop,
                                   QWidget *owner)
{
    companion::Backup(programFolder, fontName, onTop, owner);
}

QString LibraryCompanionCalls::configIt(const QString &version, const QString &programFolder,
                                        const QString &page, QWidget *owner)
{
    QString action;
    companion::ConfigIt(version, programFolder, page, action, owner);
    return action;
}

void LibraryCompanionCalls::printIt(const PrintRequest &r, QWidget *owner)
{
    companion::PrintIt(r.notebookWidth, r.notebookHeight, r.programFolder, r.fieldFile, r.categoryIndex,
                       r.categoryName, r.scope, r.fontName, r.onTop, r.fieldCaption, owner);
}
