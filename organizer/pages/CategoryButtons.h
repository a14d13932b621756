#pragma once
// The twenty category buttons of the shown column with the arrows to the
// columns above and below: names and colours from the column file, the
// actual category's button drawn indented, unnamed ones hidden on request.

#include "organizer/artwork/SkinPictures.h"
#include "organizer/notebook/WindowScaling.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <array>

class CategoryButton;
class ColumnStore;
class QLabel;
class QWidget;
struct TUser;

class CategoryButtons : public QObject
{
    Q_OBJECT
public:
    CategoryButtons(QWidget *window, const ColumnStore &columns, const TUser &user);

    CategoryButton *categoryButton(int number) const;
    QLabel *arrowUp() const { return m_arrowUp; }
    QLabel *arrowDown() const { return m_arrowDown; }

    // Shows the column's names and colours on the buttons.
    void refreshColumns(int column);
    // makeOnlyNamedCategoriesVisual: with the auto-hide setting, only named
    // buttons and the actual category's stay visible.
    void makeOnlyNamedCategoriesVisual(int actualCategory);
    // makeAllCategoriesVisible: every button shown, named or not.
    void makeAllCategoriesVisible();
    // indentPositionOfCategoryButton: the button moves out, marking the actual category.
    void indentPositionOfCategoryButton(int number);
    // UNindentPositionOfCategoryButton: the button goes back in line.
    void UNindentPositionOfCategoryButton(int number);
    void UNindentPositionOfALLCategoryButtons();
    // setArrowsForColumn: no arrow up from column 1, none down from column 3.
    void setArrowsForColumn(int column);

    void applyLayout(const WindowScaling::Layout &layout, int indentedCategory);
    // The button pictures cut to the button size, and the arrows' pictures.
    void applyPictures(const SkinPictures &pictures);
    void setFontPointSize(int size);

Q_SIGNALS:
    void clicked(int number);
    void mouseDown(int number, Qt::MouseButton button, bool doubleClick);
    void arrowUpClicked();
    void arrowDownClicked();

private:
    const ColumnStore &m_columns;
    const TUser &m_user;
    std::array<CategoryButton *, 20> m_buttons{};
    QLabel *m_arrowUp = nullptr;
    QLabel *m_arrowDown = nullptr;
    QList<QImage> m_buttonImages;
    WindowScaling::Layout m_layout;
    bool m_layoutApplied = false;
};
