#pragma once
// The organizer's own look, drawn in code so that every picture is crisp at
// the size the scaled window asks for: a slim slate frame around a soft
// paper page, friendly coloured category buttons, quiet glyphs.

#include "organizer/artwork/SkinPictures.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

struct ArtworkPalette
{
    QColor frame;          // the frame and the panel behind the category buttons
    QColor frameLight;     // raised frame parts: icon plates, header
    QColor frameGroove;    // the thin line where the frame meets the page
    QColor frameHighlight; // the lit edge just outside the groove
    QColor glyph;          // logo text and icon glyphs on the frame
    QColor glyphSoft;      // secondary glyphs (zoom corners)
    QColor paperTop;
    QColor paperBottom;
    QColor paperEdge;
    QColor paperDots;
    QColor accent; // logo cover, selected tab mark
    QColor alert;  // the stay-on-top symbol
    QColor tabTop; // unselected tab
    QColor tabBottom;
    // Strip order: normal, save, red, green, blue, yellow, orange, gray, purple, aqua.
    std::array<QColor, categoryButtonPictureCount> buttons;
    // The transparent colour of pictures written to files without alpha:
    // the frame colour, behind the buttons and arrows.
    QColor keyColour;

    static ArtworkPalette standard();
    // A light frame with a sea-green accent, for the shipped skin.
    static ArtworkPalette aqua();
    // The built-in look fitted to a skin's window colour, for the pictures
    // no skin replaces: light glyphs on a dark frame, dark ones on a light.
    static ArtworkPalette matching(const QColor &windowColour);
};

// Pictures of the window's design that no skin replaces, drawn in the same
// style: the application icon (window and tray), the page buttons beside the
// tab strip and their disabled twins, the tool bars' show and hide handle
// (imgMenuAuf, imgMenuZu) and the maximized field's minimize picture.
enum class WindowPicture {
    ApplicationIcon,
    NewTab,
    NewTabDeactivated,
    DeleteTab,
    DeleteTabDeactivated,
    MenuOpen,
    MenuClose,
    MinimizeField,
};

inline constexpr int windowPictureCount = 8;

// The size the window shows a window picture at before scaling.
QSize designSize(WindowPicture which);

class BuiltInPictures
{
public:
    explicit BuiltInPictures(ArtworkPalette palette = ArtworkPalette::standard());

    const ArtworkPalette &palette() const { return m_palette; }

    // The picture drawn at size; transparent where the window behind it
    // should show (icons, arrows, logo, tabs).
    QImage render(SkinPicture which, QSize size) const;
    QImage render(SkinPicture which) const { return render(which, skinFile(which).designSize); }

    QImage render(WindowPicture which, QSize size) const;
    QImage render(WindowPicture which) const { return render(which, designSize(which)); }

    // Strip picture index 0..9 (see SkinPictures) with soft transparent edges.
    QImage categoryButton(int index, QSize size) const;
    // ImageListCategoryButtons drawn directly at the button size.
    QList<QImage> categoryButtonImages(QSize buttonSize) const;

    // The page background (SkinPicture::Background) of the given size drawn
    // into a picture of that size only where it touches `exposed`: there
    // the same pixels as render() gives, and nothing is drawn elsewhere.
    void paintPageBackground(QPainter &painter, QSize size, const QRect &exposed) const;

    // The picture as it is written into a skin file: no alpha, laid onto the
    // key colour (the strip's bottom-left pixel is then that colour).
    QImage renderOpaque(SkinPicture which, QSize size) const;

    // Writes every picture at its design size into folder under its skin
    // file name and format (JPEG or BMP), making the folder if needed.
    // Returns an error text, empty on success.
    QString writeSkinFolder(const QString &folder) const;

private:
    QImage frameImage(SkinPicture which, QSize size) const;
    QImage logo(QSize size) const;
    QImage windowIcon(QSize size, bool exit) const;
    QImage menuSymbol(QSize size, bool stayOnTop) const;
    QImage arrow(QSize size, bool up) const;
    QImage buttonStrip(QSize size) const;
    QImage pageBackground(QSize size) const;
    QImage reminderBackground(QSize size) const;
    QImage reminderHeader(QSize size) const;
    QImage zoomCorner(QSize size, bool left) const;
    QImage tab(QSize size, bool selected) const;
    void drawNotebookMark(QPainter &painter, const QRectF &cover) const;
    QImage pageButton(QSize size, bool insert, bool enabled) const;
    QImage menuHandle(QSize size, bool open) const;
    QImage minimizeField(QSize size) const;

    ArtworkPalette m_palette;
};
