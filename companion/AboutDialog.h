#pragma once
// The about screen: program name, version, what it is and where to get help.

#include <QDialog>

namespace companion {

class AboutDialog : public QDialog
{
public:
    AboutDialog(const QString &version, bool onTop, QWidget *parent = nullptr);
};

} // namespace companion
