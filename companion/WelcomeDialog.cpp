#include "companion/WelcomeDialog.h"

#include "companion/Artwork.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {

struct Feature
{
    FeatureIcon::Kind kind;
    QColor colour;
    const char16_t *title;
    const char16_t *text;
};

QLabel *featureText(const Feature &feature, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setText(u"<div style='color:%1'><b style='color:%2'>%3</b><br>%4</div>"_s.arg(
        colours::muted().name(), colours::ink().name(), QString::fromUtf16(feature.title).toHtmlEscaped(),
        QString::fromUtf16(feature.text).toHtmlEscaped()));
    return label;
}

} // namespace

WelcomeDialog::WelcomeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"welcomeDialog"_s);
    setWindowTitle(u"Welcome to Quirewell"_s);
    setModal(true);

    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::WindowText, colours::ink());
    setPalette(page);
    setAutoFillBackground(true);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *picture = new NotebookPicture(this);
    picture->setFixedWidth(300);
    outer->addWidget(picture);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(32, 28, 32, 22);
    content->setSpacing(6);
    outer->addLayout(content, 1);

    auto *title = new QLabel(u"Welcome to Quirewell"_s, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.9);
    titleFont.setBold(true);
    title->setFont(titleFont);
    content->addWidget(title);

    auto *lead = new QLabel(u"Your notes, kept in order. Here is how the organizer is arranged:"_s, this);
    lead->setWordWrap(true);
    QPalette leadColours = lead->palette();
    leadColours.setColor(QPalette::WindowText, colours::muted());
    lead->setPalette(leadColours);
    content->addWidget(lead);
    content->addSpacing(12);

    // Only what the window does today: the search joins this list when it is
    // there.
    const Feature features[] = {
        {FeatureIcon::Columns, QColor(0x2d, 0x6c, 0xa8), u"Columns",
         u"Three columns of twenty categories each. The arrow above the category buttons leads to the "
         u"previous column, the arrow below them to the next one."},
        {FeatureIcon::Categories, QColor(0x3c, 0x9a, 0x5f), u"Categories",
         u"The buttons on the right pick a category. A right click on one renames, colours, copies, "
         u"clears or moves it."},
        {FeatureIcon::Pages, QColor(0x8a, 0x5c, 0xc2), u"Pages",
         u"Every category holds up to fifty pages, chosen with the tabs below the notebook."},
        {FeatureIcon::Fields, QColor(0x1f, 0x8f, 0x9a), u"Fields",
         u"A page has a title line and text fields laid out by its design. Just type: a category is "
         u"saved when you leave it and when Quirewell closes."},
        {FeatureIcon::Reminders, QColor(0xc2, 0x5b, 0x2a), u"Reminders",
         u"F8 opens the list of your appointments, F7 the calendar; Quirewell rings when one is due."},
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const Feature &feature : features) {
        grid->addWidget(new FeatureIcon(feature.kind, feature.colour, this), row, 0, Qt::AlignTop);
        grid->addWidget(featureText(feature, this), row, 1);
        ++row;
    }
    content->addLayout(grid);
    content->addSpacing(10);

    auto *tutorial =
        new QLabel(u"The first categories hold a short tutorial: try everything out there."_s, this);
    tutorial->setWordWrap(true);
    QFont tutorialFont = tutorial->font();
    tutorialFont.setItalic(true);
    tutorial->setFont(tutorialFont);
    tutorial->setPalette(leadColours);
    content->addWidget(tutorial);
    content->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *start = new QPushButton(u"Get started"_s, this);
    start->setObjectName(u"btnGetStarted"_s);
    start->setDefault(true);
    start->setMinimumWidth(130);
    start->setMinimumHeight(34);
    start->setStyleSheet(primaryButtonStyle());
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(start);
    content->addLayout(buttons);

    resize(860, 540);
}

} // namespace companion
