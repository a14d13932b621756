#include "organizer/window/WindowMenus.h"

#include "organizer/window/ChromeRules.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const std::array<QString, chrome::kZoomItems> kZoomCaptions{u"&50%"_s, u"55%"_s, u"&60%"_s, u"65%"_s,
                                                            u"&70%"_s, u"75%"_s, u"&80%"_s, u"85%"_s,
                                                            u"&90%"_s, u"95%"_s, u"1&00%"_s};

bool ask(const std::function<bool()> &f)
{
    return f && f();
}

} // namespace

WindowMenus::WindowMenus(QWidget *window, Hooks hooks)
    : QObject(window), m_hooks(std::move(hooks)), m_main(new QMenu(window)), m_zoomCorner(new QMenu(window))
{
    m_main->setObjectName(u"pmnMainMenu"_s);
    m_stayOnTop =
        item(m_main, "mnuStayOnTop", u"Stay On &Top"_s, QKeySequence(u"Alt+T"_s), &m_hooks.stayOnTop);
    m_stayOnTop->setCheckable(true);
    m_main->addSeparator();
    item(m_main, "mnuOnlineHelp", u"&Help"_s, QKeySequence(Qt::Key_F1), &m_hooks.help);
    item(m_main, "mnuAbout", u"&About"_s, {}, &m_hooks.about);
    m_main->addSeparator();
    m_find = item(m_main, "mnuFind", u"&Find"_s, QKeySequence(Qt::Key_F4), &m_runFind);
    m_findNext = item(m_main, "mnuFindNext", u"Find &Next"_s, QKeySequence(Qt::Key_F3), &m_runFindNext);
    m_showMenu = item(m_main, "mnuTurnOnMenu", u"&Show Menu"_s, QKeySequence(Qt::Key_F2), &m_hooks.showMenu);
    m_hideMenu = item(m_main, "mnuTurnOffMenu", u"H&ide Menu"_s, QKeySequence(Qt::Key_F2), &m_hooks.hideMenu);
    m_main->addSeparator();
    m_configuration = item(m_main, "mnuConfiguration", u"&Configuration.."_s, QKeySequence(Qt::Key_F10),
                           &m_hooks.configuration);
    m_printPreview = item(m_main, "mnuShowPrintPreview", u"&Printpreview.."_s, QKeySequence(Qt::Key_F6),
                          &m_runPrintPreview);
    m_backup = item(m_main, "mnuBackup", u"&Backup.."_s, QKeySequence(Qt::Key_F9), &m_hooks.backup);
    // The error log also where the desktop keeps Ctrl+Alt+L for its screen lock.
    m_errorLog = item(m_main, "mnuErrorLog", u"Error &Log"_s, QKeySequence(u"Ctrl+Alt+L"_s), &m_runErrorLog);
    m_zoom = m_main->addMenu(u"&Zoom"_s);
    m_zoom->setObjectName(u"mnuZoom"_s);
    m_zoom->menuAction()->setObjectName(u"mnuZoom"_s);
    fillZoomItems(m_zoom, m_zoomItems, "mnuProzent");
    m_main->addSeparator();
    item(m_main, "mnuMinimize", u"&Minimize"_s, QKeySequence(Qt::Key_F12), &m_hooks.minimize);
    m_exitNoSave = item(m_main, "mnuExitNoSave", u"Exit (N&o! Save)"_s, {}, &m_hooks.exitNoSave);
    m_exit = item(m_main, "mnuMainExit", u"E&xit"_s, QKeySequence(u"Alt+F4"_s), &m_hooks.exit);
    // Commands of parts not wired yet stay out of sight.
    m_find->setVisible(false);
    m_findNext->setVisible(false);
    m_printPreview->setVisible(false);
    m_errorLog->setVisible(false);
    connect(m_main, &QMenu::aboutToShow, this, &WindowMenus::pmnMainMenuOnPopup);

    m_zoomCorner->setObjectName(u"pmnZoomCorner"_s);
    fillZoomItems(m_zoomCorner, m_cornerItems, "mnuZoomCorner");
    connect(m_zoomCorner, &QMenu::aboutToShow, this, &WindowMenus::pmnZoomCornerPopup);
}

WindowMenus::~WindowMenus() = default;

QAction *WindowMenus::item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &keys,
                           std::function<void()> *run)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // The keys are the window's; the menu only shows them.
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [run] {
        if (*run)
            (*run)();
    });
    return action;
}

void WindowMenus::fillZoomItems(QMenu *menu, std::array<QAction *, 11> &items, const char *prefix)
{
    auto *group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (int tag = 0; tag < chrome::kZoomItems; ++tag) {
        QAction *action = menu->addAction(kZoomCaptions.at(std::size_t(tag)));
        const int percent = chrome::zoomPercentOfTag(tag);
        action->setObjectName(QString::fromLatin1(prefix) + QString::number(percent));
        action->setData(tag);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] {
            // The check follows the setting, which changes only with the restart.
            makeZoomMenues();
            if (m_hooks.zoom)
                m_hooks.zoom(percent);
        });
        items.at(std::size_t(tag)) = action;
    }
}

void WindowMenus::setCommand(Command command, std::function<void()> run)
{
    QAction *action = command == Command::Find           ? m_find
                      : command == Command::FindNext     ? m_findNext
                      : command == Command::PrintPreview ? m_printPreview
                                                         : m_errorLog;
    std::function<void()> &slot = command == Command::Find           ? m_runFind
                                  : command == Command::FindNext     ? m_runFindNext
                                  : command == Command::PrintPreview ? m_runPrintPreview
                                                                     : m_runErrorLog;
    slot = std::move(run);
    action->setVisible(bool(slot));
}

void WindowMenus::makeZoomMenues()
{
    const int zoom = m_hooks.zoomPercent ? m_hooks.zoomPercent() : 100;
    const int width = m_hooks.screenWidth ? m_hooks.screenWidth() : 1600;
    for (auto *items : {&m_zoomItems, &m_cornerItems}) {
        for (int tag = 0; tag < chrome::kZoomItems; ++tag) {
            QAction *action = items->at(std::size_t(tag));
            const int percent = chrome::zoomPercentOfTag(tag);
            action->setChecked(percent == zoom);
            action->setEnabled(chrome::zoomItemEnabled(percent, width));
        }
    }
}

void WindowMenus::setStayOnTopChecked(bool checked)
{
    m_stayOnTop->setChecked(checked);
}

void WindowMenus::pmnMainMenuOnPopup()
{
    const chrome::MainMenuState state = chrome::mainMenuState(
        ask(m_hooks.freeformModeOn), ask(m_hooks.searchBoxHasText), ask(m_hooks.bigToolBarShown));
    for (QAction *action : {m_find, m_showMenu, m_hideMenu, m_configuration, m_printPreview, m_backup,
                            m_zoom->menuAction(), m_exit})
        action->setEnabled(state.commandsEnabled);
    m_findNext->setEnabled(state.findNextEnabled);
    m_showMenu->setVisible(state.showMenuVisible);
    m_hideMenu->setVisible(state.hideMenuVisible);
    // Leaving without saving means something: only while there are changes.
    m_exitNoSave->setEnabled(ask(m_hooks.categoryChanged));
    makeZoomMenues();
}

void WindowMenus::pmnZoomCornerPopup()
{
    const bool freeform = ask(m_hooks.freeformModeOn);
    for (QAction *action : m_cornerItems)
        action->setVisible(!freeform);
    makeZoomMenues();
}

QAction *WindowMenus::zoomItem(bool corner, int tag) const
{
    return (corner ? m_cornerItems : m_zoomItems).at(std::size_t(tag));
}
