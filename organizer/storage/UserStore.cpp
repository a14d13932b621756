#include "organizer/storage/UserStore.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/storage/UserFile.h"
#include "platform/files/FileOps.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

UserStore::UserStore(StorageContext &context) : m_context(context)
{
    setDefaultUserData();
    fontMainWorkingCopy = m_user.userFontMain;
}

QString UserStore::path() const
{
    return m_context.pathOf(fileName());
}

void UserStore::setDefaultUserData()
{
    ::setDefaultUserData(m_context.programFolder(), m_user);
}

TUserInternalLoadSaveState UserStore::readUserFile()
{
    FileSystem &fs = m_context.fs();
    QByteArray bytes;
    if (fs.exists(path()) && !m_context.readableDataFile(path())) {
        m_user.userInternalLoadSaveState = USER_ERRORINDEX;
    } else if (!fs.readAll(path(), bytes)) {
        m_user.userInternalLoadSaveState = fs.exists(path()) ? USER_ERRORLOCKED : USER_ERRORNOTEXISTS;
    } else {
        userfile::read(bytes, m_user);
    }
    m_writeBlocked = m_user.userInternalLoadSaveState != USER_LOADSAVEOKAY;
    return m_user.userInternalLoadSaveState;
}

bool UserStore::writeUserFile(const TUser &user, const QString &path, bool noWait) const
{
    const files::RetryWait wait = noWait ? files::RetryWait() : m_context.loadRetryWait();
    return files::directRewrite(m_context.fs(), path, userfile::write(user), wait);
}

bool UserStore::loadUserDataCreateParams()
{
    const TraceScope trace(u"loadUserDataCreateParams"_s);
    const bool failed = readUserFile() != USER_LOADSAVEOKAY;
    if (failed) {
        setDefaultUserData();
        m_writeBlocked = false;
    }
    fontMainWorkingCopy = m_user.userFontMain;
    return failed;
}

TUserInternalLoadSaveState UserStore::loadUserData()
{
    const TraceScope trace(u"loadUserData"_s);
    const TUserInternalLoadSaveState state = readUserFile();
    switch (state) {
    case USER_ERRORNOTEXISTS:
        setDefaultUserData();
        m_writeBlocked = false;
        break;
    case USER_ERRORINDEX:
        diagnostics::showLoadErrorDamaged(m_context.reporter(), path());
        m_context.runEmergencyExit();
        break;
    case USER_ERRORLOCKED:
        diagnostics::showLoadErrorLocked(m_context.reporter(), path());
        m_context.runEmergencyExit();
        break;
    case USER_LOADSAVEOKAY:
        break;
    }
    return state;
}

void UserStore::finishLoadUserData()
{
    fontMainWorkingCopy = m_user.userFontMain;
    userDataChanged = false;
}

bool UserStore::writeOnce(const WindowCapture &capture)
{
    if (capture)
        capture(m_user);
    bool failed = true;
    try {
        failed = !writeUserFile(m_user, path(), m_context.saveFailureReported);
    } catch (const std::exception &error) {
        traceLine(u"Exception: "_s + QString::fromUtf8(error.what()));
        failed = true;
        m_user.userInternalLoadSaveState = USER_ERRORLOCKED;
        diagnostics::showSaveErrorLocked(m_context.reporter(), path());
        m_context.allowExitNoSave();
        return false;
    }
    m_user.userInternalLoadSaveState = failed ? USER_ERRORLOCKED : USER_LOADSAVEOKAY;
    return !failed;
}

bool UserStore::saveUserData(const WindowCapture &capture)
{
    if (!userDataChanged) {
        traceLine(u"Try saveUserData...NOT Changed, Exit"_s);
        return true;
    }
    if (m_writeBlocked) {
        traceLine(u"Try saveUserData...Previous Error, Exit"_s);
        return false;
    }
    bool saved = writeOnce(capture);
    if (!saved) {
        if (!m_context.saveFailureReported) {
            if (m_context.askRetrySave(path()) == StorageContext::RetryAnswer::Retry)
                saved = writeOnce(capture);
            if (!saved)
                m_context.saveFailureReported = true;
        }
        m_context.allowExitNoSave();
    }
    if (saved) {
        m_context.saveFailureReported = false;
        // Only a save that really worked ends the change; after a failure the
        // next call (at the latest at exit) tries again.
        userDataChanged = false;
    }
    return saved;
}
