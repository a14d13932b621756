#include "organizer/pages/CategoryButtons.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/artwork/SkinLoading.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/User.h"

using namespace Qt::Literals::StringLiterals;

CategoryButtons::CategoryButtons(QWidget *window, const ColumnStore &columns, const TUser &user)
    : QObject(window), m_columns(columns), m_user(user)
{
    for (int n = 1; n <= 20; ++n) {
        auto *button = new CategoryButton(n, window);
        m_buttons.at(std::size_t(n - 1)) = button;
        connect(button, &CategoryButton::clicked, this, &CategoryButtons::clicked);
        connect(button, &CategoryButton::mouseDown, this, &CategoryButtons::mouseDown);
    }
    auto *up = new ClickableImage(u"imgArrowUp"_s, u"Click to show previous row"_s, window);
    up->onClick = [this] { Q_EMIT arrowUpClicked(); };
    m_arrowUp = up;
    auto *down = new ClickableImage(u"imgArrowDown"_s, u"Click to show next row"_s, window);
    down->onClick = [this] { Q_EMIT arrowDownClicked(); };
    m_arrowDown = down;
}

CategoryButton *CategoryButtons::categoryButton(int number) const
{
    if (number < 1 || number > 20)
        return nullptr;
    return m_buttons.at(std::size_t(number - 1));
}

void CategoryButtons::refreshColumns(int column)
{
    const TColumn &records = m_columns.column(column);
    const int height = m_buttons.front()->height();
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        const TCategory &category = records.category(n);
        button->setCaption(category.categoryName);
        const int index = categoryButtonImageIndex(int(category.categoryColor));
        if (index >= 0 && index < m_buttonImages.size())
            button->setPicture(index, m_buttonImages.at(index));
        button->resize(button->width(), height);
    }
}

void CategoryButtons::makeOnlyNamedCategoriesVisual(int actualCategory)
{
    if (!m_user.userCategoriesAutoHide)
        return;
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        button->setVisible(!button->caption().isEmpty() || n == actualCategory);
    }
}

void CategoryButtons::makeAllCategoriesVisible()
{
    for (CategoryButton *button : m_buttons)
        button->show();
}

void CategoryButtons::indentPositionOfCategoryButton(int number)
{
    CategoryButton *button = categoryButton(number);
    if (!button)
        return;
    if (m_layoutApplied)
        button->move(m_layout.categoryButtonIndentedLeft, button->y());
    button->show();
    button->raise();
}

void CategoryButtons::UNindentPositionOfCategoryButton(int number)
{
    CategoryButton *button = categoryButton(number);
    if (!button)
        return;
    if (m_layoutApplied)
        button->move(m_layout.categoryButtonPlainLeft, button->y());
    button->update();
}

void CategoryButtons::UNindentPositionOfALLCategoryButtons()
{
    for (int n = 1; n <= 20; ++n)
        UNindentPositionOfCategoryButton(n);
}

void CategoryButtons::setArrowsForColumn(int column)
{
    m_arrowUp->setVisible(column != 1);
    m_arrowDown->setVisible(column != 3);
}

void CategoryButtons::applyLayout(const WindowScaling::Layout &layout, int indentedCategory)
{
    m_layout = layout;
    m_layoutApplied = true;
    m_arrowUp->setGeometry(layout.arrowUp);
    m_arrowDown->setGeometry(layout.arrowDown);
    QFont font = m_buttons.front()->font();
    font.setPixelSize(std::max(9, roundHalfEven(20 * m_layout.scaleFactor * 0.8)));
    for (int n = 1; n <= 20; ++n) {
        CategoryButton *button = categoryButton(n);
        button->setFont(font);
        button->setGeometry(m_layout.categoryButtonRect(n, n == indentedCategory));
    }
}

void CategoryButtons::applyPictures(const SkinPictures &pictures)
{
    const QSize buttonSize =
        m_layoutApplied ? QSize(m_layout.categoryButtonWidth, m_layout.categoryButtonHeight) : QSize(96, 24);
    SkinPictures cut = pictures;
    if (cut.categoryButtonImages.isEmpty() || cut.categoryButtonImages.value(0).size() != buttonSize)
        ZoomButtonsAndInsertInImageList(cut, buttonSize);
    m_buttonImages = cut.categoryButtonImages;
    if (m_buttonImages.size() < categoryButtonPictureCount)
        m_buttonImages = BuiltInPictures().categoryButtonImages(buttonSize);
    m_arrowUp->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowUp, m_arrowUp->size())));
    m_arrowDown->setPixmap(QPixmap::fromImage(pictures.picture(SkinPicture::ArrowDown, m_arrowDown->size())));
}

void CategoryButtons::setFontPointSize(int size)
{
    for (CategoryButton *button : m_buttons) {
        QFont font = button->font();
        font.setPointSize(size);
        button->setFont(font);
    }
}
