#include "organizer/window/NotebookRecovery.h"

#include "organizer/diagnostics/Trace.h"
#include "organizer/locking/InstanceRecord.h"
#include "organizer/pages/CategorySession.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/window/NotebookLocking.h"
#include "organizer/window/WindowContext.h"
#include "platform/files/FileOps.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

NotebookRecovery::NotebookRecovery(WindowContext &context, NotebookPages &pages, NotebookLocking &locking,
                                   QObject *parent)
    : QObject(parent), m_context(context), m_pages(pages), m_locking(locking),
      m_copies(context.storage().fs(), context.storage().programFolder())
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMilliseconds);
    m_atMost.setSingleShot(true);
    m_atMost.setInterval(atMostMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &NotebookRecovery::writeNow);
    connect(&m_atMost, &QTimer::timeout, this, &NotebookRecovery::writeNow);
    connect(&pages.session(), &CategorySession::edited, this, &NotebookRecovery::edited);
    connect(&pages.session(), &CategorySession::changedStateShown, this, [this](bool changed) {
        if (changed)
            edited();
        else
            saved();
    });
}

bool NotebookRecovery::active() const
{
    // Changed means this instance holds the category's marker.
    WindowContext &c = m_context;
    return !c.state().ended && m_pages.categoryChanged() && !m_pages.loadingCategory() &&
           !m_pages.savingCategory();
}

void NotebookRecovery::edited()
{
    if (!active())
        return;
    m_quiet.start();
    if (!m_atMost.isActive())
        m_atMost.start();
}

bool NotebookRecovery::writeNow()
{
    m_quiet.stop();
    m_atMost.stop();
    if (!active())
        return false;
    try {
        const CategoryRecord record = m_pages.categoryFromControls();
        const bool written = m_copies.write(QFileInfo(m_pages.categoryPath()).fileName(), record.name,
                                            m_pages.categoryTimestamp(), categoryfile::write(record));
        if (!written)
            traceLine(u"Recovery copy not written"_s);
        return written;
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    return false;
}

void NotebookRecovery::saved()
{
    m_quiet.stop();
    m_atMost.stop();
    m_copies.remove(QFileInfo(m_pages.categoryPath()).fileName());
}

void NotebookRecovery::discardAll()
{
    m_quiet.stop();
    m_atMost.stop();
    m_copies.removeAll();
}

QString NotebookRecovery::recoveredCaption(const QString &caption)
{
    return QString(caption + u" (recovered)"_s).left(250);
}

CategoryRecord NotebookRecovery::appendRecovered(const CategoryRecord &current,
                                                 const CategoryRecord &recovered, bool *allFitted)
{
    CategoryRecord merged = current;
    if (merged.empty) {
        merged = CategoryRecord();
        merged.name = recovered.name;
    }
    bool fitted = true;
    for (CategoryPageRecord page : recovered.pages) {
        // A page the file holds exactly as recovered lost nothing.
        if (merged.pages.contains(page))
            continue;
        if (merged.pages.size() >= kMaxPages) {
            fitted = false;
            break;
        }
        page.name = recoveredCaption(page.name);
        merged.pages.append(page);
    }
    if (allFitted)
        *allFitted = fitted;
    return merged;
}

void NotebookRecovery::offerAtStart()
{
    const TraceScope trace(u"offerRecoveryCopies"_s);
    m_copies.removeOldDiscarded();
    QList<RecoveryCopies::Copy> offered = m_copies.offered();
    // A save that failed at its rename wrote everything the copy before it
    // held and more: the same text is not offered twice; the older copy is
    // kept aside.
    for (const RecoveryCopies::Copy &temporary : std::as_const(offered)) {
        if (!temporary.fromTemporary)
            continue;
        offered.removeIf([&](const RecoveryCopies::Copy &copy) {
            const bool older = !copy.fromTemporary && copy.categoryFile == temporary.categoryFile &&
                               copy.typedAt <= temporary.typedAt;
            if (older)
                m_copies.setAside(copy);
            return older;
        });
    }
    for (const RecoveryCopies::Copy &copy : std::as_const(offered)) {
        if (m_context.state().ended)
            return;
        if (!m_context.reporter().askYesNo(RecoveryCopies::offerText(copy))) {
            if (!m_copies.setAside(copy))
                traceLine(u"Recovery copy not set aside: "_s + copy.path);
            freeMarkerLeftBy(copy);
            continue;
        }
        restore(copy);
    }
}

void NotebookRecovery::freeMarkerLeftBy(const RecoveryCopies::Copy &copy)
{
    // The marker that the instance which wrote the copy left when it ended
    // is its own and nobody else's: answering the offer frees it.
    StorageContext &storage = m_context.storage();
    const InstanceRecord::Leftover leftover =
        InstanceRecord::leftBy(storage.fs(), storage.programFolder(), copy.categoryFile);
    if (!leftover.found || copy.pid <= 0 || leftover.pid != copy.pid)
        return;
    files::setReadOnly(storage.fs(), storage.pathOf(copy.categoryFile), false);
    InstanceRecord::forget(storage.fs(), storage.programFolder(), copy.categoryFile);
}

void NotebookRecovery::restore(const RecoveryCopies::Copy &copy)
{
    const int column = copy.categoryFile.left(2).toInt();
    const int category = copy.categoryFile.mid(3, 2).toInt();
    if (column < 1 || column > 3 || category < 1 || category > 20) {
        m_copies.setAside(copy);
        return;
    }
    // Going there saves the category being left, as any switch does.
    if (m_pages.column() != column)
        m_pages.selectColumn(column);
    if (m_pages.actualCategory() != category)
        m_pages.btnCategoryClick(category);
    if (m_context.state().ended)
        return;
    StorageContext &storage = m_context.storage();
    const QString path = m_pages.categoryPath();
    freeMarkerLeftBy(copy);
    if (m_pages.column() != column || m_pages.actualCategory() != category ||
        !m_locking.lock().lockActualCategory()) {
        // Not reachable now, or held by somebody else: kept for later by hand.
        m_copies.setAside(copy);
        return;
    }
    const CategoryRecord recovered = categoryfile::read(copy.categoryBytes).record;
    bool allFitted = true;
    CategoryRecord record = recovered;
    if (files::fileStamp(storage.fs(), path) != copy.loadStamp) {
        // Another instance saved the category since this text was loaded:
        // its text stays, the recovered pages come after it.
        const categoryfile::ReadResult current = categorystore::readCategoryFile(storage, path);
        if (current.state != CATEGORY_LOADSAVEOKAY) {
            m_copies.setAside(copy);
            return;
        }
        record = appendRecovered(current.record, recovered, &allFitted);
    }
    m_pages.session().LoadCategoryWith(record);
    // This instance's own copy takes over before the old one goes.
    writeNow();
    if (allFitted)
        m_copies.consumed(copy);
    else
        m_copies.setAside(copy);
}
