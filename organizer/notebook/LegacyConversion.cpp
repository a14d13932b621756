#include "organizer/notebook/LegacyConversion.h"

#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/RelativeRect.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QFont>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace legacyconversion {

namespace {

bool blank(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

// Whether the old layout has a description line above field `field` (0-based)
// of page `page` (0-based): none on page 2, only fields 2 and 3 on page 6.
bool oldLayoutHasDescription(int page, int field)
{
    if (page == 1)
        return false;
    if (page == 5)
        return field == 1 || field == 2;
    return true;
}

} // namespace

QByteArray fieldRtf(const QByteArray &content, bool &empty, const QString &fontFamily)
{
    if (Rtf::isRtf(content)) {
        empty = blank(Rtf::plainText(content));
        return content;
    }
    QTextDocument document;
    // The text fields' font, never the desktop's, so the bytes are the same everywhere.
    QFont font(fontFamily);
    font.setPointSize(10);
    document.setDefaultFont(font);
    Rtf::read(content, &document);
    empty = blank(document.toPlainText());
    return Rtf::write(document);
}

CategoryRecord categoryRecord(const legacy::LegacyCategory &old, const QString &categoryName,
                              const QString &fontFamily)
{
    // Pages of an unknown design keep the fields of the old layout as they are.
    const QList<int> designs = PageDesigns::categoryDesignPages(legacy::categoryDesignOf(old.designLine));
    const PageMetrics metrics = PageMetrics::forNotebook(800, 600, 700);

    // The notebook pages 1 … 6 in their own order.
    QList<CategoryPageRecord> pages;
    QList<QList<notebookrules::FieldState>> fieldStates;
    for (int p = 0; p < legacy::kPages; ++p) {
        CategoryPageRecord page;
        page.design = static_cast<quint8>(p < designs.size() ? designs.at(p) : 0);
        page.titleVisible = true;
        page.titleText = categoryfile::limitLineField(old.titles.at(std::size_t(p)));
        const int oldCount = legacy::kFieldsPerPage.at(std::size_t(p));
        QList<PageDesigns::FieldPlacement> placements;
        int count = oldCount;
        if (page.design != 0) {
            placements = PageDesigns::predefinedFields(page.design, metrics);
            count = PageDesigns::getFieldNumberByPageDesign(page.design);
        }
        QList<notebookrules::FieldState> states;
        for (int n = 1; n <= count; ++n) {
            CategoryFieldRecord field;
            if (page.design != 0) {
                field.descriptionVisible = false;
                for (const PageDesigns::FieldPlacement &placement : placements) {
                    if (placement.number == n)
                        field.descriptionVisible = placement.withDescription;
                }
            } else {
                field.descriptionVisible = oldLayoutHasDescription(p, n - 1);
            }
            if (n <= 5)
                field.descriptionText =
                    categoryfile::limitLineField(old.descriptions.at(std::size_t(p)).at(std::size_t(n - 1)));
            if (!field.descriptionVisible)
                field.descriptionText.clear();
            if (n <= oldCount) {
                bool empty = true;
                const QByteArray rtf =
                    fieldRtf(old.fields.at(std::size_t(p)).at(std::size_t(n - 1)), empty, fontFamily);
                field.isEmpty = empty;
                if (!empty)
                    field.rtf = rtf;
            }
            states.append({true, field.descriptionVisible, field.descriptionText, field.isEmpty});
            page.fields.append(field);
        }
        pages.append(page);
        fieldStates.append(states);
    }

    CategoryRecord record;
    record.name = categoryName;
    QList<notebookrules::PageState> inTabOrder;
    for (int t = 0; t < legacy::kPages; ++t) {
        const int p = old.tabToPage.at(std::size_t(t));
        CategoryPageRecord page = pages.at(p);
        page.name = categoryfile::limitLineField(old.captions.at(std::size_t(t)));
        inTabOrder.append({true, true, page.titleText, page.name, fieldStates.at(p)});
        record.pages.append(page);
    }
    if (notebookrules::checkIfWholeCategoryIsEmpty(categoryName, inTabOrder)) {
        record.empty = true;
        record.pages.clear();
    }
    return record;
}

TReminderConfig oldReminderConfig(const std::array<int, 4> &windows, const WindowScaling::Layout &layout)
{
    TReminderConfig config;
    int shown = 0;
    int total = 0;
    for (int c = 0; c < reminderColumnCount; ++c) {
        if (config.reminderConfigColumnVisible.at(std::size_t(c))) {
            ++shown;
            total += config.reminderConfigColumnWidth.at(std::size_t(c));
        }
    }
    for (int c = 0; c < reminderColumnCount; ++c) {
        if (config.reminderConfigColumnVisible.at(std::size_t(c)) && shown > 0)
            config.reminderConfigColumnWidth.at(std::size_t(c)) = total / shown;
    }
    config.reminderConfigColumnGrid = true;

    const QRect notebook = layout.notebook;
    const int frameLeft = layout.frameRight.left();
    const auto scaled = [](int reference, int value) { return int(qint64(reference) * 1000 / value); };

    // The panel keeps its default size against the notebook.
    const QRect panelSize = relative::relativeToPixels(config.reminderConfigMainReminderPosition,
                                                       notebook.width(), notebook.height(), true);
    const int panelLeft =
        windows[0] > 0 ? scaled(frameLeft, windows[0]) : notebook.x() + notebook.width() - panelSize.width();
    const int panelTop = windows[1] > 0 ? scaled(layout.windowHeight, windows[1])
                                        : notebook.y() + notebook.height() - panelSize.height();
    config.reminderConfigMainReminderPosition = relative::pixelsToRelative(
        QRect(panelLeft - 30, panelTop - notebook.y(), panelSize.width(), panelSize.height()),
        notebook.width(), notebook.height(), true);

    // The preview field keeps its default size against the window, and its
    // default place where no old one is given: at the window's right or
    // bottom edge only a sliver of it would show.
    const QRect previewSize = relative::relativeToPixels(config.reminderConfigPreviewPosition,
                                                         layout.windowWidth, layout.windowHeight, false);
    const int previewLeft = windows[2] > 0 ? scaled(frameLeft, windows[2]) : previewSize.left();
    const int previewTop = windows[3] > 0 ? scaled(layout.windowHeight, windows[3]) : previewSize.top();
    config.reminderConfigPreviewPosition =
        relative::pixelsToRelative(QRect(previewLeft, previewTop, previewSize.width(), previewSize.height()),
                                   layout.windowWidth, layout.windowHeight, false);
    return config;
}

} // namespace legacyconversion
