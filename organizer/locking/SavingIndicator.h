#pragma once
// The save button of the main window and what it tells: hidden while the
// actual category has no changes, "Save" from the first change on, "Saving"
// for a moment after a save, then hidden again. The tool bar's save button
// and the menu item that exits without saving follow it.

#include "organizer/artwork/SkinPictures.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class TDSColorButton;

class SavingIndicator : public QObject
{
    Q_OBJECT
public:
    static constexpr int hideDelayMs = 700;
    // Images of the tool bar's save button: with and without changes.
    static constexpr int toolImageSaving = 9;
    static constexpr int toolImageIdle = 8;

    explicit SavingIndicator(QWidget *window);

    // cbtSaveButton and tmrHideSavingImage.
    TDSColorButton *button() const { return m_button; }
    QTimer *hideTimer() const { return m_hideTimer; }

    // The skin's pictures: the button takes strip picture 2 as its background
    // the first time it is shown.
    void setPictures(const SkinPictures &pictures);
    void setGeometry(const QRect &rect);
    void setMainFont(const QString &family);

    // The tool bar's save button (enabled, image) and the exit without saving.
    std::function<void(bool enabled, int image)> toolButton;
    std::function<void(bool enabled)> exitNoSaveEnabled;
    // categoryChanged of the notebook.
    std::function<void(bool changed)> setCategoryChanged;

    // The first unsaved change.
    void displaySaveButton();
    // The category was saved.
    void hideSaveButton();
    void tmrhideSavingImageOnTimer();

Q_SIGNALS:
    // cbtSaveButtonClick: the user asks for a save.
    void saveClicked();

private:
    void applyFont();

    TDSColorButton *m_button = nullptr;
    QTimer *m_hideTimer = nullptr;
    SkinPictures m_pictures;
    bool m_picturesSet = false;
    bool m_pictureGiven = false;
    QString m_fontFamily;
};
