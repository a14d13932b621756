#include "organizer/window/CompanionCalls.h"

#include "companion/CompanionTable.h"
#include "companion/loader/CompanionLibrary.h"

LibraryCompanionCalls::LibraryCompanionCalls() : m_library(companion::Library::besideTheProgram()) {}

bool LibraryCompanionCalls::testCongruency(const QString &version, const QString &language)
{
    const companion::Table *library = m_library.table();
    return library && library->testCongruency(version, language);
}

void LibraryCompanionCalls::showWelcome()
{
    if (const companion::Table *library = m_library.table())
        library->showWelcome();
}

void LibraryCompanionCalls::showAbout(const QString &version, bool onTop, QWidget *owner)
{
    if (const companion::Table *library = m_library.table())
        library->showAbout(version, onTop, owner);
}

int LibraryCompanionCalls::getDesignPage(int current, const QString &fontName, bool onTop, QWidget *owner)
{
    if (const companion::Table *library = m_library.table())
        return library->getDesignPage(current, fontName, onTop, true, owner);
    return CompanionCalls::getDesignPage(current, fontName, onTop, owner);
}

int LibraryCompanionCalls::getDesignCategory(int current, const QString &fontName, bool onTop, QWidget *owner)
{
    if (const companion::Table *library = m_library.table())
        return library->getDesignCategory(current, fontName, onTop, true, owner);
    return CompanionCalls::getDesignCategory(current, fontName, onTop, owner);
}

TReminderDataRecord LibraryCompanionCalls::getDate(bool isNew, const QString &fontName, bool onTop,
                                                   QWidget *owner, const TReminderDataRecord &initial)
{
    const companion::Table *library = m_library.table();
    if (!library)
        return CompanionCalls::getDate(isNew, fontName, onTop, owner, initial);
    TReminderDataRecord result;
    library->getDate(isNew, fontName, onTop, owner, initial, result);
    return result;
}

void LibraryCompanionCalls::backup(const QString &programFolder, const QString &fontName, bool onTop,
                                   QWidget *owner)
{
    if (const companion::Table *library = m_library.table())
        library->backup(programFolder, fontName, onTop, owner);
}

QString LibraryCompanionCalls::configIt(const QString &version, const QString &programFolder,
                                        const QString &page, QWidget *owner)
{
    const companion::Table *library = m_library.table();
    if (!library)
        return CompanionCalls::configIt(version, programFolder, page, owner);
    QString action;
    library->configIt(version, programFolder, page, action, owner);
    return action;
}

void LibraryCompanionCalls::printIt(const PrintRequest &r, QWidget *owner)
{
    if (const companion::Table *library = m_library.table())
        library->printIt(r.notebookWidth, r.notebookHeight, r.programFolder, r.fieldFile, r.categoryIndex,
                         r.categoryName, r.scope, r.fontName, r.onTop, r.fieldCaption, owner);
}
