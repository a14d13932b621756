#pragma once
// The real file system, but the n-th call of an operation on a path holding
// a given text fails (0: every call), and a read can hand back other bytes.

#include "platform/files/FileSystem.h"

#include <QList>
#include <QMap>

class ScriptedFileSystem : public FileSystem
{
public:
    enum Operation { Exists, Read, Write, Rename, Remove, IsReadOnly, SetReadOnly };

    void fail(Operation operation, const QString &pathPart, int nth = 0)
    {
        m_rules.append({operation, pathPart, nth});
    }
    // Reads of paths holding `pathPart` give `bytes` instead of the file's.
    void replaceReads(const QString &pathPart, const QByteArray &bytes)
    {
        m_replacePart = pathPart;
        m_replacement = bytes;
    }

    bool exists(const QString &path) override { return !failing(Exists, path) && real().exists(path); }
    bool readAll(const QString &path, QByteArray &bytes) override
    {
        if (failing(Read, path) || !real().readAll(path, bytes))
            return false;
        if (!m_replacePart.isEmpty() && path.contains(m_replacePart))
            bytes = m_replacement;
        return true;
    }
    bool writeAll(const QString &path, const QByteArray &bytes) override
    {
        return !failing(Write, path) && real().writeAll(path, bytes);
    }
    bool rename(const QString &from, const QString &to) override
    {
        return !failing(Rename, from) && real().rename(from, to);
    }
    bool renameNoReplace(const QString &from, const QString &to) override
    {
        return !failing(Rename, from) && real().renameNoReplace(from, to);
    }
    bool remove(const QString &path) override { return !failing(Remove, path) && real().remove(path); }
    bool isReadOnly(const QString &path) override
    {
        return !failing(IsReadOnly, path) && real().isReadOnly(path);
    }
    bool setReadOnly(const QString &path, bool readOnly) override
    {
        return !failing(SetReadOnly, path) && real().setReadOnly(path, readOnly);
    }
    QDateTime lastModified(const QString &path) override { return real().lastModified(path); }

private:
    struct Rule
    {
        Operation operation;
        QString pathPart;
        int nth;
    };

    bool failing(Operation operation, const QString &path)
    {
        bool fails = false;
        for (const Rule &rule : m_rules) {
            if (rule.operation != operation || !path.contains(rule.pathPart))
                continue;
            const int call = ++m_counts[{operation, rule.pathPart}];
            if (rule.nth == 0 || rule.nth == call)
                fails = true;
        }
        return fails;
    }

    QList<Rule> m_rules;
    QMap<QPair<int, QString>, int> m_counts;
    QString m_replacePart;
    QByteArray m_replacement;
};
