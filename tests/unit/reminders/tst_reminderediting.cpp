// Edits of the reminder list between two instances sharing one folder: each
// edit reads the other's save first, so no entry is lost or doubled.
#include "organizer/reminders/core/ReminderEditing.h"
#include "support/ScriptedReporter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
TReminderDataRecord entry(const QString &subject, int day, int hour = 12)
{
    TReminderDataRecord r;
    r.reminderYear = 2027;
    r.reminderMonth = 1;
    r.reminderDay = day;
    r.reminderHour = hour;
    r.reminderSubject = subject;
    return r;
}

QStringList subjects(const ReminderStore &store)
{
    QStringList out;
    for (const TReminderDataRecord &r : store.records())
        out << r.reminderSubject;
    return out;
}

// One organizer instance on the shared folder.
struct Instance
{
    explicit Instance(const QString &folder) : context(folder, reporter), store(context)
    {
        store.loadReminderConfig();
        store.loadReminderData(QDate(2026, 12, 24));
        store.reminderLoaded = true;
    }
    ScriptedReporter reporter;
    StorageContext context;
    ReminderStore store;
};

// File times must differ between the two instances' saves.
void tick()
{
    QThread::msleep(20);
}
} // namespace

class TestReminderEditing : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Instance> a, b;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        a = std::make_unique<Instance>(m_dir->path());
        a->store.records() = {entry(u"first"_s, 10), entry(u"second"_s, 20)};
        a->store.reminderDataChanged = true;
        QVERIFY(a->store.saveReminder());
        tick();
        b = std::make_unique<Instance>(m_dir->path());
        QCOMPARE(subjects(b->store), (QStringList{u"first"_s, u"second"_s}));
    }

    void newEntriesOfBothInstancesSurvive()
    {
        // B's dialog is open while A saves a new entry.
        tick();
        QVERIFY(insertNewEntry(a->store, entry(u"from A"_s, 15)).saved);
        tick();
        const EditResult r = insertNewEntry(b->store, entry(u"from B"_s, 5));
        QVERIFY(r.saved);
        QCOMPARE(r.index, qsizetype(0));
        const QStringList all{u"from B"_s, u"first"_s, u"from A"_s, u"second"_s};
        QCOMPARE(subjects(b->store), all);
        Instance fresh(m_dir->path());
        QCOMPARE(subjects(fresh.store), all);
    }

    void changeIsOneReplaceAfterTheOthersSave()
    {
        tick();
        QVERIFY(insertNewEntry(a->store, entry(u"from A"_s, 25)).saved);
        tick();
        const TReminderDataRecord original = b->store.records().at(0);
        TReminderDataRecord changed = original;
        changed.reminderSubject = u"first, later"_s;
        changed.reminderDay = 22;
        const EditResult r = replaceEntry(b->store, original, changed);
        QVERIFY(!r.originalGone);
        QCOMPARE(subjects(b->store), (QStringList{u"second"_s, u"first, later"_s, u"from A"_s}));
        QCOMPARE(r.index, qsizetype(1));
        Instance fresh(m_dir->path());
        QCOMPARE(subjects(fresh.store), subjects(b->store));
    }

    void changedEntryWhoseOriginalWasDeletedIsKept()
    {
        const TReminderDataRecord original = b->store.records().at(1);
        tick();
        QVERIFY(deleteEntry(a->store, 1, a->store.records().at(1)).saved);
        tick();
        TReminderDataRecord changed = original;
        changed.reminderSubject = u"second, edited"_s;
        const EditResult r = replaceEntry(b->store, original, changed);
        QVERIFY(r.originalGone);
        QCOMPARE(subjects(b->store), (QStringList{u"first"_s, u"second, edited"_s}));
    }

    void deleteHitsTheConfirmedEntry()
    {
        const TReminderDataRecord confirmed = b->store.records().at(1); // "second", at row 2
        tick();
        QVERIFY(insertNewEntry(a->store, entry(u"earlier"_s, 1)).saved); // moves "second" to index 2
        tick();
        const EditResult r = deleteEntry(b->store, 1, confirmed);
        QCOMPARE(r.index, qsizetype(2));
        QCOMPARE(subjects(b->store), (QStringList{u"earlier"_s, u"first"_s}));

        // Already gone: nothing else is deleted.
        tick();
        QCOMPARE(deleteEntry(b->store, 1, confirmed).index, qsizetype(-1));
        QCOMPARE(subjects(b->store), (QStringList{u"earlier"_s, u"first"_s}));
    }
};

QTEST_GUILESS_MAIN(TestReminderEditing)
#include "tst_reminderediting.moc"
