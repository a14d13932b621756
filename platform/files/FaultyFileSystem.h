#pragma once
// A file system for tests: passes everything to another one (the real one by
// default) but fails the operations it is told to, for paths containing a
// given text, a given number of times or for ever. It counts every call.

#include "platform/files/FileSystem.h"

#include <QList>
#include <QMap>

class FaultyFileSystem : public FileSystem
{
public:
    enum Operation {
        Exists,
        Read,
        Write,
        Rename,
        Remove,
        IsReadOnly,
        SetReadOnly,
        LastModified,
        RenameNoReplace
    };

    explicit FaultyFileSystem(FileSystem &inner = FileSystem::real()) : m_inner(inner) {}

    // Fails the next `times` calls of the operation whose path (for a rename:
    // either path) contains `pathPart`, after letting `skip` such calls pass;
    // times < 0 fails every call.
    void fail(Operation operation, const QString &pathPart = {}, int times = -1, int skip = 0)
    {
        m_rules.append({operation, pathPart, times, skip});
    }
    void clearFailures() { m_rules.clear(); }
    int calls(Operation operation) const { return m_calls.value(operation); }
    int failures(Operation operation) const { return m_failures.value(operation); }

    bool exists(const QString &path) override { return !shouldFail(Exists, path) && m_inner.exists(path); }
    bool readAll(const QString &path, QByteArray &bytes) override
    {
        return !shouldFail(Read, path) && m_inner.readAll(path, bytes);
    }
    bool writeAll(const QString &path, const QByteArray &bytes) override
    {
        return !shouldFail(Write, path) && m_inner.writeAll(path, bytes);
    }
    bool rename(const QString &from, const QString &to) override
    {
        return !shouldFail(Rename, from, to) && m_inner.rename(from, to);
    }
    bool renameNoReplace(const QString &from, const QString &to) override
    {
        return !shouldFail(RenameNoReplace, from, to) && m_inner.renameNoReplace(from, to);
    }
    bool remove(const QString &path) override { return !shouldFail(Remove, path) && m_inner.remove(path); }
    bool isReadOnly(const QString &path) override
    {
        return !shouldFail(IsReadOnly, path) && m_inner.isReadOnly(path);
    }
    bool setReadOnly(const QString &path, bool readOnly) override
    {
        return !shouldFail(SetReadOnly, path) && m_inner.setReadOnly(path, readOnly);
    }
    QDateTime lastModified(const QString &path) override
    {
        return shouldFail(LastModified, path) ? QDateTime() : m_inner.lastModified(path);
    }

private:
    struct Rule
    {
        Operation operation;
        QString pathPart;
        int times;
        int skip;
    };

    bool shouldFail(Operation operation, const QString &path, const QString &other = {})
    {
        ++m_calls[operation];
        for (Rule &rule : m_rules) {
            if (rule.operation != operation || rule.times == 0)
                continue;
            if (!path.contains(rule.pathPart) && !(other.size() && other.contains(rule.pathPart)))
                continue;
            if (rule.skip > 0) {
                --rule.skip;
                continue;
            }
            if (rule.times > 0)
                --rule.times;
            ++m_failures[operation];
            return true;
        }
        return false;
    }

    FileSystem &m_inner;
    QList<Rule> m_rules;
    QMap<Operation, int> m_calls;
    QMap<Operation, int> m_failures;
};
