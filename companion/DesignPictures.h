#pragma once
// Small drawn pictures of the page designs and category designs for the
// design choosers: each page design is drawn from the same geometry that lays
// out the organizer's pages, so the picture is the arrangement the user gets.

#include <QRectF>
#include <QString>

class QPainter;

namespace companion {

// Draws page design 2 … 25 as a sheet with its title line, description lines
// and text fields, fitted into `area` (centred, page proportions kept).
// `emphasis` tints the fields more strongly (the highlighted tile).
void paintPageDesign(QPainter &painter, const QRectF &area, int design, bool emphasis);

// Draws the pages of category design 1 … 11 side by side (two rows for six
// pages), each as its page design.
void paintCategoryDesign(QPainter &painter, const QRectF &area, int categoryDesign, bool emphasis);

// Short captions for the tiles.
QString pageDesignCaption(int design);
QString categoryDesignCaption(int categoryDesign);

} // namespace companion
