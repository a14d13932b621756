#pragma once
// The user settings of a run with their file: the loads at start, and the
// save whenever a setting changed. The first-start work around a missing
// file (folder rights, tutorial, missing files) belongs to the start-up code;
// this class gives it the states and the I/O it needs.

#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"

#include <QString>

#include <functional>

class UserStore
{
public:
    explicit UserStore(StorageContext &context);

    static QString fileName() { return QStringLiteral("User.xml"); }
    QString path() const;

    TUser &user() { return m_user; }
    const TUser &user() const { return m_user; }
    // The settings changed since the last save (userDataChanged); every
    // change of a setting sets it, saveUserData clears it once a save worked.
    bool userDataChanged = false;
    // The main font name the font commands work with, taken from the record after every load.
    QString fontMainWorkingCopy;

    // Fills the record with the defaults of this program folder.
    void setDefaultUserData();

    // Reads the file into the record (no retry pause for this file) and sets
    // its state: USER_ERRORNOTEXISTS, USER_ERRORLOCKED, USER_ERRORINDEX or OKAY.
    TUserInternalLoadSaveState readUserFile();
    // Writes a record by direct rewrite; true when it was written.
    bool writeUserFile(const TUser &user, const QString &path, bool noWait) const;

    // The first load while the window is made: on any failure the defaults
    // take the record's place. Returns true if the load failed
    // (userDataLoadFailed): the start-up then runs loadUserData.
    bool loadUserDataCreateParams();

    // The full load: reads the file; a missing file (first start) puts the
    // defaults in place and returns USER_ERRORNOTEXISTS for the caller's
    // first-start work; a damaged or locked file shows its message, runs the
    // emergency exit and returns its state. Writing stays blocked after such a
    // failed load, so a file that could not be read is never written over.
    // Returns USER_LOADSAVEOKAY when the file was read; then (and after a
    // successful first start) the caller ends with finishLoadUserData().
    TUserInternalLoadSaveState loadUserData();
    // The last step of a load: takes the main font into the working copy and
    // clears userDataChanged.
    void finishLoadUserData();

    // Fills in the live window values (position, tool bar, shown category and
    // page) just before each write.
    using WindowCapture = std::function<void(TUser &)>;

    // Saves while userDataChanged is set, unless the last load failed. The
    // first failure of the run asks whether to try again; later failures try
    // silently, without the pause. True if the file was written or nothing
    // needed writing.
    bool saveUserData(const WindowCapture &capture = {});

    // Writing is refused because the file failed to load.
    bool writeBlocked() const { return m_writeBlocked; }

private:
    bool writeOnce(const WindowCapture &capture);

    StorageContext &m_context;
    TUser m_user;
    bool m_writeBlocked = false;
};
