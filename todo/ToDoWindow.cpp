#include "todo/ToDoWindow.h"

#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TaskBarPresence.h"
#include "todo/ToDoArt.h"
#include "todo/ToDoGrid.h"
#include "todo/ToDoMessages.h"
#include "todo/ToDoPictures.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kEdge = 4;
constexpr int kCorner = 30;
constexpr int kMenuRowLimit = 100;
constexpr int kMenuColumnLimit = 100;

QString hintSmall()
{
    return u"To make small click on the red bar"_s;
}
QString hintBig()
{
    return u"To make big click on the red bar"_s;
}

bool trayWanted(const ToDoWindowOptions &options)
{
    return options.useTray && QSystemTrayIcon::isSystemTrayAvailable();
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges & (Qt::TopEdge | Qt::BottomEdge))
        return Qt::SizeVerCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}
} // namespace

ToDoWindow::ToDoWindow(const ToDoWindowOptions &options, QWidget *parent)
    // A tool window has no taskbar button: only with a tray icon to come back by.
    : QWidget(parent, (trayWanted(options) ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint |
                          Qt::WindowStaysOnTopHint),
      m_options(options), m_store(options.programFolder, options.files)
{
    setObjectName(u"TToDoForm"_s);
    setWindowTitle(u"Chorepad"_s);
    setWindowIcon(todoart::programIcon());
    if (trayWanted(options))
        desktop::skipTaskBar(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    if (!m_options.messages || !m_options.saveQuestions)
        m_ownMessages = std::make_unique<ToDoMessageBoxes>(this);
    m_messages = m_options.messages ? m_options.messages : m_ownMessages.get();
    m_saveQuestions = m_options.saveQuestions ? m_options.saveQuestions : m_ownMessages.get();

    createControls();
    createMenu();
    m_grid->clearGridSelection();

    // The smallest client width this window can have, never below the red bar.
    setMinimumSize(10, 10);
    m_minimumClientWidth = qMax(30, minimumWidth());
    // Sizing never makes it smaller than the red bar is wide.
    setMinimumSize(30, 30);
    resize(todofile::kNewTableWidth, todofile::kNewTableHeight);

    guarded("FormCreate", [this] { loadList(); });

    // Every change of the table after the load is saved a moment later.
    m_autosaveTimer = new QTimer(this);
    m_autosaveTimer->setSingleShot(true);
    m_autosaveTimer->setInterval(autosaveDelayMs);
    connect(m_autosaveTimer, &QTimer::timeout, this, &ToDoWindow::autosave);
    ToDoGridModel *model = m_grid->gridModel();
    connect(model, &QAbstractItemModel::dataChanged, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &ToDoWindow::scheduleAutosave);
    connect(model, &QAbstractItemModel::modelReset, this, &ToDoWindow::scheduleAutosave);
    connect(m_grid, &ToDoGrid::editorTextEdited, this, &ToDoWindow::scheduleAutosave);

    m_shrink.state = WINDOW_EXPANDED;
    layoutWindow();

    m_startedHidden = m_options.startedHidden;
    if (m_options.instance)
        connect(m_options.instance, &SingleInstance::raiseRequested, this, &ToDoWindow::trayClick);
    QTimer::singleShot(1, this, &ToDoWindow::afterStartTimer);
    // Ending without a close (the session ends) still keeps the list.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!m_saved) {
            m_saved = true;
            saveList();
        }
    });
}

ToDoWindow::~ToDoWindow()
{
    // The grid commits an open editor while it is torn down, after this
    // window is no longer a ToDoWindow: no autosave is scheduled from there.
    if (m_grid) {
        m_grid->disconnect(this);
        m_grid->gridModel()->disconnect(this);
    }
}

void ToDoWindow::createControls()
{
    m_top = new FramePicture(FramePicture::Top, u"ImageTop"_s, this);
    m_right = new FramePicture(FramePicture::Right, u"ImageRight"_s, this);
    m_bottom = new FramePicture(FramePicture::Bottom, u"ImageBottom"_s, this);
    m_topRight = new FramePicture(FramePicture::TopRight, u"ImageTopRight"_s, this);
    m_bottomRight = new FramePicture(FramePicture::BottomRight, u"ImageBottomRight"_s, this);
    m_leftCorner = new FramePicture(FramePicture::LeftCorner, u"ImageLeftZoomCorner"_s, this);
    m_rightCorner = new FramePicture(FramePicture::RightCorner, u"ImageRightZoomCorner"_s, this);
    m_redBar = new RedBar(u"ImageRedButtonAufklapper"_s, this);
    m_redBar->setToolTip(hintSmall());
    m_grid = new ToDoGrid(this);
    m_logo = new FramePicture(FramePicture::Logo, u"ImageLogo"_s, this);
    m_topRight->hide();
    m_bottomRight->hide();

    m_shrinkIcon = makeIconButton(todoart::Icon::Shrink, u"PanelShrinkIcon"_s, u"Make small"_s, this);
    m_minimizeIcon = makeIconButton(todoart::Icon::Minimize, u"PanelMinimizeIcon"_s, u"Minimize"_s, this);
    m_exitIcon = makeIconButton(todoart::Icon::Exit, u"PanelExitIcon"_s, u"Exit"_s, this);
    m_plusRow = makeIconButton(todoart::Icon::PlusRow, u"PanelPlusRow"_s, u"Add Row"_s, this);
    m_minusRow = makeIconButton(todoart::Icon::MinusRow, u"PanelMinusRow"_s, u"Delete Row"_s, this);
    m_plusColumn = makeIconButton(todoart::Icon::PlusColumn, u"PanelPlusColumn"_s, u"Add Column"_s, this);
    m_minusColumn =
        makeIconButton(todoart::Icon::MinusColumn, u"PanelMinusColumn"_s, u"Delete Column"_s, this);

    for (QWidget *frame :
         std::initializer_list<QWidget *>{m_top, m_right, m_bottom, m_topRight, m_bottomRight, m_leftCorner,
                                          m_rightCorner, m_logo, m_redBar}) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }

    connect(m_redBar, &RedBar::clicked, this, &ToDoWindow::toggleCollapse);
    connect(m_shrinkIcon, &PictureButton::clicked, this, &ToDoWindow::toggleCollapse);
    connect(m_minimizeIcon, &PictureButton::clicked, this, &ToDoWindow::minimizeClick);
    connect(m_exitIcon, &PictureButton::clicked, this, &QWidget::close);
    connect(m_plusRow, &PictureButton::clicked, this, &ToDoWindow::addRowClick);
    connect(m_minusRow, &PictureButton::clicked, this, &ToDoWindow::deleteRowClick);
    connect(m_plusColumn, &PictureButton::clicked, this, &ToDoWindow::addColumnClick);
    connect(m_minusColumn, &PictureButton::clicked, this, &ToDoWindow::deleteColumnClick);
    connect(m_grid, &ToDoGrid::escapePressed, this, &ToDoWindow::toggleCollapse);
    connect(m_grid, &ToDoGrid::menuRequested, this, &ToDoWindow::showMenuAt);

    m_shrinkTimer = new QTimer(this);
    m_shrinkTimer->setInterval(ToDoShrink::kIntervalMs);
    connect(m_shrinkTimer, &QTimer::timeout, this, &ToDoWindow::shrinkTick);

    if (trayWanted(m_options)) {
        m_tray = new QSystemTrayIcon(todoart::programIcon(), this);
        m_tray->setToolTip(u"Chorepad"_s);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                trayClick();
        });
    }
}

void ToDoWindow::createMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(u"PopupMenu"_s);
    m_titleText = m_menu->addAction(u"Change &Title Text"_s, this, &ToDoWindow::changeTitleText);
    m_titleBold = m_menu->addAction(u"Title &Bold"_s, this, &ToDoWindow::toggleTitleBold);
    m_titleBold->setCheckable(true);
    m_gridLines = m_menu->addAction(u"Draw &Grid Lines"_s, this, &ToDoWindow::toggleGridLines);
    m_gridLines->setCheckable(true);

    m_columnMenu = m_menu->addMenu(u"&Column ..."_s);
    auto *alignments = new QActionGroup(m_columnMenu);
    m_alignLeft = m_columnMenu->addAction(u"Left Align"_s, this, [this] { setColumnAlignment(ALIGNLEFT); });
    m_alignCenter =
        m_columnMenu->addAction(u"Center Align"_s, this, [this] { setColumnAlignment(ALIGNCENTER); });
    m_alignRight = m_columnMenu->addAction(u"RightAlign"_s, this, [this] { setColumnAlignment(ALIGNRIGHT); });
    for (QAction *a : {m_alignLeft, m_alignCenter, m_alignRight}) {
        a->setCheckable(true);
        alignments->addAction(a);
    }

    m_menu->addSeparator();
    m_addRow = m_menu->addAction(u"&Add Row"_s, this, &ToDoWindow::addRowClick);
    m_deleteRow = m_menu->addAction(u"&Delete Row"_s, this, &ToDoWindow::deleteRowClick);
    m_addColumn = m_menu->addAction(u"A&dd Column"_s, this, &ToDoWindow::addColumnClick);
    m_deleteColumn = m_menu->addAction(u"D&elete Column"_s, this, &ToDoWindow::deleteColumnClick);
    m_menu->addSeparator();

    m_skinMenu = m_menu->addMenu(u"&Skin ..."_s);
    m_skinSeparator = m_skinMenu->addSeparator();
    m_noSkin = m_skinMenu->addAction(u"No Skin"_s, this, &ToDoWindow::chooseNoSkin);
    m_noSkin->setCheckable(true);
    connect(m_skinMenu, &QMenu::aboutToShow, this, &ToDoWindow::prepareSkinMenu);

    m_menu->addAction(u"&Open File Folder"_s, this, &ToDoWindow::openFileFolder);
    m_menu->addSeparator();
    m_menu->addAction(u"&About Chorepad"_s, this, [this] {
        if (m_options.showInfo)
            m_options.showInfo();
    });
    m_menu->addAction(u"E&xit"_s, this, &QWidget::close);
    connect(m_menu, &QMenu::aboutToShow, this, &ToDoWindow::prepareMenu);

    if (m_tray) {
        m_tray->setContextMenu(m_menu);
        m_tray->show();
    }
}

bool ToDoWindow::guarded(const char *operation, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &) {
        todomessages::showException(*m_messages, QString::fromLatin1(operation));
    } catch (...) {
        todomessages::showException(*m_messages, QString::fromLatin1(operation));
    }
    return false;
}

void ToDoWindow::loadList()
{
    QDir::setCurrent(m_store.folder());
    const ToDoReadResult result = m_store.load();
    if (result.state == ToDoLoadState::NotExists) {
        startTable();
        return;
    }

    ToDoList list = result.list;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1600, 1000);
    const QSize screenSize = screen ? screen->size() : QSize(1600, 1000);
    todofile::placeWindow(list, desktop, screenSize, m_minimumClientWidth);
    setGeometry(list.left, list.top, list.width, list.height);
    m_grid->setList(list);

    m_skinName = list.skinName;
    m_skinFolder = list.skinName == todoskins::noSkin() ? QString() : list.skinPath;
    if (m_skinName != todoskins::noSkin()) {
        if (!m_skinFolder.isEmpty() && QFileInfo(m_skinFolder + m_skinName).isDir()) {
            loadSkinFolder(m_skinFolder, m_skinName);
        } else {
            m_skinName = todoskins::noSkin();
            m_skinFolder.clear();
        }
    }

    if (result.state == ToDoLoadState::Damaged) {
        todomessages::showException(*m_messages, u"FormCreate"_s);
        if (!m_store.damagedCopy().isEmpty())
            m_messages->showInformation(u"\"ToDoList.xml\" could not be read completely ("_s + result.error +
                                            u").\r\nA copy of it was kept as:\r\n"_s + m_store.damagedCopy(),
                                        u"Notice"_s);
    }
}

void ToDoWindow::startTable()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    const QSize size(todofile::kNewTableWidth, todofile::kNewTableHeight);
    setGeometry(area.x() + area.width() - 40 - size.width(), area.y() + (area.height() - size.height()) / 2,
                size.width(), size.height());
    m_grid->setList(defaultToDoList());
    m_shrink.state = WINDOW_EXPANDED;
    layoutWindow();
    m_grid->adjustColumnWidths();

    m_skinName = todoskins::noSkin();
    m_skinFolder.clear();
    const todoskins::StartSkin start =
        todoskins::findStartSkin(m_store.folder(), m_options.systemSkinFolders);
    if (!start.name.isEmpty())
        loadSkinFolder(start.baseFolder, start.name);
    layoutWindow();
    if (m_options.showInfo)
        QTimer::singleShot(0, this, [this] { m_options.showInfo(); });
}

void ToDoWindow::afterStartTimer()
{
    if (!m_startedHidden)
        show();
    else if (m_tray)
        hide();
    else
        showMinimized(); // without a tray icon a hidden window could never be opened again
    update();
}

void ToDoWindow::layoutWindow()
{
    if (m_shrink.state != WINDOW_EXPANDED)
        return;
    const int w = width();
    const int h = height();
    const int gridWidth = qMax(0, w - 60);
    const int gridHeight = qMax(0, h - 60);
    m_grid->setGeometry(30, 30, gridWidth, gridHeight);
    m_redBar->setGeometry(0, 30, 30, gridHeight);
    const int topWidth = gridWidth + 60;
    m_top->setGeometry(0, 0, topWidth, 30);
    const int rightLeft = gridWidth + 30;
    m_right->setGeometry(rightLeft, 30, m_pictures.skinLoaded ? 180 : 30, gridHeight);
    const int bottomTop = gridHeight + 30;
    m_bottom->setGeometry(0, bottomTop, topWidth, 30);
    m_topRight->setGeometry(rightLeft - 70, 0, 250, 100);
    m_bottomRight->setGeometry(rightLeft - 70, bottomTop - 70, 250, 100);
    m_topRight->setVisible(m_pictures.skinLoaded);
    m_bottomRight->setVisible(m_pictures.skinLoaded);
    m_leftCorner->setGeometry(0, bottomTop, 30, 30);
    m_rightCorner->setGeometry(rightLeft, bottomTop, 30, 30);
    m_exitIcon->setGeometry(rightLeft + 7, 7, 16, 16);
    m_minimizeIcon->setGeometry(m_exitIcon->x() - 20, 7, 16, 16);
    m_shrinkIcon->setGeometry(m_exitIcon->x() - 40, 7, 16, 16);
    m_logo->setGeometry(0, 0, 250, 30);
    m_logo->setLogoRoom(m_shrinkIcon->x() - 4);
    m_plusRow->setGeometry(topWidth / 2 - 11, bottomTop - 5, 9, 9);
    m_minusRow->setGeometry(topWidth / 2, bottomTop - 5, 9, 9);
    m_plusColumn->setGeometry(rightLeft - 5, gridHeight / 2 + 30 - 5, 9, 9);
    m_minusColumn->setGeometry(rightLeft - 5, gridHeight / 2 + 30 + 4, 9, 9);

    // Stacking: frame, skin corners, table, logo, icons.
    m_grid->raise();
    m_logo->raise();
    for (QWidget *icon : std::initializer_list<QWidget *>{m_shrinkIcon, m_minimizeIcon, m_exitIcon, m_plusRow,
                                                          m_minusRow, m_plusColumn, m_minusColumn})
        icon->raise();
    m_grid->adjustColumnWidths();
    update();
}

void ToDoWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
}

ToDoList ToDoWindow::currentList() const
{
    m_grid->commitEditing();
    ToDoList list = m_grid->list();
    if (m_shrink.state == WINDOW_EXPANDED || m_shrink.state == WINDOW_NOTSETUP) {
        list.left = x();
        list.width = width();
    } else {
        // Where the open window will be: same right edge, open width.
        list.left = x() + width() - m_shrink.openWidth;
        list.width = m_shrink.openWidth;
    }
    list.top = y();
    list.height = height();
    list.skinName = m_skinName;
    list.skinPath = m_skinName == todoskins::noSkin() ? u" "_s : m_skinFolder;
    return list;
}

bool ToDoWindow::saveList()
{
    bool ok = false;
    guarded("XMLsaveToDoList-create XML Node", [&] {
        const ToDoSaveResult result = m_store.save(currentList());
        if (!result.ok)
            m_messages->showError(result.message, result.title);
        ok = result.ok;
    });
    return ok;
}

void ToDoWindow::saveAtClose()
{
    const ToDoList list = currentList();
    ToDoSaveResult result;
    result.ok = false; // stays so when the save raised an error
    guarded("XMLsaveToDoList-create XML Node", [&] { result = m_store.save(list); });
    while (!result.ok) {
        const QString text = result.message.isEmpty()
                                 ? u"Cannot save this file correctly: \r\n"_s + m_store.listPath()
                                 : result.message;
        switch (
            m_saveQuestions->askAfterFailedSave(text + u"\r\n\r\nYour changes are not saved yet."_s,
                                                result.title.isEmpty() ? u"Save Error"_s : result.title)) {
        case ToDoSaveChoice::CloseWithoutSaving:
            return;
        case ToDoSaveChoice::Retry:
            guarded("XMLsaveToDoList-create XML Node", [&] { result = m_store.save(list); });
            break;
        case ToDoSaveChoice::SaveAs: {
            const QString path =
                m_saveQuestions->chooseSaveFile(QDir::homePath() + u'/' + ToDoStore::fileName());
            if (!path.isEmpty())
                guarded("XMLsaveToDoList-create XML Node", [&] { result = m_store.saveAs(list, path); });
            break;
        }
        }
    }
}

bool ToDoWindow::autosavePending() const
{
    return m_autosaveTimer && m_autosaveTimer->isActive();
}

void ToDoWindow::scheduleAutosave()
{
    if (m_autosaving || m_saved || !m_autosaveTimer)
        return;
    m_autosaveTimer->start();
}

void ToDoWindow::autosave()
{
    if (m_saved)
        return;
    // Taking the running editor's text into the table changes the model:
    // that is this save, not a new change.
    const QScopedValueRollback busy(m_autosaving, true);
    ToDoSaveResult result;
    result.ok = false; // stays so when the save raised an error
    guarded("XMLsaveToDoList-create XML Node", [&] { result = m_store.save(currentList()); });
    // A failed save in the background asks nothing: the next change tries
    // again, and the close saves and reports a failure where the user can act.
}

void ToDoWindow::closeEvent(QCloseEvent *event)
{
    if (m_autosaveTimer)
        m_autosaveTimer->stop();
    if (!m_saved) {
        saveAtClose();
        m_saved = true;
    }
    event->accept();
    if (m_tray)
        m_tray->hide();
    Q_EMIT finished();
}

void ToDoWindow::addRowClick()
{
    guarded("PanelPlusRowClick", [this] { m_grid->gridModel()->addRow(); });
}

void ToDoWindow::deleteRowClick()
{
    guarded("PanelMinusRowClick", [this] {
        ToDoGridModel *model = m_grid->gridModel();
        const int last = model->list().rowCount() - 1;
        if (last < 1)
            return; // the header row stays
        QStringList texts;
        for (const QString &cell : model->list().cells.at(last))
            if (!cell.trimmed().isEmpty())
                texts.append(cell.trimmed());
        if (!texts.isEmpty() &&
            !m_messages->askYesNo(u"Do you really want to delete the row?\r\nContent: "_s +
                                      texts.join(u", "_s),
                                  u"Attention"_s))
            return;
        if (m_grid->selectedGridRow() == last)
            m_grid->clearGridSelection();
        model->removeLastRow();
    });
}

void ToDoWindow::addColumnClick()
{
    guarded("PanelPlusColumnClick", [this] { m_grid->addColumn(); });
}

void ToDoWindow::deleteColumnClick()
{
    guarded("PanelMinusColumnClick", [this] {
        ToDoGridModel *model = m_grid->gridModel();
        const int last = model->list().columnCount() - 1;
        if (last < 1)
            return; // one column stays
        QStringList texts;
        for (const QStringList &row : model->list().cells)
            if (!row.at(last).trimmed().isEmpty())
                texts.append(row.at(last).trimmed());
        if (!texts.isEmpty() &&
            !m_messages->askYesNo(u"Do you really want to delete the column?\r\nContent: "_s +
                                      texts.join(u", "_s),
                                  u"Attention"_s))
            return;
        if (m_grid->selectedColumn() == last)
            m_grid->clearGridSelection();
        m_grid->removeLastColumn();
    });
}

void ToDoWindow::changeTitleText()
{
    guarded("mnuChangeTitleTextClick", [this] { m_grid->setHeaderFixed(false); });
}

void ToDoWindow::toggleTitleBold()
{
    m_grid->setHeaderBold(!m_grid->gridModel()->list().headerTextBold);
    scheduleAutosave();
}

void ToDoWindow::toggleGridLines()
{
    m_grid->setGridLines(!m_grid->gridModel()->list().drawGridLines);
    scheduleAutosave();
}

void ToDoWindow::setColumnAlignment(TCellAlignment alignment)
{
    const int column = m_grid->selectedColumn();
    if (column >= 0)
        m_grid->gridModel()->setAlignment(column, alignment);
}

void ToDoWindow::prepareMenu()
{
    const ToDoList &list = m_grid->gridModel()->list();
    m_addRow->setEnabled(list.rowCount() < kMenuRowLimit);
    m_deleteRow->setEnabled(list.rowCount() > 2);
    m_addColumn->setEnabled(list.columnCount() < kMenuColumnLimit);
    m_deleteColumn->setEnabled(list.columnCount() > 1);
    m_titleBold->setChecked(list.headerTextBold);
    m_gridLines->setChecked(list.drawGridLines);
    const int column = m_grid->selectedColumn();
    m_columnMenu->setEnabled(column >= 0);
    if (column >= 0) {
        const TCellAlignment a = list.alignments.value(column, ALIGNLEFT);
        m_alignLeft->setChecked(a == ALIGNLEFT);
        m_alignCenter->setChecked(a == ALIGNCENTER);
        m_alignRight->setChecked(a == ALIGNRIGHT);
    }
}

void ToDoWindow::prepareSkinMenu()
{
    for (QAction *item : std::as_const(m_skinItems)) {
        m_skinMenu->removeAction(item);
        item->deleteLater();
    }
    m_skinItems.clear();
    m_noSkin->setChecked(true);
    const QString base = todoskins::skinBaseFolder(m_store.folder());
    int number = 1;
    for (const QString &name : todoskins::skinNames(base)) {
        auto *item = new QAction(name, m_skinMenu);
        item->setObjectName(u"mnuSkinEintrag"_s + QString::number(number++));
        item->setCheckable(true);
        // The item's own text is not used: a menu may add accelerator marks to it.
        connect(item, &QAction::triggered, this, [this, name] { chooseSkin(name); });
        m_skinMenu->insertAction(m_skinSeparator, item);
        m_skinItems.append(item);
        if (name == m_skinName && m_pictures.skinLoaded) {
            item->setChecked(true);
            m_noSkin->setChecked(false);
        }
    }
}

void ToDoWindow::chooseSkin(const QString &name)
{
    if (name == todoskins::noSkin())
        return;
    const QString base = todoskins::skinBaseFolder(m_store.folder());
    if (!guarded("SkinClick", [&] { loadSkinFolder(base, name); }))
        m_pictures.skinLoaded = false;
    layoutWindow();
}

void ToDoWindow::loadSkinFolder(const QString &baseFolder, const QString &name)
{
    m_skinName = name;
    m_skinFolder = baseFolder;
    todoskins::loadSkin(baseFolder + name + u'/', m_pictures);
    applySkin();
}

void ToDoWindow::applySkin()
{
    m_right->setSkin(m_pictures.right);
    m_top->setSkin(m_pictures.top);
    m_bottom->setSkin(m_pictures.down);
    m_topRight->setSkin(m_pictures.topRight);
    m_bottomRight->setSkin(m_pictures.downRight);
    m_leftCorner->setSkin(m_pictures.leftCorner);
    m_rightCorner->setSkin(m_pictures.rightCorner);
    m_redBar->setBackdrop(m_pictures.right);
    m_logo->setOnLight(m_pictures.skinLoaded && todoart::isLight(m_pictures.top));
    for (PictureButton *icon : {m_shrinkIcon, m_minimizeIcon, m_exitIcon})
        setIconOnSkin(icon, m_pictures.skinLoaded);
    layoutWindow();
}

void ToDoWindow::chooseNoSkin()
{
    if (m_skinName == todoskins::noSkin() && !m_pictures.skinLoaded)
        return;
    m_skinName = todoskins::noSkin();
    m_skinFolder = u" "_s;
    m_messages->showInformation(
        u"Skin was un-selected!\r\nChorepad will now be restarted to unload the current skin!"_s,
        u"Notice"_s);
    restart();
}

void ToDoWindow::restart()
{
    // The new copy reads the list at its start and must find this one gone:
    // save first, then give up the single-instance guard, then start it.
    if (!saveList())
        return; // the user keeps this copy and what it holds
    m_saved = true;
    if (m_options.instance)
        m_options.instance->release();
    if (m_options.startCopy && !m_options.startCopy()) {
        if (m_options.instance)
            m_options.instance->listen();
        m_saved = false;
        return;
    }
    close();
}

void ToDoWindow::openFileFolder()
{
    const QString file = m_store.listPath();
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString folder = m_store.folder();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [folder](QDBusPendingCallWatcher *w) {
        // No file manager answers the call: open the folder instead.
        if (w->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        w->deleteLater();
    });
}

void ToDoWindow::setHintCollapsed(bool collapsed)
{
    m_redBar->setToolTip(collapsed ? hintBig() : hintSmall());
    m_redBar->setCollapsed(collapsed);
}

void ToDoWindow::toggleCollapse()
{
    m_grid->clearGridSelection();
    const bool wasExpanded = m_shrink.state == WINDOW_EXPANDED;
    m_shrink.start(x(), width(), m_minimumClientWidth);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!wasExpanded) {
        m_grid->show();
        m_leftCorner->show();
        m_logo->show();
        m_exitIcon->move(m_right->x() + 7, 7);
        update();
    }
    m_shrinkTimer->start();
}

void ToDoWindow::shrinkTick()
{
    int left = x();
    int w = width();
    const bool done = m_shrink.tick(left, w);
    setGeometry(left, y(), w, height());
    if (!done)
        return;
    m_shrinkTimer->stop();
    if (m_shrink.state == WINDOW_COLLAPSED) {
        m_grid->hide();
        m_leftCorner->hide();
        m_logo->hide();
        m_exitIcon->move(7, 7);
        setHintCollapsed(true);
    } else {
        setHintCollapsed(false);
        m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        layoutWindow();
    }
}

void ToDoWindow::minimizeClick()
{
    // Only the tray icon stays; where there is none, the window stays reachable
    // from the taskbar instead of vanishing.
    if (m_tray)
        hide();
    else
        showMinimized();
}

void ToDoWindow::trayClick()
{
    m_startedHidden = false;
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    if (m_shrink.state == WINDOW_COLLAPSED || m_shrink.state == WINDOW_COLLAPSING)
        toggleCollapse();
}

void ToDoWindow::showMenuAt(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

void ToDoWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // A held key collapses or expands once, not back and forth.
        if (!event->isAutoRepeat())
            toggleCollapse();
        return;
    }
    QWidget::keyPressEvent(event);
}

Qt::Edges ToDoWindow::frameEdges(const QPoint &pos) const
{
    return frameEdgesAt(pos, size());
}

Qt::Edges ToDoWindow::frameEdgesAt(const QPoint &pos, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    if (pos.y() < kEdge)
        return Qt::TopEdge;
    if (pos.x() < kEdge)
        return Qt::LeftEdge;
    if (pos.y() >= h - kEdge)
        return Qt::BottomEdge;
    if (pos.x() >= w - kEdge)
        return Qt::RightEdge;
    if (pos.y() >= h - kCorner && pos.x() < kCorner)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (pos.y() >= h - kCorner && pos.x() >= w - kCorner)
        return Qt::BottomEdge | Qt::RightEdge;
    return {};
}

bool ToDoWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QWidget::eventFilter(watched, event);
    const bool isRedBar = widget == m_redBar;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (m_dragger.move(mouse))
            return true;
        if (m_drag == Drag::Resize) {
            QRect g = m_dragGeometry;
            const QPoint d = global - m_dragStart;
            if (m_dragEdges & Qt::LeftEdge)
                g.setLeft(qMin(g.left() + d.x(), g.right() - 29));
            if (m_dragEdges & Qt::RightEdge)
                g.setRight(qMax(g.right() + d.x(), g.left() + 29));
            if (m_dragEdges & Qt::TopEdge)
                g.setTop(qMin(g.top() + d.y(), g.bottom() - 29));
            if (m_dragEdges & Qt::BottomEdge)
                g.setBottom(qMax(g.bottom() + d.y(), g.top() + 29));
            setGeometry(g);
            return true;
        }
        if (m_shrink.state == WINDOW_EXPANDED) {
            const Qt::Edges edges = frameEdges(widget->mapTo(this, mouse->position().toPoint()));
            if (edges)
                widget->setCursor(cursorFor(edges));
            else if (isRedBar)
                widget->setCursor(Qt::PointingHandCursor);
            else
                widget->unsetCursor();
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            showMenuAt(mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Qt::Edges edges = m_shrink.state == WINDOW_EXPANDED
                                    ? frameEdges(widget->mapTo(this, mouse->position().toPoint()))
                                    : Qt::Edges();
        if (edges) {
            if (!(windowHandle() && windowHandle()->startSystemResize(edges))) {
                m_drag = Drag::Resize;
                m_dragEdges = edges;
                m_dragStart = mouse->globalPosition().toPoint();
                m_dragGeometry = geometry();
            }
            return true;
        }
        if (isRedBar)
            return false; // a click collapses or expands
        // The window moves once the pointer really moves; a click never does.
        m_dragger.press(mouse);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The press was the window's, so its release is too.
        const bool pressedForMove = m_dragger.armed() || m_dragger.movingByHand();
        m_dragger.release(static_cast<QMouseEvent *>(event));
        if (pressedForMove)
            return true;
        if (m_drag != Drag::None) {
            m_drag = Drag::None;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
