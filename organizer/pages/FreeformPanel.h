#pragma once
// pnlFreeform: the freeform editor's panel over both tool bars, with the
// insert, split, delete and description buttons (each with a disabled twin
// in its place), a line of explanation, and Ok and Cancel.

#include <QFrame>

#include <array>

class ClickableImage;
class QLabel;
class QPushButton;

class FreeformPanel : public QFrame
{
    Q_OBJECT
public:
    enum Button { Insert, Split, Delete, ToggleDescription };

    explicit FreeformPanel(QWidget *parent);

    // Shows the button or its disabled twin.
    void setButtonEnabled(Button button, bool enabled);
    bool buttonEnabled(Button button) const;
    ClickableImage *image(Button button, bool enabled) const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Places the panel over the tool bars and its controls inside it.
    void placeOver(const QRect &rect);

Q_SIGNALS:
    void insertClicked();
    void splitClicked();
    void deleteClicked();
    void toggleDescriptionClicked();
    void okClicked();
    void cancelClicked();

private:
    std::array<ClickableImage *, 4> m_images{};
    std::array<ClickableImage *, 4> m_disabled{};
    QLabel *m_label = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
