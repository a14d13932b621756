#include "companion/ConfigDialog.h"

#include "companion/BackupPanel.h"
#include "organizer/diagnostics/MessageBoxes.h"
#include "organizer/storage/CalendarStore.h"
#include "organizer/storage/PluginsStore.h"
#include "organizer/storage/ReminderStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/UserStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

struct ConfigDialog::Data
{
    Data(const QString &programFolder, QWidget *owner)
        : boxes(owner), context(programFolder, boxes), plugins(context), users(context), reminders(context),
          calendar(context)
    {
    }
    MessageBoxes boxes;
    StorageContext context;
    PluginsStore plugins;
    UserStore users;
    ReminderStore reminders;
    CalendarStore calendar;
    bool pluginsRead = false;
    bool userRead = false;
    // A file that could not be read is never written over from here; a
    // missing one is written from the defaults only when something changed.
    bool reminderRead = false;
    bool calendarRead = false;
    QString skinShown;
};

namespace {
// What a one-line value of the organizer's files may hold.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'"', u'\'').replace(u'<', u' ');
    return text.left(250);
}
} // namespace

ConfigDialog::ConfigDialog(const QString &version, const QString &programFolder, const QString &page,
                           QWidget *owner)
    : QDialog(owner), m_data(std::make_unique<Data>(programFolder, this))
{
    setObjectName(u"ConfigDialog"_s);
    setWindowTitle(u"Quirewell %1 Configuration"_s.arg(version));
    m_data->pluginsRead = m_data->plugins.loadPlugins() == PLUGINS_LOADSAVEOKAY;
    m_data->userRead = m_data->users.loadUserData() == USER_LOADSAVEOKAY;
    // Read without the start-up rules: an unreadable file only locks its page.
    m_data->reminders.config() = m_data->reminders.readConfigFile();
    const TReminderConfigInternalLoadSaveState reminderState =
        m_data->reminders.config().reminderConfigInternalLoadSaveState;
    m_data->reminderRead =
        reminderState == REMINDERCONFIG_LOADSAVEOKAY || reminderState == REMINDERCONFIG_ERRORNOTEXISTS;
    if (reminderState == REMINDERCONFIG_ERRORNOTEXISTS)
        m_data->reminders.config() = TReminderConfig();
    const TCalendarInternalLoadSaveState calendarState = m_data->calendar.readCalendarFile();
    m_data->calendarRead = calendarState == CALENDAR_LOADSAVEOKAY || calendarState == CALENDAR_ERRORNOTEXISTS;

    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(makeInfoPage(), u"Info"_s);
    m_pages->addTab(makeSkinsPage(), u"Skins"_s);
    m_pages->addTab(makePluginsPage(), u"Plugins"_s);
    m_pages->addTab(makeReminderPage(), u"Reminder"_s);
    m_pages->addTab(makeCalendarPage(), u"Calendar"_s);
    m_pages->addTab(makeBackupPage(), u"Backup"_s);
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->tabText(i) == page)
            m_pages->setCurrentIndex(i);
    }
    layout->addWidget(m_pages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 520);
}

ConfigDialog::~ConfigDialog() = default;

QWidget *ConfigDialog::makeInfoPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"pageInfo"_s);
    auto *layout = new QVBoxLayout(page);
    TUser &user = m_data->users.user();
    const auto add = [&](const QString &name, const QString &text, bool *value, const char *action) {
        auto *box = new QCheckBox(text, page);
        box->setObjectName(name);
        box->setChecked(*value);
        box->setEnabled(m_data->userRead);
        layout->addWidget(box);
        m_switches.push_back({box, value, action});
    };
    add(u"chkStayOnTop"_s, u"Stay on &top of other windows"_s, &user.userWindowStayOnTop, "Configs");
    add(u"chkOneInstance"_s, u"Start only &one Quirewell"_s, &user.userStartOneInstance, "Configs");
    add(u"chkClosingWithEsc"_s, u"Close Quirewell with &Esc"_s, &user.userClosingWithESC, "Configs");
    add(u"chkWordWrap"_s, u"&Wrap long lines in the text fields"_s, &user.userWordWrap, "Layout");
    add(u"chkAutoHide"_s, u"&Hide category buttons without a name"_s, &user.userCategoriesAutoHide, "Layout");
    m_tray = new QCheckBox(u"Show in the t&ray instead of the task bar"_s, page);
    m_tray->setObjectName(u"chkShowInTray"_s);
    m_tray->setChecked(user.userShowInstance == TRAYSYMBOL);
    m_tray->setEnabled(m_data->userRead);
    layout->addWidget(m_tray);
    if (!m_data->userRead) {
        auto *note =
            new QLabel(u"The settings file could not be read; the settings cannot be changed now."_s, page);
        layout->addWidget(note);
    }
    layout->addStretch();
    return page;
}

void ConfigDialog::noteAction(const QString &action)
{
    // One action tells the organizer everything: the widest one wins.
    if (m_action == u"Restore"_s || m_action == u"Restart"_s || m_action == action)
        return;
    if (action == u"Restart"_s || m_action.isEmpty())
        m_action = action;
    else
        m_action = u"LoadAll"_s;
}

bool ConfigDialog::saveInfo()
{
    if (!m_data->userRead)
        return true;
    TUser &user = m_data->users.user();
    for (const Switch &item : m_switches) {
        if (item.box->isChecked() == *item.value)
            continue;
        *item.value = item.box->isChecked();
        m_data->users.userDataChanged = true;
        noteAction(QString::fromLatin1(item.action));
    }
    const TUserShowInstance shown = m_tray->isChecked() ? TRAYSYMBOL : TASKBAR;
    if (shown != user.userShowInstance) {
        user.userShowInstance = shown;
        m_data->users.userDataChanged = true;
        noteAction(u"Restart"_s);
    }
    return true;
}

namespace {
// A thumbnail of a skin without its own preview: up to four of its pictures
// side by side, each scaled into its quarter.
QIcon composedSkinPreview(const QString &folder)
{
    const QStringList names =
        QDir(folder).entryList({u"*.bmp"_s, u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s, u"*.gif"_s},
                               QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    constexpr int width = 96;
    constexpr int height = 64;
    QPixmap preview(width, height);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    int drawn = 0;
    for (const QString &name : names) {
        if (drawn == 4)
            break;
        QImageReader reader(QDir(folder).filePath(name));
        reader.setDecideFormatFromContent(true);
        // Skin pictures are small; a huge one is not worth decoding for a thumbnail.
        if (reader.size().isValid() && qint64(reader.size().width()) * reader.size().height() > 16'000'000)
            continue;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        const QRect cell((drawn % 2) * width / 2, (drawn / 2) * height / 2, width / 2, height / 2);
        const QImage scaled = image.scaled(cell.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(cell.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
        ++drawn;
    }
    painter.end();
    return drawn ? QIcon(preview) : QIcon();
}
} // namespace

QWidget *ConfigDialog::makeSkinsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"pageSkins"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(u"Choose the skin of the main window:"_s, page));
    m_skins = new QListWidget(page);
    m_skins->setObjectName(u"lstSkins"_s);
    m_skins->setIconSize(QSize(96, 64));
    const QDir skins(m_data->context.programFolder() + u"Skins"_s);
    auto *builtIn = new QListWidgetItem(u"(built-in pictures)"_s, m_skins);
    builtIn->setData(Qt::UserRole, QString());
    const QString current = QDir::cleanPath(m_data->users.user().userSkinFolder);
    m_skins->setCurrentItem(builtIn);
    for (const QString &name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto *item = new QListWidgetItem(name, m_skins);
        const QString folder = skins.filePath(name);
        item->setData(Qt::UserRole, folder);
        const QString preview = QDir(folder).filePath(u"Preview.png"_s);
        if (QFileInfo::exists(preview))
            item->setIcon(QIcon(preview));
        else
            item->setIcon(composedSkinPreview(folder));
        if (QDir::cleanPath(folder) == current)
            m_skins->setCurrentItem(item);
    }
    m_data->skinShown = m_skins->currentItem()->data(Qt::UserRole).toString();
    m_skins->setEnabled(m_data->userRead);
    layout->addWidget(m_skins);
    return page;
}

QWidget *ConfigDialog::makePluginsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"pagePlugins"_s);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Name"_s, page), 0, 1);
    grid->addWidget(new QLabel(u"Program, document, folder, web or mail address"_s, page), 0, 2);
    grid->addWidget(new QLabel(u"Options"_s, page), 0, 3);
    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        const TPlugin &plugin = m_data->plugins.list().slot(slot);
        grid->addWidget(new QLabel(QString::number(slot), page), slot, 0);
        const std::array<QString, 3> values = {plugin.pluginName, plugin.pluginPath, plugin.pluginOption};
        for (int column = 0; column < 3; ++column) {
            auto *edit = new QLineEdit(values.at(std::size_t(column)), page);
            edit->setObjectName(u"edtPlugin%1_%2"_s.arg(slot).arg(column + 1));
            edit->setMaxLength(250);
            edit->setEnabled(m_data->pluginsRead);
            grid->addWidget(edit, slot, column + 1);
            m_slots.at(std::size_t(slot - 1)).at(std::size_t(column)) = edit;
        }
    }
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(new QLabel(u"A path of \" - \" leaves the slot empty and hidden."_s, page), 11, 1, 1, 3);
    return page;
}

namespace {
QSpinBox *makeSpin(QWidget *page, const QString &name, int low, int high, int value, bool enabled)
{
    auto *spin = new QSpinBox(page);
    spin->setObjectName(name);
    spin->setRange(low, high);
    spin->setValue(value);
    spin->setEnabled(enabled);
    return spin;
}

QComboBox *makeCombo(QWidget *page, const QString &name, const QStringList &texts, int index, bool enabled)
{
    auto *combo = new QComboBox(page);
    combo->setObjectName(name);
    combo->addItems(texts);
    combo->setCurrentIndex(index);
    combo->setEnabled(enabled);
    return combo;
}

QLabel *unreadableNote(QWidget *page)
{
    return new QLabel(u"The file could not be read; these settings cannot be changed now."_s, page);
}
} // namespace

QWidget *ConfigDialog::makeReminderPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"pageReminder"_s);
    auto *form = new QFormLayout(page);
    const TReminderConfig &config = m_data->reminders.config();
    const bool on = m_data->reminderRead;
    m_previewShow =
        makeCombo(page, u"cmbPreviewShow"_s, {u"Always"_s, u"Only when an entry is due soon"_s, u"Never"_s},
                  int(config.reminderConfigPreviewFieldShow), on);
    form->addRow(u"Show the &preview field:"_s, m_previewShow);
    m_previewEntry = makeCombo(page, u"cmbPreviewEntry"_s,
                               {u"The first entry"_s, u"The first entry of medium or high priority"_s,
                                u"The first entry of high priority"_s, u"The next due entry"_s,
                                u"The next due entry of medium or high priority"_s,
                                u"The next due entry of high priority"_s},
                               int(config.reminderConfigPreviewFieldShowEntry), on);
    form->addRow(u"The preview field &shows:"_s, m_previewEntry);
    auto *before = new QHBoxLayout;
    const std::array<QString, 3> beforeNames = {u"spnBeforeDays"_s, u"spnBeforeHours"_s,
                                                u"spnBeforeMinutes"_s};
    const std::array<int, 3> beforeValues = {config.reminderConfigPreviewFieldBeforeDays,
                                             config.reminderConfigPreviewFieldBeforeHours,
                                             config.reminderConfigPreviewFieldBeforeMinutes};
    const std::array<int, 3> beforeLimits = {365, 23, 59};
    const std::array<QString, 3> beforeUnits = {u"days"_s, u"hours"_s, u"minutes"_s};
    for (std::size_t i = 0; i < 3; ++i) {
        m_previewBefore.at(i) =
            makeSpin(page, beforeNames.at(i), 0, beforeLimits.at(i), beforeValues.at(i), on);
        before->addWidget(m_previewBefore.at(i));
        before->addWidget(new QLabel(beforeUnits.at(i), page));
    }
    before->addStretch();
    form->addRow(u"\"Due soon\" means within:"_s, before);
    // 0 keeps the window's own font size.
    const std::array<QString, 3> fontNames = {u"spnFontPreview"_s, u"spnFontReminder"_s, u"spnFontAlarm"_s};
    const std::array<QString, 3> fontLabels = {u"Font size of the preview &field (0: standard):"_s,
                                               u"Font size of the &reminder list (0: standard):"_s,
                                               u"Font size of the &alarm window (0: standard):"_s};
    const std::array<int, 3> fontValues = {config.reminderConfigPreviewFieldFontSize,
                                           config.reminderConfigFontSizeMainReminder,
                                           config.reminderConfigFontSizeAlarmDialog};
    for (std::size_t i = 0; i < 3; ++i) {
        m_reminderFonts.at(i) = makeSpin(page, fontNames.at(i), 0, 72, fontValues.at(i), on);
        form->addRow(fontLabels.at(i), m_reminderFonts.at(i));
    }
    m_reminderGrid = new QCheckBox(u"&Grid lines in the reminder list"_s, page);
    m_reminderGrid->setObjectName(u"chkReminderGrid"_s);
    m_reminderGrid->setChecked(config.reminderConfigColumnGrid);
    m_reminderGrid->setEnabled(on);
    form->addRow(m_reminderGrid);
    if (!on)
        form->addRow(unreadableNote(page));
    return page;
}

QWidget *ConfigDialog::makeCalendarPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"pageCalendar"_s);
    auto *form = new QFormLayout(page);
    const TCalendarConfig &config = m_data->calendar.config();
    const bool on = m_data->calendarRead;
    m_firstDay = makeCombo(
        page, u"cmbFirstDay"_s,
        {u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s, u"Friday"_s, u"Saturday"_s, u"Sunday"_s},
        int(config.calendarStartOfWeek), on);
    form->addRow(u"The week &starts on:"_s, m_firstDay);
    // Stored as the size minus 5; 0 keeps the calendar's own size.
    m_calendarFont = makeSpin(page, u"spnCalendarFont"_s, 5, 31,
                              config.calendarFontSize > 0 ? config.calendarFontSize + 5 : 5, on);
    m_calendarFont->setSpecialValueText(u"standard"_s);
    form->addRow(u"&Font size:"_s, m_calendarFont);
    if (!on)
        form->addRow(unreadableNote(page));
    return page;
}

QWidget *ConfigDialog::makeBackupPage()
{
    auto *panel = new BackupPanel(m_data->context.programFolder(), true, this);
    panel->setObjectName(u"pageBackup"_s);
    connect(panel, &BackupPanel::restored, this, [this] {
        // The restored files must not be written over by the organizer's
        // copies in memory: it restarts without saving.
        m_action = u"Restore"_s;
        QDialog::accept();
    });
    return panel;
}

bool ConfigDialog::savePlugins()
{
    if (!m_data->pluginsRead)
        return true;
    TPluginList &list = m_data->plugins.list();
    const TPluginList before = list;
    for (int slot = 1; slot <= numberOfPlugins; ++slot) {
        const auto &edits = m_slots.at(std::size_t(slot - 1));
        list.slot(slot) = {oneLine(edits[0]->text()), oneLine(edits[1]->text()), oneLine(edits[2]->text())};
    }
    if (list == before)
        return true;
    m_data->plugins.pluginListChanged = true;
    return m_data->plugins.savePlugins();
}

bool ConfigDialog::saveReminder()
{
    if (!m_data->reminderRead)
        return true;
    TReminderConfig &config = m_data->reminders.config();
    const TReminderConfig before = config;
    config.reminderConfigPreviewFieldShow = TPreviewFieldShow(m_previewShow->currentIndex());
    config.reminderConfigPreviewFieldShowEntry = TPreviewFieldShowEntry(m_previewEntry->currentIndex());
    config.reminderConfigPreviewFieldBeforeDays = m_previewBefore[0]->value();
    config.reminderConfigPreviewFieldBeforeHours = m_previewBefore[1]->value();
    config.reminderConfigPreviewFieldBeforeMinutes = m_previewBefore[2]->value();
    config.reminderConfigPreviewFieldFontSize = m_reminderFonts[0]->value();
    config.reminderConfigFontSizeMainReminder = m_reminderFonts[1]->value();
    config.reminderConfigFontSizeAlarmDialog = m_reminderFonts[2]->value();
    config.reminderConfigColumnGrid = m_reminderGrid->isChecked();
    if (config == before)
        return true;
    m_data->reminders.reminderConfigChanged = true;
    if (!m_data->reminders.saveReminderConfig())
        return false;
    noteAction(u"Reminder"_s);
    return true;
}

bool ConfigDialog::saveCalendar()
{
    if (!m_data->calendarRead)
        return true;
    TCalendarConfig &config = m_data->calendar.config();
    const TCalendarConfig before = config;
    config.calendarStartOfWeek = TCalendarStartOfWeek(m_firstDay->currentIndex());
    const int size = m_calendarFont->value();
    config.calendarFontSize = std::uint8_t(size <= 5 ? 0 : size - 5);
    if (config == before)
        return true;
    m_data->calendar.calendarChanged = true;
    if (!m_data->calendar.saveCalendar())
        return false;
    noteAction(u"Calendar"_s);
    return true;
}

bool ConfigDialog::saveSkin()
{
    const QListWidgetItem *item = m_skins->currentItem();
    if (!m_data->userRead || !item)
        return true;
    const QString folder = item->data(Qt::UserRole).toString();
    if (folder == m_data->skinShown)
        return true;
    m_data->users.user().userSkinFolder = folder;
    m_data->users.userDataChanged = true;
    noteAction(u"Layout"_s);
    return true;
}

void ConfigDialog::accept()
{
    if (!savePlugins() || !saveReminder() || !saveCalendar())
        return;
    saveInfo();
    saveSkin();
    if (m_data->users.userDataChanged && !m_data->users.saveUserData()) {
        // Nothing of the settings reached the file: the organizer keeps its own.
        m_action.clear();
        return;
    }
    QDialog::accept();
}
