#pragma once
// One text field shown over the whole page ("maximize mode"), with the panel
// that brings it back. Turning the mode off lays every page out again.

#include "platform/richtext/RichTextField.h"

#include <QObject>
#include <QPointer>

class PageControls;
class QLabel;
class QPixmap;
class QWidget;
class Reporter;

class MaximizedField : public QObject
{
    Q_OBJECT
public:
    MaximizedField(QWidget *window, PageControls &pages, Reporter &reporter);

    bool maximizeModeOn() const { return m_maximizeModeOn; }
    // The field shown maximized, null when the mode is off.
    RichTextField *field() const { return m_maximizeModeOn ? m_field.data() : nullptr; }
    QLabel *minimizeFieldPanel() const { return m_panel; }
    void setPanelPicture(const QPixmap &picture);

    // TurnMaximizeModeOn: a text field, or the field of a description line.
    void TurnMaximizeModeOn(QWidget *control);
    // MaximizeFieldToFullScreen: the field covers the page from its title line down.
    void MaximizeFieldToFullScreen(RichTextField *field);
    // TurnMaximizeModeOff: every field goes back to its place.
    void TurnMaximizeModeOff();

Q_SIGNALS:
    // The pages must be laid out again by their designs (the mode just ended).
    void pagesNeedLayout();
    // The mode went on or off (the delete-page icon follows it).
    void modeChanged(bool on);

private:
    // DisplayMinimizeFieldPanel: the way back, at the page's top right corner.
    void DisplayMinimizeFieldPanel();

    PageControls &m_pages;
    Reporter &m_reporter;
    QLabel *m_panel = nullptr;
    bool m_maximizeModeOn = false;
    QPointer<RichTextField> m_field;
};
