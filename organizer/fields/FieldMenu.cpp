#include "organizer/fields/FieldMenu.h"

#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/FieldLinks.h"
#include "organizer/reminders/DateInsertion.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Colour
{
    const char *name;
    QString caption;
    int r, g, b;
    bool newColumn;
};

const QList<Colour> &fontColours()
{
    static const QList<Colour> colours{
        {"mnuColorRed", u"&Red"_s, 255, 0, 0, false},
        {"mnuColorBlue", u"&Blue"_s, 0, 0, 255, false},
        {"mnuColorLime", u"&Lime"_s, 0, 255, 0, false},
        {"mnuColorYellow", u"&Yellow"_s, 255, 255, 0, false},
        {"mnuColorPink", u"&Pink"_s, 255, 0, 255, false},
        {"mnuColorSilver", u"&Silver"_s, 192, 192, 192, false},
        {"mnuColorBlack", u"Bla&ck"_s, 0, 0, 0, false},
        {"mnuColorMaroon", u"&Dark Red"_s, 128, 0, 0, true},
        {"mnuColorNavy", u"Dark Bl&ue"_s, 0, 0, 128, false},
        {"mnuColorGreen", u"&Green"_s, 0, 128, 0, false},
        {"mnuColorAqua", u"&Aqua"_s, 0, 255, 255, false},
        {"mnuColorPurple", u"&Purple"_s, 128, 0, 128, false},
        {"mnuColorGray", u"Gr&ay"_s, 128, 128, 128, false},
        {"mnuColorWhite", u"&White"_s, 255, 255, 255, false},
    };
    return colours;
}

const QList<Colour> &backgroundColours()
{
    static const QList<Colour> colours{
        {"mnuNormalBackgroundColor", u"&None (White)"_s, 255, 255, 255, false},
        {"mnuLightRedBackgroundColor", u"Light Re&d"_s, 255, 224, 224, false},
        {"mnuLightGreenBackgroundColor", u"L&ight Green"_s, 223, 255, 223, false},
        {"mnuLightBlueBackgroundColor", u"Light Bl&ue"_s, 201, 227, 253, false},
        {"mnuLightYellowBackgroundColor", u"Light Yello&w"_s, 255, 255, 211, false},
        {"mnuLightOrangeBackgroundColor", u"Light Oran&ge"_s, 255, 227, 188, false},
        {"mnuLightPurpleBackgroundColor", u"&Light Purple"_s, 229, 204, 253, false},
        {"mnuLightAquaBackgroundColor", u"Light A&qua"_s, 200, 255, 249, false},
        {"mnuSilverBackgroundColor", u"Silver"_s, 232, 232, 232, true},
        {"mnuRedBackgroundColor", u"&Red"_s, 254, 112, 112, false},
        {"mnuGreenBackgroundColor", u"&Green"_s, 112, 254, 112, false},
        {"mnuBlueBackgroundColor", u"&Blue"_s, 153, 204, 255, false},
        {"mnuYellowBackgroundColor", u"&Yellow"_s, 255, 255, 102, false},
        {"mnuOrangeBackgroundColor", u"&Orange"_s, 253, 164, 36, false},
        {"mnuPurpleBackgroundColor", u"&Purple"_s, 206, 160, 252, false},
        {"mnuAquaBackgroundColor", u"&Aqua"_s, 120, 244, 231, false},
    };
    return colours;
}

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(colour);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

bool hasSelection(QWidget *field)
{
    if (auto *rich = qobject_cast<RichTextField *>(field))
        return rich->textCursor().hasSelection();
    if (auto *line = qobject_cast<LineField *>(field))
        return line->hasSelectedText();
    return false;
}

QString selectedText(QWidget *field)
{
    if (auto *rich = qobject_cast<RichTextField *>(field))
        return rich->textCursor().selectedText();
    if (auto *line = qobject_cast<LineField *>(field))
        return line->selectedText();
    return QString();
}

} // namespace

FieldMenu::FieldMenu(FieldCommands &commands, FieldLinks &links, QWidget *window)
    : QObject(window), m_commands(commands), m_links(links)
{
    m_menu = new QMenu(window);
    m_menu->setObjectName(u"pmnRichTextMenu"_s);
    m_menu->setToolTipsVisible(true);
    FieldCommands &c = m_commands;

    add(m_menu, "mnuRueckgaengig", u"&Undo"_s, u"Ctrl+Z"_s, [&c](QWidget *f) { c.undo(f); });
    add(m_menu, "mnuRedo", u"&Redo"_s, QString(), [&c](QWidget *f) { c.redo(f); });
    m_menu->addSeparator();
    add(m_menu, "mnuSearchShort", u"&Search"_s, QString(), [this](QWidget *f) {
        if (searchFrom)
            searchFrom(f);
    });
    m_menu->addSeparator();

    m_format = m_menu->addMenu(u"Font &Format"_s);
    m_format->menuAction()->setObjectName(u"mnuFormat"_s);
    using S = FieldCommands::Style;
    add(m_format, "mnuBoldEnglish", u"&Bold"_s, u"Ctrl+B"_s, [&c](QWidget *f) { c.toggleStyle(f, S::Bold); });
    add(m_format, "mnuItalicEnglish", u"&Italic"_s, u"Ctrl+K"_s,
        [&c](QWidget *f) { c.toggleStyle(f, S::Italic); });
    add(m_format, "mnuUnderline", u"&Underline"_s, u"Ctrl+U"_s,
        [&c](QWidget *f) { c.toggleStyle(f, S::Underline); });
    add(m_format, "mnuStrikeoutEnglish", u"&Strike"_s, u"Ctrl+D"_s,
        [&c](QWidget *f) { c.toggleStyle(f, S::Strikeout); });
    m_format->addSeparator();
    add(m_format, "mnuLeftJustified", u"&Left justified"_s, u"Ctrl+L"_s,
        [&c](QWidget *f) { c.setAlignment(f, Qt::AlignLeft); });
    add(m_format, "mnuCenter", u"C&enter"_s, QString(),
        [&c](QWidget *f) { c.setAlignment(f, Qt::AlignHCenter); });
    m_format->addSeparator();
    add(m_format, "mnuIndent", u"&Indent"_s, u"Ctrl+Tab"_s, [&c](QWidget *f) { c.indent(f); });
    add(m_format, "mnuUnIndent", u"U&n-Indent"_s, u"Shift+Ctrl+Tab"_s, [&c](QWidget *f) { c.unIndent(f); });
    add(m_format, "mnuBullets", u"Bu&llets"_s, u"Shift+Ctrl+L"_s, [&c](QWidget *f) { c.bullets(f); });
    m_format->addSeparator();
    add(m_format, "mnuFontbigger", u"&Font bigger"_s, QString(),
        [&c](QWidget *f) { c.changeFontSize(f, 1); });
    add(m_format, "mnuFontSmaller", u"Font s&maller"_s, QString(),
        [&c](QWidget *f) { c.changeFontSize(f, -1); });
    m_format->addSeparator();
    add(m_format, "mnuRestoreStandard", u"&Restore Standard"_s, u"Ctrl+N"_s,
        [&c](QWidget *f) { c.normalizeCommand(f); });

    m_colour = m_menu->addMenu(u"Font &Color"_s);
    m_colour->menuAction()->setObjectName(u"mnuColor"_s);
    for (const Colour &colour : fontColours()) {
        if (colour.newColumn)
            m_colour->addSeparator();
        const QColor qc(colour.r, colour.g, colour.b);
        add(m_colour, colour.name, colour.caption, QString(), [&c, qc](QWidget *f) {
            c.setFontColor(f, qc);
        })->setIcon(swatch(qc));
    }
    m_background = m_menu->addMenu(u"&Background Color"_s);
    m_background->menuAction()->setObjectName(u"mnuBackgroundColor"_s);
    for (const Colour &colour : backgroundColours()) {
        if (colour.newColumn)
            m_background->addSeparator();
        const QColor qc(colour.r, colour.g, colour.b);
        const categorycolor::Value value = categorycolor::fromQColor(qc);
        add(m_background, colour.name, colour.caption, QString(), [&c, value](QWidget *f) {
            c.setFieldBackgroundColor(f, value);
        })->setIcon(swatch(qc));
    }
    m_menu->addSeparator();
    add(m_menu, "mnuMaximizeField", u"View full page"_s, u"Ctrl+Space"_s, [&c](QWidget *f) {
        if (c.hooks().turnMaximizeModeOn)
            c.hooks().turnMaximizeModeOn(f);
    });
    add(m_menu, "mnuMinimizeField", u"Minimize from full page"_s, u"Ctrl+Space"_s, [&c](QWidget *) {
        if (c.hooks().turnMaximizeModeOff)
            c.hooks().turnMaximizeModeOff();
    });
    m_menu->addSeparator();
    add(m_menu, "mnuAusschneiden", u"&Cut"_s, u"Ctrl + X"_s, [&c](QWidget *f) { c.cut(f); });
    add(m_menu, "mnuKopieren", u"C&opy"_s, u"Ctrl+C"_s, [&c](QWidget *f) { c.copy(f); });
    add(m_menu, "mnuPaste", u"&Paste"_s, u"Ctrl+P"_s, [&c](QWidget *f) { c.paste(f); });
    add(m_menu, "mnuPastePlainText", u"Paste (&Text only)"_s, QString(),
        [&c](QWidget *f) { c.pasteTextOnly(f); });
    add(m_menu, "mnuDeleteText", u"&Delete"_s, u"Del"_s, [&c](QWidget *f) { c.deleteText(f); });
    m_menu->addSeparator();
    add(m_menu, "mnuSortieren", u"Sor&t"_s, QString(),
        [&c](QWidget *f) { c.sortRichEdit(qobject_cast<RichTextField *>(f)); });
    add(m_menu, "mnuAllesmarkieren", u"Select &All"_s, u"Alt+A"_s, [&c](QWidget *f) { c.selectAll(f); });
    add(m_menu, "mnuAllesSpielen", u"Pla&y All"_s, QString(),
        [&c](QWidget *f) { c.playAll(qobject_cast<RichTextField *>(f)); });
    add(m_menu, "mnuInsertPicture", u"Insert Pict&ure"_s, QString(),
        [&c](QWidget *f) { c.insertImage(qobject_cast<RichTextField *>(f)); });
    add(m_menu, "mnuDatumEinfuegen", u"&Insert Date"_s, u"Alt+D"_s, [&c](QWidget *f) { c.insertDate(f); });
    m_menu->addSeparator();
    add(m_menu, "mnuFeldDrucken", u"&Printpreview Text"_s, QString(), [this](QWidget *f) {
        if (printPreview)
            printPreview(f);
    });
    add(m_menu, "mnuLinkStarten", u"&Open Link"_s, QString(),
        [this](QWidget *f) { m_links.mnuLinkStartenClick(f); });
}

QAction *FieldMenu::add(QMenu *menu, const char *name, const QString &caption, const QString &hint,
                        std::function<void(QWidget *)> run)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        action->setToolTip(hint);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (m_field)
            run(m_field);
    });
    return action;
}

QAction *FieldMenu::action(const QString &objectName) const
{
    for (QAction *a : m_menu->findChildren<QAction *>())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void FieldMenu::popup(QWidget *field, const QPoint &globalPos)
{
    pmnRichTextMenuOnPopup(field);
    if (!m_field)
        return;
    m_menu->popup(globalPos);
}

void FieldMenu::pmnRichTextMenuOnPopup(QWidget *field)
{
    m_field = field;
    if (!field)
        return;
    auto *rich = qobject_cast<RichTextField *>(field);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText() && !clip->text().isEmpty();
    const bool notebookItem = notebookClipboard && notebookClipboard();
    action(u"mnuPaste"_s)->setEnabled(clipText || notebookItem || (rich && rich->canPaste()));
    action(u"mnuPastePlainText"_s)->setEnabled(clipText && !notebookItem);

    const bool selected = hasSelection(field);
    for (const char *name : {"mnuAusschneiden", "mnuKopieren", "mnuDeleteText", "mnuSortieren"})
        action(QString::fromLatin1(name))->setEnabled(selected);
    bool canUndo = false;
    bool canRedo = false;
    if (rich) {
        canUndo = rich->document()->isUndoAvailable();
        canRedo = rich->document()->isRedoAvailable();
    } else if (auto *line = qobject_cast<LineField *>(field)) {
        canUndo = line->isUndoAvailable();
    }
    action(u"mnuRueckgaengig"_s)->setEnabled(canUndo);
    action(u"mnuRedo"_s)->setEnabled(canRedo);

    const bool textField = rich != nullptr;
    m_format->menuAction()->setVisible(textField);
    for (const char *name :
         {"mnuRedo", "mnuSortieren", "mnuInsertPicture", "mnuFeldDrucken", "mnuAllesSpielen"})
        action(QString::fromLatin1(name))->setVisible(textField);
    action(u"mnuFeldDrucken"_s)->setEnabled(bool(printPreview));

    // The search item names what it looks for: short selections only.
    const QString selection = selectedText(field);
    QAction *search = action(u"mnuSearchShort"_s);
    search->setVisible(selection.size() >= 1 && selection.size() <= 34 && !selection.trimmed().isEmpty());
    search->setText(u"&Find \""_s + FieldCommands::deleteLineBreaks(selection) + u'"');
    search->setEnabled(bool(searchFrom));

    const bool maximized = m_commands.hooks().maximizeModeOn && m_commands.hooks().maximizeModeOn();
    const bool freeform = freeformModeOn && freeformModeOn();
    action(u"mnuMinimizeField"_s)->setVisible(maximized);
    action(u"mnuMaximizeField"_s)
        ->setVisible(!maximized && !freeform && (!canViewFullPage || canViewFullPage(field)));

    action(u"mnuDatumEinfuegen"_s)
        ->setText(u"&Insert Date: \""_s + reminders::insertedDateText(m_commands.calendarDate(), QLocale()) +
                  u'"');
}
