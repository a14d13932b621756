#include "organizer/pages/ClipboardMarkers.h"

#include "organizer/storage/CategoryClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardMarkers::ClipboardMarkers(QObject *parent) : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            m_category.reset();
            m_page.reset();
        });
}

void ClipboardMarkers::examine()
{
    // Any failure counts as "nothing of ours".
    const QString content = text();
    ++m_examinations;
    m_category = categoryclipboard::isQuirewellCategoryInClipboard(content);
    m_page = categoryclipboard::isQuirewellPageInClipboard(content);
}

bool ClipboardMarkers::isQuirewellCategoryInClipboard()
{
    if (!m_category)
        examine();
    return *m_category;
}

bool ClipboardMarkers::isQuirewellPageInClipboard()
{
    if (!m_page)
        examine();
    return *m_page;
}

QString ClipboardMarkers::text() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void ClipboardMarkers::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_category.reset();
    m_page.reset();
}
