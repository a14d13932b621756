#pragma once
// The calls of the start-up into the companion library, behind a seam: the
// welcome screen is modal, so tests replace it with a recorder.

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
};

// Calls System/libqw.so.
class LibraryCompanionCalls : public CompanionCalls
{
public:
    bool testCongruency(const QString &version, const QString &language) override;
    void showWelcome() override;
    void showAbout(const QString &version, bool onTop, QWidget *owner) override;
};
