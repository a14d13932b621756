#include "organizer/locking/SavingIndicator.h"

#include "organizer/artwork/SkinLoading.h"
#include "organizer/diagnostics/Trace.h"
#include "platform/widgets/TDSColorButton.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

SavingIndicator::SavingIndicator(QWidget *window) : QObject(window)
{
    m_button = new TDSColorButton(window);
    m_button->setObjectName(u"cbtSaveButton"_s);
    m_button->setCaption(u"Save"_s);
    m_button->resize(88, 25);
    m_button->setMarginHorizontal(0);
    m_button->setMarginVertical(0);
    m_button->setColor(QColor(189, 189, 189));
    m_button->setHotColor(QColor(218, 218, 218));
    m_button->setHotFontColor(Qt::white);
    m_button->setDownColor(QColor(169, 169, 169));
    applyFont();
    m_button->hide();
    connect(m_button, &TDSColorButton::click, this, &SavingIndicator::saveClicked);

    m_hideTimer = new QTimer(this);
    m_hideTimer->setObjectName(u"tmrHideSavingImage"_s);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(hideDelayMs);
    connect(m_hideTimer, &QTimer::timeout, this, &SavingIndicator::tmrhideSavingImageOnTimer);
}

void SavingIndicator::setPictures(const SkinPictures &pictures)
{
    m_pictures = pictures;
    m_picturesSet = true;
    // A new skin shows at the next first change.
    m_pictureGiven = false;
    if (m_button->isVisible()) {
        const QImage picture = applyBitmapToButton(m_pictures, saveButtonPicture, m_button->size());
        if (!picture.isNull())
            m_button->setBackBitmap(picture);
        m_pictureGiven = true;
    }
}

void SavingIndicator::setGeometry(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    const bool resized = rect.size() != m_button->size();
    m_button->setGeometry(rect);
    if (resized && m_pictureGiven && m_picturesSet) {
        const QImage picture = applyBitmapToButton(m_pictures, saveButtonPicture, m_button->size());
        if (!picture.isNull())
            m_button->setBackBitmap(picture);
    }
    applyFont();
}

void SavingIndicator::setMainFont(const QString &family)
{
    m_fontFamily = family;
    applyFont();
}

void SavingIndicator::applyFont()
{
    QFont font = m_button->font();
    if (!m_fontFamily.isEmpty())
        font.setFamily(m_fontFamily);
    font.setPointSize(m_button->height() <= 20 ? 6 : 10);
    font.setBold(true);
    m_button->setFont(font);
}

void SavingIndicator::displaySaveButton()
{
    const TraceScope trace(u"displaySaveButton"_s);
    m_hideTimer->stop();
    if (!m_pictureGiven && m_picturesSet) {
        const QImage picture = applyBitmapToButton(m_pictures, saveButtonPicture, m_button->size());
        if (!picture.isNull())
            m_button->setBackBitmap(picture);
        m_pictureGiven = true;
    }
    applyFont();
    m_button->setCaption(u"Save"_s);
    m_button->show();
    m_button->raise();
    if (toolButton)
        toolButton(true, toolImageIdle);
    if (exitNoSaveEnabled)
        exitNoSaveEnabled(true);
    if (setCategoryChanged)
        setCategoryChanged(true);
}

void SavingIndicator::hideSaveButton()
{
    const TraceScope trace(u"hideSaveButton"_s);
    m_button->setCaption(u"Saving"_s);
    if (toolButton)
        toolButton(false, toolImageSaving);
    if (exitNoSaveEnabled)
        exitNoSaveEnabled(false);
    if (setCategoryChanged)
        setCategoryChanged(false);
    m_hideTimer->start();
}

void SavingIndicator::tmrhideSavingImageOnTimer()
{
    m_hideTimer->stop();
    m_button->hide();
    m_button->setCaption(u"Save"_s);
    if (toolButton)
        toolButton(false, toolImageIdle);
}
