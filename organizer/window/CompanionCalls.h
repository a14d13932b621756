#pragma once
// The calls of the start-up into the companion library, behind a seam: the
// welcome screen is modal, so tests replace it with a recorder.

#include "organizer/storage/Reminder.h"

#include <QString>

class QWidget;

class CompanionCalls
{
public:
    virtual ~CompanionCalls() = default;
    // True when the library fits this version and interface language.
    virtual bool testCongruency(const QString &version, const QString &language) = 0;
    // The modal welcome screen of a first start.
    virtual void showWelcome() = 0;
    // The modal about screen over `owner`.
    virtual void showAbout(const QString &version, bool onTop, QWidget *owner) = 0;
    // The modal design choosers: the chosen page design code, or the chosen
    // category design (0 for no change). Without a library nothing changes.
    virtual int getDesignPage(int current, [[maybe_unused]] const QString &fontName,
                              [[maybe_unused]] bool onTop, [[maybe_unused]] QWidget *owner)
    {
        return current;
    }
    virtual int getDesignCategory([[maybe_unused]] int current, [[maybe_unused]] const QString &fontName,
                                  [[maybe_unused]] bool onTop, [[maybe_unused]] QWidget *owner)
    {
        return 0;
    }
    // The modal appointment dialog; without a library it is cancelled.
    virtual TReminderDataRecord getDate([[maybe_unused]] bool isNew, [[maybe_unused]] const QString &fontName,
                                        [[maybe_unused]] bool onTop, [[maybe_unused]] QWidget *owner,
                                        const TReminderDataRecord &initial)
    {
        TReminderDataRecord result = initial;
        result.reminderSubject = QStringLiteral("*Cancel*");
        return result;
    }
    // The modal backup dialog; without a library nothing happens.
    virtual void backup([[maybe_unused]] const QString &programFolder,
                        [[maybe_unused]] const QString &fontName, [[maybe_unused]] bool onTop,
                        [[maybe_unused]] QWidget *owner)
    {
    }
    // The modal configuration dialog on `page`; returns the action to take
    // afterwards. Without a library nothing changes.
    virtual QString configIt([[maybe_unused]] const QString &version,
                             [[maybe_unused]] const QString &programFolder,
                             [[maybe_unused]] const QString &page, [[maybe_unused]] QWidget *owner)
    {
        return {};
    }
    // The modal print preview: scope "All" prints the saved category
    // `categoryIndex` (1-60), "RichEdit" the one field saved to `fieldFile`
    // in the program folder. Without a library nothing happens.
    struct PrintRequest
    {
        int notebookWidth = 0;
        int notebookHeight = 0;
        QString programFolder;
        QString fieldFile;
        int categoryIndex = 0;
        QString categoryName;
        QString scope;
        QString fontName;
        bool onTop = false;
        QString fieldCaption;
    };
    virtual void printIt([[maybe_unused]] const PrintRequest &request, [[maybe_unused]] QWidget *owner) {}
};

namespace companion {
class Library;
}

// Calls System/libqw.so, opened on the first call. Without a usable library
// every call does what the defaults above do, and testCongruency is false.
class LibraryCompanionCalls : public CompanionCalls
{
public:
    // The library beside the program file.
    LibraryCompanionCalls();
    explicit LibraryCompanionCalls(companion::Library &library) : m_library(library) {}

    bool testCongruency(const QString &version, const QString &language) override;
    void showWelcome() override;
    void showAbout(const QString &version, bool onTop, QWidget *owner) override;
    int getDesignPage(int current, const QString &fontName, bool onTop, QWidget *owner) override;
    int getDesignCategory(int current, const QString &fontName, bool onTop, QWidget *owner) override;
    TReminderDataRecord getDate(bool isNew, const QString &fontName, bool onTop, QWidget *owner,
                                const TReminderDataRecord &initial) override;
    void backup(const QString &programFolder, const QString &fontName, bool onTop, QWidget *owner) override;
    QString configIt(const QString &version, const QString &programFolder, const QString &page,
                     QWidget *owner) override;
    void printIt(const PrintRequest &request, QWidget *owner) override;

private:
    companion::Library &m_library;
};
