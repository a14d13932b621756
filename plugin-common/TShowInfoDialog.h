#pragma once
// The plug-ins' about-and-help window: a drawn background with numbered usage
// hints, a link to the plug-in's web page, a few lines and an icon button that
// lead to the organizer's web page, and the plug-in's name and version as title.
// Each plug-in fills a TInfoTexts with its own texts; the layout is shared.
//
// Typical use (the dialog is modeless and deletes itself when closed):
//     TShowInfoDialog::Show(myInfoTexts(), u"English"_s, this);

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;

// One usage hint line: its label's object name (e.g. "llbInfo11"), its place,
// and its caption in both languages. Leading blanks are kept; "&&" shows as "&".
struct TInfoHint
{
    QString name;
    int left = 0;
    int top = 0;
    QString english;
    QString german;
};

// Everything that differs between the plug-ins.
struct TInfoTexts
{
    QString title; // window title, e.g. "Chorepad Version 1.2"
    QIcon icon;    // the plug-in's window icon (may be null)
    QList<TInfoHint> hints;

    // The plug-in's web page link at 178, 225: its object name (e.g. "lblLink"),
    // the addresses it opens and the texts it shows (an empty text shows the address).
    QString pluginLinkName;
    QUrl pluginPageEnglish;
    QUrl pluginPageGerman;
    QString pluginLinkTextEnglish;
    QString pluginLinkTextGerman;

    // First line of the short text about the organizer ("llbQWInfo1").
    QString organizerInfo1English;
    QString organizerInfo1German;

    // Optional picture beside the hints (e.g. the plug-in with the numbered
    // parts the hints name), placed with its top left corner at illustrationPos.
    QPixmap illustration;
    QPoint illustrationPos;
};

class TShowInfoDialog : public QDialog
{
    Q_OBJECT
public:
    // Creates a new dialog for `language` ("Deutsch" gives the German texts and
    // pages, anything else English), centres it on the screen, shows it without
    // blocking and brings it to the front. The dialog deletes itself when closed.
    static TShowInfoDialog *Show(const TInfoTexts &texts, const QString &language, QWidget *parent = nullptr);

    // The organizer's web page for a language, and the text its link shows.
    static QUrl organizerPage(const QString &language);
    static QString organizerLinkText(const QString &language);

    // Replaces how addresses are opened (default: the desktop's handler), so
    // tests can see what a click opens without starting a browser.
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_opener = std::move(opener); }

    QString language() const { return m_language; }
    bool isGerman() const { return m_language == QLatin1String("Deutsch"); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TShowInfoDialog(const TInfoTexts &texts, const QString &language, QWidget *parent);

    QLabel *addLabel(const QString &name, int left, int top, const QString &text, int pixelSize);
    QLabel *addLink(const QString &name, int left, int top, const QString &text, const QUrl &url,
                    int pixelSize);
    QLabel *addPicture(const QString &name, const QPixmap &picture);
    void fitOrganizerLink(int nextTextLeft);
    void resetHover();
    void openUrl(const QUrl &url);
    void beginDrag(const QPoint &globalPos);

    QString m_language;
    QLabel *m_pluginLink = nullptr;
    QLabel *m_organizerLink = nullptr;
    QLabel *m_iconNormal = nullptr;
    QLabel *m_iconHover = nullptr;
    QLabel *m_iconActive = nullptr;
    QUrl m_pluginPage;
    QUrl m_organizerPage;
    std::function<void(const QUrl &)> m_opener;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
