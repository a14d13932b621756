#pragma once
// A file system for tests: passes everything to another one (the real one by
// default) but fails the operations it is told to, for paths containing a
// given text, a given number of times or for ever, with the reason a real
// failure would give. It counts every call, can hand back other bytes for
// reads and can leave a half-written file behind, as a full disk does.

#include "platform/files/FileSystem.h"

#include <QFile>
#include <QMap>

#include <functional>

#include <list>

class FaultyFileSystem : public FileSystem
{
public:
    enum Operation {
        Exists,
        Read,
        Write,
        WriteNew,
        Rename,
        Remove,
        IsReadOnly,
        SetReadOnly,
        LastModified,
        RenameNoReplace
    };

    struct Rule
    {
        Operation operation;
        QString pathPart;
        int times;
        int skip;
        QString why = QStringLiteral("Input/output error");
        qsizetype writtenBytes = -1; // a failing write first leaves this many bytes in the file

        Rule &because(const QString &reason)
        {
            why = reason;
            return *this;
        }
        Rule &afterWriting(qsizetype bytes)
        {
            writtenBytes = bytes;
            return *this;
        }
    };

    explicit FaultyFileSystem(FileSystem &inner = FileSystem::real()) : m_inner(inner) {}

    // Fails the next `times` calls of the operation whose path (for a rename:
    // either path) contains `pathPart`, after letting `skip` such calls pass;
    // times < 0 fails every call.
    Rule &fail(Operation operation, const QString &pathPart = {}, int times = -1, int skip = 0)
    {
        m_rules.push_back({operation, pathPart, times, skip});
        return m_rules.back();
    }
    // Fails only the n-th such call (counted from 1).
    Rule &failNth(Operation operation, const QString &pathPart, int nth)
    {
        return fail(operation, pathPart, 1, nth - 1);
    }
    void clearFailures() { m_rules.clear(); }
    // Reads of paths holding `pathPart` give `bytes` instead of the file's.
    void replaceReads(const QString &pathPart, const QByteArray &bytes)
    {
        m_replacePart = pathPart;
        m_replacement = bytes;
    }
    int calls(Operation operation) const { return m_calls.value(operation); }

    // Runs before every call reaches the inner file system: a test can hold a
    // save at a chosen step (between write and rename) and look around.
    std::function<void(Operation operation, const QString &path)> beforeCall;
    int failures(Operation operation) const { return m_failures.value(operation); }

    bool exists(const QString &path) override { return !shouldFail(Exists, path) && m_inner.exists(path); }
    bool readAll(const QString &path, QByteArray &bytes, QString *why = nullptr) override
    {
        if (shouldFail(Read, path, {}, why) || !m_inner.readAll(path, bytes, why))
            return false;
        if (!m_replacePart.isEmpty() && path.contains(m_replacePart))
            bytes = m_replacement;
        return true;
    }
    bool writeAll(const QString &path, const QByteArray &bytes, QString *why = nullptr) override
    {
        return !failWrite(Write, path, bytes, why) && m_inner.writeAll(path, bytes, why);
    }
    bool writeNew(const QString &path, const QByteArray &bytes, QString *why = nullptr) override
    {
        return !failWrite(WriteNew, path, bytes, why) && m_inner.writeNew(path, bytes, why);
    }
    bool rename(const QString &from, const QString &to, QString *why = nullptr) override
    {
        return !shouldFail(Rename, from, to, why) && m_inner.rename(from, to, why);
    }
    bool renameNoReplace(const QString &from, const QString &to, QString *why = nullptr) override
    {
        return !shouldFail(RenameNoReplace, from, to, why) && m_inner.renameNoReplace(from, to, why);
    }
    bool remove(const QString &path, QString *why = nullptr) override
    {
        return !shouldFail(Remove, path, {}, why) && m_inner.remove(path, why);
    }
    bool isReadOnly(const QString &path) override
    {
        return !shouldFail(IsReadOnly, path) && m_inner.isReadOnly(path);
    }
    bool setReadOnly(const QString &path, bool readOnly, QString *why = nullptr) override
    {
        return !shouldFail(SetReadOnly, path, {}, why) && m_inner.setReadOnly(path, readOnly, why);
    }
    QDateTime lastModified(const QString &path) override
    {
        return shouldFail(LastModified, path) ? QDateTime() : m_inner.lastModified(path);
    }
    Entry entry(const QString &path) override { return m_inner.entry(path); }

private:
    const Rule *failing(Operation operation, const QString &path, const QString &other)
    {
        ++m_calls[operation];
        if (beforeCall)
            beforeCall(operation, path);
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
            return &rule;
        }
        return nullptr;
    }
    bool shouldFail(Operation operation, const QString &path, const QString &other = {},
                    QString *why = nullptr)
    {
        const Rule *rule = failing(operation, path, other);
        if (rule && why)
            *why = rule->why;
        return rule;
    }
    bool failWrite(Operation operation, const QString &path, const QByteArray &bytes, QString *why)
    {
        const Rule *rule = failing(operation, path, {});
        if (!rule)
            return false;
        if (rule->writtenBytes >= 0) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes.left(rule->writtenBytes));
        }
        if (why)
            *why = rule->why;
        return true;
    }

    FileSystem &m_inner;
    std::list<Rule> m_rules;
    QMap<Operation, int> m_calls;
    QMap<Operation, int> m_failures;
    QString m_replacePart;
    QByteArray m_replacement;
};
