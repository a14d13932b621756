#include "organizer/pages/NotebookPages.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinLoading.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// A picture that reacts to a click, as the window's arrow and page images do.
class ClickableImage : public QLabel
{
public:
    ClickableImage(const QString &name, const QString &hint, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setToolTip(hint);
        setCursor(Qt::PointingHandCursor);
        setScaledContents(true);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

} // namespace

NotebookPages::NotebookPages(QWidget *window, NotebookEnvironment environment)
    : QObject(window), m_window(window), m_env(std::move(environment))
{
    m_pages = new PageControls(window);
    m_pagesAlive = m_pages;
    PageControls::Handlers handlers;
    handlers.changed = [this](QWidget *control) { ctlOnChangeSaveTest(control); };
    handlers.entered = [this](QWidget *control) { rememberActive(control); };
    handlers.created = [this](QWidget *control) {
        if (m_env.fieldCreated)
            m_env.fieldCreated(control);
    };
    m_pages->setHandlers(std::move(handlers));
    if (m_env.user)
        m_pages->setWordWrap(m_env.user->userWordWrap);

    m_tabs = new AdvTabSet(window);
    m_tabs->setObjectName(u"AdvTabSet"_s);
    for (int i = 0; i < 6; ++i)
        m_tabs->addTab(u"-"_s);
    m_tabs->setTabIndex(0);
    connect(m_tabs, &AdvTabSet::click, this, &NotebookPages::advTabSetClick);
    connect(m_tabs, &AdvTabSet::change, this, [this](int) { finishRename(); });
    connect(m_tabs, &AdvTabSet::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
                resetSearchState();
                m_lastNavigationWasPage = true;
            });
    connect(m_tabs, &AdvTabSet::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos, bool) {
                // A right click beside the tabs opens no menu; on a tab it selects it first.
                if (button != Qt::RightButton)
                    return;
                m_tabs->setAutoPopup(false);
                if (m_tabs->tabIndex() < 0) {
                    selectTab(0);
                    return;
                }
                const int tab = m_tabs->tabAt(pos);
                if (tab >= 0 && tab < numberOfPages()) {
                    selectTab(tab);
                    m_tabs->setAutoPopup(true);
                }
            });
    connect(m_tabs, &AdvTabSet::tabMoved, this, [this](int from, int to) {
        if (m_env.lockActualCategory ? !m_env.lockActualCategory() : false)
            return;
        if (!m_env.lockActualCategory)
            markCategoryChanged(true);
        auto swap = [this](int a, int b) {
            m_tabMap.swapTabs(a, b);
            const QString ca = m_tabs->tabCaption(a);
            m_tabs->setTabCaption(a, m_tabs->tabCaption(b));
            m_tabs->setTabCaption(b, ca);
        };
        for (int i = from; i < to; ++i)
            swap(i, i + 1);
        for (int i = from; i > to; --i)
            swap(i, i - 1);
        advTabSetClick();
    });

    m_scrollBar = new QScrollBar(Qt::Horizontal, window);
    m_scrollBar->setObjectName(u"scbScrollBar"_s);
    m_scrollBar->setRange(1, 6);
    m_scrollBar->setPageStep(1);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &NotebookPages::ScrollBarChange);

    const std::array<std::pair<QString, QString>, 4> icons{{
        {u"imgNewTab"_s, u"Insert a new Page"_s},
        {u"imgNewTabDeactivated"_s,
         u"It is not possible to insert a new Page\r\nThe maximum of 50 Pages has been reached."_s},
        {u"imgDeleteTab"_s, u"Delete the actual Page"_s},
        {u"imgDeleteTabDeactivated"_s, u"Delete Page not possible, one Page has to remain"_s},
    }};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto *image = new ClickableImage(icons.at(i).first, icons.at(i).second, window);
        m_pageIcons.at(i) = image;
    }

    for (int n = 1; n <= 20; ++n) {
        auto *button = new CategoryButton(n, window);
        m_buttons.at(std::size_t(n - 1)) = button;
        connect(button, &CategoryButton::clicked, this, &NotebookPages::btnCategoryClick);
        connect(button, &CategoryButton::mouseDown, this, &NotebookPages::onMouseDownOnButton);
    }
    auto *up = new ClickableImage(u"imgArrowUp"_s, u"Click to show previous row"_s, window);
    up->onClick = [this] { imgArrowUpClick(); };
    m_arrowUp = up;
    auto *down = new ClickableImage(u"imgArrowDown"_s, u"Click to show next row"_s, window);
    down->onClick = [this] { imgArrowDownClick(); };
    m_arrowDown = down;

    auto *panel = new ClickableImage(u"pnlMinimizeField"_s,
                                     u"Minimize back from full Page view  [CTRL + Space]"_s, window);
    panel->onClick = [this] { TurnMaximizeModeOff(); };
    panel->hide();
    m_minimizeFieldPanel = panel;

    applyPictures(SkinPictures{});
    setNumberOfPagesAndTabs(6);
    makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
    setArrowsForColumn();
}

NotebookPages::~NotebookPages()
{
    // The controls may outlive the controller (they belong to the window):
    // their changes must not reach it any more.
    if (m_pagesAlive)
        m_pages->setHandlers({});
}

// ---- look and geometry ---------------------------------------------------

void NotebookPages::applyLayout(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_layoutApplied = true;
    m_pages->setGeometry(layout.notebook);
    m_pages->setMetrics(layout.page);
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.textSize = layout.standardTextSize;
    fonts.titleSize = layout.standardTitleSize;
    fonts.descriptionSize = layout.standardDescriptionSize;
    m_pages->setFonts(fonts);

    m_scrollBar->setGeometry(layout.scrollBar);
    m_tabs->setGeometry(layout.tabStrip.rect);
    QFont tabFont(u"Tahoma"_s);
    tabFont.setStyleHint(QFont::SansSerif);
    tabFont.setPointSize(layout.tabStrip.fontSize);
    m_tabs->setFont(tabFont);
    m_tabs->setStartMargin(layout.tabStrip.startMargin);
    if (layout.tabStrip.leftMargin > 0) {
        QMargins margins = m_tabs->tabMargins();
        margins.setLeft(layout.tabStrip.leftMargin);
        margins.setRight(layout.tabStrip.rightMargin);
        m_tabs->setTabMargins(margins);
    }
    m_tabs->setTabHeight(std::max(20, layout.tabStrip.rect.height() - 6));
    for (std::size_t i = 0; i < m_pageIcons.size(); ++i) {
        const QRect panel = i < 2 ? layout.newTabPanel : layout.deleteTabPanel;
        m_pageIcons.at(i)->setGeometry(panel.translated(layout.tabPanelImage.topLeft()).left(),
                                       panel.top() + std::max(0, (panel.height() - panel.width()) / 2),
                                       panel.width(), panel.width());
    }
    m_arrowUp->setGeometry(layout.arrowUp);
    m_arrowDown->setGeometry(layout.arrowDown);
    placeCategoryButtons();
    applyPictures(m_pictures);
    makeAllPagesDesign();
    activateOrDeactivatePageIcons();
}

void NotebookPages::placeCategoryButtons()
{
    if (!m_layoutApplied)
        return;
    QFont font = m_buttons.front()->font();
    font.setPixelSize(std::max(9, roundHalfEven(20 * m_layout.scaleFactor * 0.8)));
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        button->setFont(font);
        button->setGeometry(m_layout.categoryButtonRect(n, n == m_indentedCategory));
    }
}

void NotebookPages::applyPictures(const SkinPictures &pictures)
{
    m_pictures = pictures;
    const QSize buttonSize =
        m_layoutApplied ? QSize(m_layout.categoryButtonWidth, m_layout.categoryButtonHeight) : QSize(96, 24);
    SkinPictures cut = pictures;
    if (cut.categoryButtonImages.isEmpty() || cut.categoryButtonImages.value(0).size() != buttonSize)
        ZoomButtonsAndInsertInImageList(cut, buttonSize);
    m_buttonImages = cut.categoryButtonImages;
    if (m_buttonImages.size() < categoryButtonPictureCount)
        m_buttonImages = BuiltInPictures().categoryButtonImages(buttonSize);
    const QSize pageSize = m_pages->size().isEmpty() ? QSize(800, 600) : m_pages->size();
    m_pages->setPageBackground(pictures.picture(SkinPicture::Background, pageSize));
    m_arrowUp->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowUp, m_arrowUp->size())));
    m_arrowDown->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowDown, m_arrowDown->size())));
    if (!pictures.isBuiltIn(SkinPicture::Tab))
        m_tabs->setTabPicture(pictures.tabBackground);
    if (!pictures.isBuiltIn(SkinPicture::TabSelected))
        m_tabs->setSelectedTabPicture(pictures.tabBackgroundSelected);
    m_tabs->setBackgroundColor(pictures.windowColour());
    // A slim rounded track under the page, in the frame's colours.
    const QColor frame = pictures.windowColour();
    const bool dark = frame.lightness() < 128;
    const QColor track = dark ? frame.darker(125) : frame.darker(110);
    const QColor handle = dark ? frame.lighter(190) : frame.darker(135);
    m_scrollBar->setStyleSheet(
        u"QScrollBar:horizontal { background: %1; border: none; border-radius: 4px; margin: 3px 0px; }"
        u"QScrollBar::handle:horizontal { background: %2; border-radius: 4px; min-width: 48px; }"
        u"QScrollBar::handle:horizontal:hover { background: %3; }"
        u"QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0px; border: none; }"
        u"QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"_s.arg(
            track.name(), handle.name(), handle.lighter(115).name()));
    const BuiltInPictures builtIn(ArtworkPalette::matching(pictures.windowColour()));
    const std::array<WindowPicture, 4> which{WindowPicture::NewTab, WindowPicture::NewTabDeactivated,
                                             WindowPicture::DeleteTab, WindowPicture::DeleteTabDeactivated};
    for (std::size_t i = 0; i < which.size(); ++i) {
        QLabel *icon = m_pageIcons.at(i);
        const QSize size = icon->size().isEmpty() ? designSize(which.at(i)) : icon->size();
        icon->setPixmap(QPixmap::fromImage(builtIn.render(which.at(i), size)));
    }
    m_minimizeFieldPanel->setPixmap(
        QPixmap::fromImage(builtIn.render(WindowPicture::MinimizeField, QSize(36, 38))));
    refreshColumns();
}

void NotebookPages::applyUserDataLayout(const TUser &user)
{
    m_pages->setWordWrap(user.userWordWrap);
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.family = user.userFontMain;
    // A size setting is the size in points less 5; 0 keeps the standard size.
    if (m_layoutApplied) {
        fonts.textSize = user.userFontSizeTextFields > 0 ? (user.userFontSizeTextFields & 0x7F) + 5
                                                         : m_layout.standardTextSize;
        fonts.descriptionSize = user.userFontSizeDecriptions > 0 ? user.userFontSizeDecriptions + 5
                                                                 : m_layout.standardDescriptionSize;
        fonts.titleSize =
            user.userFontSizeDecriptions > 0 ? user.userFontSizeDecriptions + 5 : m_layout.standardTitleSize;
    }
    m_pages->setFonts(fonts);
    if (user.userFontSizePageTabs > 0) {
        QFont font = m_tabs->font();
        font.setPointSize(user.userFontSizePageTabs + 5);
        m_tabs->setFont(font);
    }
    if (user.userFontSizeCategoryButtons > 0) {
        for (CategoryButton *button : m_buttons) {
            QFont font = button->font();
            font.setPointSize(user.userFontSizeCategoryButtons + 5);
            button->setFont(font);
        }
    }
}

void NotebookPages::ScaleNotebookHeight(bool bigToolBarVisible)
{
    if (!m_layoutApplied)
        return;
    const QRect notebook = WindowScaling::refitNotebook(m_layout.windowWidth, m_layout.windowHeight,
                                                        m_layout.categoryColumnWidth,
                                                        m_layout.tabStrip.rect.height(), bigToolBarVisible);
    m_pages->setGeometry(notebook);
    m_pages->setMetrics(m_pages->metrics().refittedToHeight(notebook.height()));
    for (int p = 1; p <= m_pages->createdPageCount(); ++p)
        if (LineField *title = m_pages->existingTitleLine(p))
            title->setGeometry(m_pages->metrics().titleLineRect());
    makeAllPagesDesign();
}

void NotebookPages::setMainFont(const QString &family)
{
    PageControls::Fonts fonts = m_pages->fonts();
    fonts.family = family;
    m_pages->setFonts(fonts);
}

// ---- the seam ------------------------------------------------------------

void NotebookPages::leaveFieldModes()
{
    traceEnter(u"leaveFieldModes"_s);
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    if (m_env.freeformModeOn && m_env.freeformModeOn() && m_env.cancelFreeform)
        m_env.cancelFreeform();
}

bool NotebookPages::fieldModeActive() const
{
    return m_maximizeModeOn || (m_env.freeformModeOn && m_env.freeformModeOn());
}

void NotebookPages::finishRename()
{
    if (m_env.finishRename)
        m_env.finishRename();
}

void NotebookPages::resetSearchState()
{
    if (m_env.resetSearchState)
        m_env.resetSearchState();
}

void NotebookPages::focusFirstFieldOfVisiblePage()
{
    const int page = m_tabMap.tabToPage(std::max(0, m_tabs->tabIndex())) + 1;
    if (RichTextField *field = m_pages->existingTextField(page, 1); field && !field->isHidden())
        field->setFocus();
    else if (m_env.focusSearchBox)
        m_env.focusSearchBox();
}

void NotebookPages::setActualPosition(int column, int category, int page)
{
    NotebookController::setActualPosition(column, category, page);
    m_column = std::clamp(column, 1, 3);
    m_actualCategory = std::clamp(category, 1, 20);
    // The button drawn indented so far goes back, or a start on another
    // category would leave two buttons indented.
    if (m_indentedCategory != m_actualCategory)
        UNindentPositionOfCategoryButton(m_indentedCategory);
    m_indentedCategory = m_actualCategory;
    m_actualPage = std::clamp(page, 1, kMaxPages);
    setArrowsForColumn();
}

int NotebookPages::selectedTabPosition() const
{
    return std::max(0, m_tabs->tabIndex());
}
