#include "companion/AboutDialog.h"

#include "companion/Artwork.h"
#include "organizer/diagnostics/ContactSettings.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {

// A link from our own settings; the caption is escaped, the address encoded.
QLabel *linkLabel(const QString &url, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    label->setText(u"<a style='color:%1; text-decoration:none' href='%2'>%3</a>"_s.arg(
        colours::accent().name(), QString::fromUtf8(QUrl(url).toEncoded()).toHtmlEscaped(),
        caption.toHtmlEscaped()));
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colours::muted());
    label->setPalette(colours);
    return label;
}

} // namespace

AboutDialog::AboutDialog(const QString &version, bool onTop, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"aboutDialog"_s);
    setWindowTitle(u"About Quirewell"_s);
    setModal(true);
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::WindowText, colours::ink());
    setPalette(page);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Head band: mark, name and version.
    auto *head = new QFrame(this);
    head->setObjectName(u"aboutHead"_s);
    head->setAutoFillBackground(true);
    QPalette band = head->palette();
    band.setColor(QPalette::Window, colours::band());
    head->setPalette(band);
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(28, 22, 28, 20);
    headLayout->setSpacing(18);
    headLayout->addWidget(new LogoMark(64, head));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = new QLabel(u"Quirewell"_s, head);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.0);
    nameFont.setBold(true);
    name->setFont(nameFont);
    names->addWidget(name);
    auto *versionLabel = new QLabel(u"Version "_s + version, head);
    versionLabel->setObjectName(u"lblVersion"_s);
    versionLabel->setTextFormat(Qt::PlainText);
    QPalette versionColours = versionLabel->palette();
    versionColours.setColor(QPalette::WindowText, colours::muted());
    versionLabel->setPalette(versionColours);
    names->addWidget(versionLabel);
    headLayout->addLayout(names, 1);
    layout->addWidget(head);
    auto *rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette ruleColour = rule->palette();
    ruleColour.setColor(QPalette::Window, QColor(0xd9, 0xe2, 0xec));
    rule->setPalette(ruleColour);
    layout->addWidget(rule);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(28, 20, 28, 20);
    body->setSpacing(14);
    auto *description = new QLabel(
        QStringLiteral(
            "A desktop note organizer. Quirewell keeps your notes in three columns of twenty "
            "categories, each with up to fifty pages of text fields, and helps you find them again "
            "with its search and remember your appointments with its reminders."),
        this);
    description->setWordWrap(true);
    body->addWidget(description);

    auto *links = new QGridLayout;
    links->setHorizontalSpacing(16);
    links->setVerticalSpacing(6);
    links->addWidget(caption(u"Support"_s, this), 0, 0);
    links->addWidget(linkLabel(u"mailto:"_s + contact::supportAddress(), contact::supportAddress(), this), 0,
                     1);
    links->addWidget(caption(u"Web page"_s, this), 1, 0);
    links->addWidget(linkLabel(contact::webPage(), contact::webPage(), this), 1, 1);
    links->addWidget(caption(u"Forum"_s, this), 2, 0);
    links->addWidget(linkLabel(contact::forumPage(), contact::forumPage(), this), 2, 1);
    links->setColumnStretch(1, 1);
    body->addLayout(links);
    body->addSpacing(8);
    body->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = new QPushButton(u"Close"_s, this);
    close->setObjectName(u"btnClose"_s);
    close->setDefault(true);
    close->setMinimumWidth(110);
    close->setStyleSheet(primaryButtonStyle());
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    setFixedWidth(480);
}

} // namespace companion
