#include "organizer/pages/PageControls.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/notebook/NotebookNames.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const char *const kFontColourProperty = "qwFontColour";
const char *const kBackgroundColourProperty = "qwBackgroundColour";

void applyColours(QWidget *control, categorycolor::Value font, categorycolor::Value background)
{
    QColor text = categorycolor::toQColor(font);
    QColor base = categorycolor::toQColor(background);
    if (!text.isValid())
        text = Qt::black;
    if (!base.isValid())
        base = Qt::white;
    QPalette palette = control->palette();
    if (palette.color(QPalette::Text) == text && palette.color(QPalette::Base) == base)
        return;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    control->setPalette(palette);
}

} // namespace

PageBackground::PageBackground(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageBackground::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_builtInSize = {};
    update();
}

void PageBackground::setBuiltInPicture(QSize size)
{
    m_picture = {};
    m_builtInSize = size;
    update();
}

namespace {

// A picture of the page's size in memory of its own that only the rows
// drawn into take up: the rest of its pages are never touched, and all of
// it goes back to the system when the picture is destroyed.
QImage sparsePicture(QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    void *memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return QImage(size, QImage::Format_RGB32);
    struct Mapping
    {
        void *memory;
        std::size_t bytes;
    };
    return QImage(
        static_cast<uchar *>(memory), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
        [](void *info) {
            auto *mapping = static_cast<Mapping *>(info);
            ::munmap(mapping->memory, mapping->bytes);
            delete mapping;
        },
        new Mapping{memory, bytes});
}

} // namespace

void PageBackground::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_builtInSize.isEmpty()) {
        // The built-in picture is drawn for the exposed part only (with a
        // margin for the stretch to the page's size), and stretched just as a
        // whole one would be: the same pixels, without holding a picture of
        // the page's size between paints.
        const double sx = double(m_builtInSize.width()) / std::max(1, width());
        const double sy = double(m_builtInSize.height()) / std::max(1, height());
        const QRect exposed = event->rect();
        const QRect needed(
            QPoint(int(std::floor(exposed.left() * sx)) - 2, int(std::floor(exposed.top() * sy)) - 2),
            QPoint(int(std::ceil((exposed.right() + 1) * sx)) + 2,
                   int(std::ceil((exposed.bottom() + 1) * sy)) + 2));
        QImage picture = sparsePicture(m_builtInSize);
        {
            QPainter drawing(&picture);
            BuiltInPictures().paintPageBackground(drawing, m_builtInSize, needed);
        }
        painter.drawImage(rect(), picture);
    } else if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(0xFB, 0xF8, 0xF1));
    } else {
        painter.drawImage(rect(), m_picture);
    }
}

PageControls::PageControls(QWidget *parent) : PageControls(parent, Fonts{}) {}

PageControls::PageControls(QWidget *parent, const Fonts &fonts)
    : QStackedWidget(parent), m_fonts(fonts), m_titleFont(fontOf(m_fonts.family, m_fonts.titleSize, true)),
      m_descriptionFont(fontOf(m_fonts.family, m_fonts.descriptionSize, false)),
      m_textFont(fontOf(m_fonts.family, m_fonts.textSize, std::nullopt))
{
    setObjectName(u"ntbNotebook"_s);
    setFrameShape(QFrame::NoFrame);
    // Page 1 with its title, first description line and first text field
    // belongs to the window's design.
    createPage(1);
    titleLine(1);
    descriptionLine(1, 1);
    textField(1, 1);
}

PageControls::Page *PageControls::pageAt(int page)
{
    if (page < 1 || page > kMaxPages)
        return nullptr;
    return &m_pages.at(std::size_t(page - 1));
}

const PageControls::Page *PageControls::pageAt(int page) const
{
    if (page < 1 || page > kMaxPages)
        return nullptr;
    return &m_pages.at(std::size_t(page - 1));
}

void PageControls::createPage(int page)
{
    page = std::min(page, kMaxPages);
    while (m_createdPageCount < page) {
        const int p = m_createdPageCount + 1;
        Page &entry = m_pages.at(std::size_t(p - 1));
        entry.page = new QWidget;
        entry.page->setObjectName(u"Page"_s + QString::number(p));
        entry.page->setAutoFillBackground(false);
        const int shown = currentIndex();
        addWidget(entry.page);
        if (shown >= 0)
            setCurrentIndex(shown);
        entry.background = new PageBackground(entry.page);
        entry.background->setObjectName(names::backgroundImageName(p));
        if (m_builtInBackgroundSize.isEmpty())
            entry.background->setPicture(m_background);
        else
            entry.background->setBuiltInPicture(m_builtInBackgroundSize);
        entry.background->setGeometry(0, 0, width(), height());
        entry.background->show();
        m_controlsCreated += 2;
        m_createdPageCount = p;
    }
}

void PageControls::connectLine(LineField *line)
{
    connect(line, &QLineEdit::textChanged, this, [this, line] {
        if (m_handlers.changed)
            m_handlers.changed(line);
    });
    if (m_handlers.created)
        m_handlers.created(line);
}

LineField *PageControls::makeLine(int page, const QString &name, const QFont &font, int tabOrder)
{
    createPage(page);
    auto *line = new LineField(pageAt(page)->page);
    line->hide();
    line->setObjectName(name);
    line->setAlignment(Qt::AlignCenter);
    line->setFrame(false);
    line->setFont(font);
    line->setProperty("tabOrder", tabOrder);
    line->setMaxLength(kLineFieldMaxLength);
    setLineColours(line, categorycolor::clBlack, categorycolor::clWhite);
    line->installEventFilter(this);
    connectLine(line);
    ++m_controlsCreated;
    return line;
}

LineField *PageControls::titleLine(int page)
{
    buildPage(page);
    Page *entry = pageAt(page);
    if (!entry)
        return nullptr;
    if (!entry->title) {
        entry->title = makeLine(page, names::titleLineName(page), m_titleFont, 1);
        entry->title->setGeometry(m_metrics.titleLineRect());
    }
    return entry->title;
}

LineField *PageControls::descriptionLine(int page, int field)
{
    buildPage(page);
    Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields)
        return nullptr;
    LineField *&line = entry->descriptions.at(std::size_t(field - 1));
    if (!line) {
        line = makeLine(page, names::descriptionLineName(page, field), m_descriptionFont, field + 1);
        line->setGeometry(10, 10, 1, 1);
    }
    return line;
}

RichTextField *PageControls::textField(int page, int field)
{
    RichTextField *rich = fieldControl(page, field, true);
    loadPending(page, field);
    return rich;
}

RichTextField *PageControls::fieldControl(int page, int field, bool create)
{
    buildPage(page);
    if (!create)
        return pageAt(page) && field >= 1 && field <= kMaxFields
                   ? pageAt(page)->fields.at(std::size_t(field - 1))
                   : nullptr;
    Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields)
        return nullptr;
    // Fields are made in order, so "the fields 1 … n exist" stays true.
    for (int n = entry->fieldCount + 1; n <= field; ++n) {
        createPage(page);
        auto *rich = new RichTextField(entry->page);
        rich->hide();
        rich->setObjectName(names::textFieldName(page, n));
        rich->setFont(m_textFont);
        rich->setTabChangesFocus(false);
        rich->setFocusPolicy(Qt::ClickFocus);
        rich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rich->setWordWrap(m_wordWrap);
        rich->setGeometry(10, 10, 1, 1);
        setFieldBackground(rich, categorycolor::clWhite);
        rich->installEventFilter(this);
        connect(rich, &RichTextField::edited, this, [this, rich] {
            if (m_handlers.changed)
                m_handlers.changed(rich);
        });
        if (m_handlers.created)
            m_handlers.created(rich);
        entry->fields.at(std::size_t(n - 1)) = rich;
        entry->fieldCount = n;
        ++m_controlsCreated;
    }
    return entry->fields.at(std::size_t(field - 1));
}

LineField *PageControls::existingTitleLine(int page) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    return entry ? entry->title : nullptr;
}

LineField *PageControls::existingDescriptionLine(int page, int field) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields)
        return nullptr;
    return entry->descriptions.at(std::size_t(field - 1));
}

RichTextField *PageControls::existingTextField(int page, int field) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields)
        return nullptr;
    loadPending(page, field);
    return entry->fields.at(std::size_t(field - 1));
}

void PageControls::setPendingRtf(int page, int field, const QByteArray &rtf)
{
    buildPage(page);
    Page *entry = pageAt(page);
    if (!entry || field < 1 || field > entry->fieldCount)
        return;
    const auto i = std::size_t(field - 1);
    if (!entry->hasPending.at(i))
        ++entry->pendingCount;
    entry->hasPending.at(i) = true;
    entry->pending.at(i) = rtf;
}

const QByteArray *PageControls::pendingRtf(int page, int field) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields || !entry->hasPending.at(std::size_t(field - 1)))
        return nullptr;
    return &entry->pending.at(std::size_t(field - 1));
}

void PageControls::dropPendingRtf(int page, int field)
{
    buildPage(page);
    Page *entry = pageAt(page);
    if (!entry || field < 1 || field > kMaxFields || !entry->hasPending.at(std::size_t(field - 1)))
        return;
    const auto i = std::size_t(field - 1);
    entry->hasPending.at(i) = false;
    entry->pending.at(i).clear();
    --entry->pendingCount;
}

void PageControls::loadPending(int page, int field) const
{
    Page *entry = page >= 1 && page <= kMaxPages ? &m_pages.at(std::size_t(page - 1)) : nullptr;
    if (!entry || field < 1 || field > kMaxFields || !entry->hasPending.at(std::size_t(field - 1)))
        return;
    const auto i = std::size_t(field - 1);
    entry->hasPending.at(i) = false;
    --entry->pendingCount;
    const QByteArray rtf = std::exchange(entry->pending.at(i), QByteArray());
    entry->fields.at(i)->loadRtf(rtf);
}

void PageControls::loadPendingPage(int page) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    if (!entry || entry->pendingCount == 0)
        return;
    for (int n = 1; n <= entry->fieldCount; ++n)
        loadPending(page, n);
}

int PageControls::existingFieldCount(int page) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    return entry ? entry->fieldCount : 0;
}

QWidget *PageControls::notebookPage(int page) const
{
    buildPage(page);
    const Page *entry = pageAt(page);
    return entry ? entry->page : nullptr;
}

PageBackground *PageControls::backgroundImage(int page) const
{
    const Page *entry = pageAt(page);
    return entry ? entry->background : nullptr;
}

QWidget *PageControls::findElement(const QString &name) const
{
    if (!name.startsWith(u"page"_s))
        return nullptr;
    const int page = names::getPageNumberOfQuirewellElement(name);
    if (page < 1)
        return nullptr;
    QWidget *found = nullptr;
    const QString tail = name.mid(4 + (page >= 10 ? 2 : 1));
    if (tail == u"Title"_s) {
        found = existingTitleLine(page);
    } else if (tail == u"BackgroundImage"_s) {
        found = backgroundImage(page);
    } else {
        const int field = names::getNumberOfQuirewellElement(name, false);
        if (field < 1)
            return nullptr;
        if (tail.startsWith(u"rich"_s))
            found = existingTextField(page, field);
        else if (tail.startsWith(u"de"_s))
            found = existingDescriptionLine(page, field);
    }
    // The index must answer exactly the control of that name.
    return found && found->objectName() == name ? found : nullptr;
}

void PageControls::makeAllFollowingPageElementsInvisible(int page, int first, TPageLayout &layout)
{
    buildPage(page);
    if (first < 1 || first > kMaxFields)
        return;
    for (int n = first; n <= kMaxFields; ++n) {
        RichTextField *field = fieldControl(page, n, false);
        if (!field)
            continue;
        field->hide();
        if (LineField *line = existingDescriptionLine(page, n))
            line->hide();
        layout.field(n).fieldVisible = false;
        layout.field(n).fieldHasDescription = false;
    }
}

void PageControls::applyPlan(const PageDesigns::PagePlan &plan)
{
    buildPage(plan.page);
    createPage(plan.page);
    LineField *title = titleLine(plan.page);
    title->setGeometry(plan.titleLine);
    if (!plan.arrangesFields)
        return;
    for (const PageDesigns::FieldPlacement &place : plan.shown) {
        RichTextField *field = fieldControl(plan.page, place.number, true);
        if (!field)
            continue;
        field->setGeometry(place.rect);
        field->show();
        if (place.withDescription) {
            LineField *line = descriptionLine(plan.page, place.number);
            line->setGeometry(m_metrics.descriptionRectFor(place.rect));
            line->show();
        } else if (LineField *line = existingDescriptionLine(plan.page, place.number)) {
            line->hide();
        }
    }
    for (int n : plan.hidden) {
        if (RichTextField *field = fieldControl(plan.page, n, false))
            field->hide();
        if (LineField *line = existingDescriptionLine(plan.page, n))
            line->hide();
    }
}

bool PageControls::switchFieldsAndDescriptionLines(int page, int a, int b)
{
    buildPage(page);
    Page *entry = pageAt(page);
    if (!entry || a < 1 || b < 1 || a > entry->fieldCount || b > entry->fieldCount)
        return false;
    if (a == b)
        return true;
    const auto i = std::size_t(a - 1);
    const auto j = std::size_t(b - 1);
    // Both description lines exist, so that the names stay unique.
    descriptionLine(page, a);
    descriptionLine(page, b);
    std::swap(entry->fields.at(i), entry->fields.at(j));
    std::swap(entry->descriptions.at(i), entry->descriptions.at(j));
    std::swap(entry->pending.at(i), entry->pending.at(j));
    std::swap(entry->hasPending.at(i), entry->hasPending.at(j));
    for (const int n : {a, b}) {
        const auto k = std::size_t(n - 1);
        entry->fields.at(k)->setObjectName(names::textFieldName(page, n));
        entry->descriptions.at(k)->setObjectName(names::descriptionLineName(page, n));
        entry->descriptions.at(k)->setProperty("tabOrder", n + 1);
    }
    return true;
}

void PageControls::setLineColours(LineField *line, categorycolor::Value font, categorycolor::Value background)
{
    line->setProperty(kFontColourProperty, font);
    line->setProperty(kBackgroundColourProperty, background);
    applyColours(line, font, background);
}

void PageControls::setFieldBackground(RichTextField *field, categorycolor::Value background)
{
    field->setProperty(kFontColourProperty, categorycolor::clBlack);
    field->setProperty(kBackgroundColourProperty, background);
    applyColours(field, categorycolor::clBlack, background);
}

categorycolor::Value PageControls::fontColour(const QWidget *control)
{
    const QVariant v = control->property(kFontColourProperty);
    return v.isValid() ? v.toInt() : categorycolor::clBlack;
}

categorycolor::Value PageControls::backgroundColour(const QWidget *control)
{
    const QVariant v = control->property(kBackgroundColourProperty);
    return v.isValid() ? v.toInt() : categorycolor::clWhite;
}

QFont PageControls::fontOf(const QString &family, int size, std::optional<bool> bold)
{
    QFont font(family);
    font.setPointSize(size);
    // Text fields leave the weight unset: their text carries its own.
    if (bold)
        font.setBold(*bold);
    return font;
}

void PageControls::setFonts(const Fonts &fonts)
{
    m_fonts = fonts;
    // Made once and shared by every control, so that each is resolved once.
    m_titleFont = fontOf(fonts.family, fonts.titleSize, true);
    m_descriptionFont = fontOf(fonts.family, fonts.descriptionSize, false);
    m_textFont = fontOf(fonts.family, fonts.textSize, std::nullopt);
    const QFont textFontOfExisting = fontOf(fonts.family, fonts.textSize, false);
    for (int p = 1; p <= m_createdPageCount; ++p) {
        Page &entry = m_pages.at(std::size_t(p - 1));
        auto apply = [&](QWidget *w, const QFont &font) {
            if (w)
                w->setFont(font);
        };
        apply(entry.title, m_titleFont);
        for (LineField *line : entry.descriptions)
            apply(line, m_descriptionFont);
        for (RichTextField *field : entry.fields)
            apply(field, textFontOfExisting);
    }
}

void PageControls::setWordWrap(bool on)
{
    m_wordWrap = on;
    for (Page &entry : m_pages)
        for (RichTextField *field : entry.fields)
            if (field)
                field->setWordWrap(on);
}

void PageControls::setMetrics(const PageMetrics &metrics)
{
    m_metrics = metrics;
}

void PageControls::setPageBackground(const QImage &picture)
{
    m_background = picture;
    m_builtInBackgroundSize = {};
    for (int p = 1; p <= m_createdPageCount; ++p)
        m_pages.at(std::size_t(p - 1)).background->setPicture(picture);
}

void PageControls::setBuiltInPageBackground(QSize size)
{
    m_background = {};
    m_builtInBackgroundSize = size;
    for (int p = 1; p <= m_createdPageCount; ++p)
        m_pages.at(std::size_t(p - 1)).background->setBuiltInPicture(size);
}

void PageControls::showPage(int pageIndex)
{
    // Built (and its text loaded) before it is raised, so it never shows half made.
    loadPendingPage(pageIndex + 1);
    if (pageIndex >= 0 && pageIndex < count() && pageIndex != currentIndex())
        setCurrentIndex(pageIndex);
}

bool PageControls::deferPage(int page, const CategoryPageRecord &record)
{
    Page *entry = pageAt(page);
    if (!entry || !m_builder || entry->title || entry->fieldCount > 0 ||
        std::any_of(entry->descriptions.begin(), entry->descriptions.end(),
                    [](const LineField *line) { return line != nullptr; }))
        return false;
    createPage(page);
    entry->deferred = record;
    return true;
}

bool PageControls::pageBuilt(int page) const
{
    const Page *entry = pageAt(page);
    return !entry || !entry->deferred;
}

const CategoryPageRecord *PageControls::deferredRecord(int page) const
{
    const Page *entry = pageAt(page);
    return entry && entry->deferred ? &*entry->deferred : nullptr;
}

void PageControls::buildPage(int page) const
{
    Page *entry = page >= 1 && page <= kMaxPages ? &m_pages.at(std::size_t(page - 1)) : nullptr;
    if (!entry || !entry->deferred)
        return;
    // Taken out first: the builder asks for the page's controls itself.
    const CategoryPageRecord record = *std::exchange(entry->deferred, std::nullopt);
    if (m_builder)
        m_builder(page, record);
}

void PageControls::dropDeferredPages()
{
    for (Page &entry : m_pages)
        entry.deferred.reset();
}

void PageControls::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    // adjustBackgroundImagesToNotebook.
    for (int p = 1; p <= m_createdPageCount; ++p)
        m_pages.at(std::size_t(p - 1)).background->setGeometry(0, 0, width(), height());
}

bool PageControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_handlers.entered)
        m_handlers.entered(static_cast<QWidget *>(watched));
    return QStackedWidget::eventFilter(watched, event);
}
