#pragma once
// What the clipboard holds for the notebook: a copied category, a copied page
// or neither. The menus ask on every popup and a copied category can be
// megabytes, so the answer is kept until the clipboard changes.

#include <QObject>
#include <QString>

#include <optional>

class ClipboardMarkers : public QObject
{
    Q_OBJECT
public:
    explicit ClipboardMarkers(QObject *parent = nullptr);

    // isQuirewellCategoryInClipboard / isQuirewellPageInClipboard.
    bool isQuirewellCategoryInClipboard();
    bool isQuirewellPageInClipboard();
    // The clipboard's text (empty when it holds none).
    QString text() const;
    // Replaces the clipboard's content with the text.
    void setText(const QString &text);
    // How often the clipboard's text was examined (for tests of the cache).
    int examinations() const { return m_examinations; }

private:
    void examine();

    std::optional<bool> m_category;
    std::optional<bool> m_page;
    int m_examinations = 0;
};
