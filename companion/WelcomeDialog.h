#pragma once
// The welcome screen of a first start: greets the new user and tells in a few
// lines how the organizer is arranged.

#include <QDialog>

namespace companion {

class WelcomeDialog : public QDialog
{
public:
    explicit WelcomeDialog(QWidget *parent = nullptr);
};

} // namespace companion
