#pragma once
// The notebook ntbNotebook: one notebook page per page number, each with its
// background picture, title line, description lines and text fields. Nothing
// beyond page 1 is built at start; a control is created the first time it is
// asked for, kept for the rest of the run and reused by every category that
// is loaded later. An index (page, field) -> control answers every lookup
// without walking the children.
//
// A loaded page that has no controls yet keeps its record instead and is
// built the first time anything asks for its controls (it is shown, a search
// hit is shown on it, a command reaches into it): every lookup of a page's
// controls builds it first, so a caller never sees it half made.

#include "organizer/notebook/PageDesigns.h"
#include "organizer/notebook/PageLayout.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/storage/CategoryColors.h"
#include "organizer/storage/CategoryRecord.h"

#include <QFont>
#include <QImage>
#include <QStackedWidget>

#include <array>
#include <functional>
#include <optional>

class LineField;
class RichTextField;

// The stretched page background "page" + p + "BackgroundImage".
class PageBackground : public QWidget
{
    Q_OBJECT
public:
    explicit PageBackground(QWidget *parent);
    // A skin's picture, stretched to the page.
    void setPicture(const QImage &picture);
    // The built-in picture drawn for a page of `size`, stretched to the page
    // like a skin's: each paint draws only the part it shows, so no picture
    // of the page's size is held between paints.
    void setBuiltInPicture(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QSize m_builtInSize; // empty unless the built-in picture is shown
};

class PageControls : public QStackedWidget
{
    Q_OBJECT
public:
    struct Fonts;
    // `fonts`: those the first controls take (the notebook gives the user's
    // main family, so they need not be laid out again in another one).
    explicit PageControls(QWidget *parent = nullptr);
    PageControls(QWidget *parent, const Fonts &fonts);

    // Handlers the window gives every line and text field when it is made.
    struct Handlers
    {
        // ctlOnChangeSaveTest: every change of a line's or a field's text.
        std::function<void(QWidget *)> changed;
        // The field or line got the focus (the active field of the tool bar).
        std::function<void(QWidget *)> entered;
        // A line or text field was made (once per control).
        std::function<void(QWidget *)> created;
    };
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // Fonts of later controls and of every existing one.
    struct Fonts
    {
        QString family = QStringLiteral("Arial");
        int textSize = 10;
        int titleSize = 18;
        int descriptionSize = 16;
    };
    void setFonts(const Fonts &fonts);
    const Fonts &fonts() const { return m_fonts; }
    void setWordWrap(bool on);

    void setMetrics(const PageMetrics &metrics);
    const PageMetrics &metrics() const { return m_metrics; }

    void setPageBackground(const QImage &picture);
    // The built-in page background, drawn for pages of `size`.
    void setBuiltInPageBackground(QSize size);

    // createdPageCount: notebook pages that exist (1 at start), never fewer.
    int createdPageCount() const { return m_createdPageCount; }
    // createPage: appends pages up to p (in increasing order), each with its
    // background picture; the page shown stays the same.
    void createPage(int page);

    // The lookups that create a missing control (and its page). A text
    // field handed out holds its text: one whose page was never shown since
    // the load gets its rich text now.
    LineField *titleLine(int page);
    LineField *descriptionLine(int page, int field);
    RichTextField *textField(int page, int field);
    // The same without creating: null when it does not exist (yet).
    LineField *existingTitleLine(int page) const;
    LineField *existingDescriptionLine(int page, int field) const;
    RichTextField *existingTextField(int page, int field) const;

    // Loading a category gives only the shown page's fields their rich text
    // at once; the others keep it pending until their page is shown or the
    // field is asked for, so a switch does not lay out fifty pages of text.
    // The control as it is (its text may still be pending), made if `create`.
    RichTextField *fieldControl(int page, int field, bool create);
    void setPendingRtf(int page, int field, const QByteArray &rtf);
    // The RTF waiting for the field, or null when the field holds its text.
    const QByteArray *pendingRtf(int page, int field) const;
    void dropPendingRtf(int page, int field);
    // Loads the pending rich text of every field of the page.
    void loadPendingPage(int page) const;
    // Text fields 1 … n exist on the page (fields are made in order).
    int existingFieldCount(int page) const;
    QWidget *notebookPage(int page) const;
    PageBackground *backgroundImage(int page) const;

    // A control by its object name ("page12rich3", "page5Title", "page5de2"),
    // through the index; null for a name that is no existing control.
    QWidget *findElement(const QString &name) const;

    // makeAllFollowingPageElementsInvisible: hides fields n … 64 of page p
    // (with their lines) and clears their flags in the layout record.
    void makeAllFollowingPageElementsInvisible(int page, int first, TPageLayout &layout);

    // Puts page p's controls where the plan says.
    void applyPlan(const PageDesigns::PagePlan &plan);

    // switchFieldsAndDescriptionLines: text fields a and b of the page (and
    // their description lines) exchange their numbers: names, index entries
    // and pending text go together, each control keeps its place and content.
    // False when one of the controls does not exist.
    bool switchFieldsAndDescriptionLines(int page, int a, int b);

    // Colours as stored values: kept on the control so that a system colour
    // is written back under its own name.
    static void setLineColours(LineField *line, categorycolor::Value font, categorycolor::Value background);
    static void setFieldBackground(RichTextField *field, categorycolor::Value background);
    static categorycolor::Value fontColour(const QWidget *control);
    static categorycolor::Value backgroundColour(const QWidget *control);

    // ---- pages built when they are first needed ---------------------------
    // Fills and lays out a page from its record exactly as loading does.
    using Builder = std::function<void(int page, const CategoryPageRecord &record)>;
    void setBuilder(Builder builder) { m_builder = std::move(builder); }
    // Keeps the record for a page that has no title, line or field yet
    // (false, and nothing kept, for any other page).
    bool deferPage(int page, const CategoryPageRecord &record);
    // False while the page's record still waits to be built.
    bool pageBuilt(int page) const;
    // The record a page waits with, or null once it is built.
    const CategoryPageRecord *deferredRecord(int page) const;
    // Builds the page now if its record waits.
    void buildPage(int page) const;
    // A new load forgets the records still waiting: their pages stay empty.
    void dropDeferredPages();

    // Controls made so far, for the check that switching makes none.
    int controlsCreated() const { return m_controlsCreated; }

    // The notebook page index shown (0-based) and showing another.
    int shownPage() const { return currentIndex(); }
    void showPage(int pageIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Page
    {
        QWidget *page = nullptr;
        PageBackground *background = nullptr;
        LineField *title = nullptr;
        std::array<LineField *, kMaxFields> descriptions{};
        std::array<RichTextField *, kMaxFields> fields{};
        std::array<QByteArray, kMaxFields> pending{};
        std::array<bool, kMaxFields> hasPending{};
        int pendingCount = 0;
        int fieldCount = 0;
        std::optional<CategoryPageRecord> deferred;
    };

    LineField *makeLine(int page, const QString &name, const QFont &font, int tabOrder);
    void connectLine(LineField *line);
    static QFont fontOf(const QString &family, int size, std::optional<bool> bold);
    Page *pageAt(int page);
    const Page *pageAt(int page) const;
    void loadPending(int page, int field) const;

    mutable std::array<Page, kMaxPages> m_pages{};
    int m_createdPageCount = 0;
    int m_controlsCreated = 0;
    Handlers m_handlers;
    Builder m_builder;
    Fonts m_fonts;
    QFont m_titleFont;
    QFont m_descriptionFont;
    QFont m_textFont;
    bool m_wordWrap = true;
    PageMetrics m_metrics;
    QImage m_background;
    QSize m_builtInBackgroundSize; // empty unless the built-in background is shown
};
