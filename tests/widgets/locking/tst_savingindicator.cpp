// The save button through its states: hidden, "Save" from the first change,
// "Saving" for 700 ms after a save, hidden again; the tool bar button, the
// exit without saving and the changed flag follow it.
#include "organizer/locking/SavingIndicator.h"
#include "platform/widgets/TDSColorButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class TestSavingIndicator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    SavingIndicator *m_indicator = nullptr;
    bool m_changed = false;
    bool m_exitNoSave = false;
    bool m_toolEnabled = false;
    int m_toolImage = -1;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_indicator = new SavingIndicator(m_window.get());
        m_indicator->setCategoryChanged = [this](bool changed) { m_changed = changed; };
        m_indicator->exitNoSaveEnabled = [this](bool on) { m_exitNoSave = on; };
        m_indicator->toolButton = [this](bool enabled, int image) {
            m_toolEnabled = enabled;
            m_toolImage = image;
        };
        m_indicator->setPictures(SkinPictures{});
        m_indicator->setGeometry(QRect(20, 250, 88, 25));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void buttonLooksAsDesigned()
    {
        TDSColorButton *button = m_indicator->button();
        QCOMPARE(button->objectName(), u"cbtSaveButton"_s);
        QVERIFY(!button->isVisible());
        QCOMPARE(button->color(), QColor(189, 189, 189));
        QCOMPARE(button->hotColor(), QColor(218, 218, 218));
        QCOMPARE(button->hotFontColor(), QColor(Qt::white));
        QCOMPARE(button->downColor(), QColor(169, 169, 169));
        QCOMPARE(button->marginHorizontal(), 0);
        QVERIFY(button->font().bold());
        QCOMPARE(m_indicator->hideTimer()->interval(), 700);
        QVERIFY(m_indicator->hideTimer()->isSingleShot());
    }

    void runsThroughItsStates()
    {
        TDSColorButton *button = m_indicator->button();
        m_indicator->displaySaveButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->caption(), u"Save"_s);
        QVERIFY(!button->backBitmap().isNull());
        QCOMPARE(button->backBitmap().size(), QSize(88, 25));
        QVERIFY(m_changed);
        QVERIFY(m_exitNoSave);
        QVERIFY(m_toolEnabled);

        m_indicator->hideSaveButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->caption(), u"Saving"_s);
        QVERIFY(!m_changed);
        QVERIFY(!m_exitNoSave);
        QVERIFY(!m_toolEnabled);
        QCOMPARE(m_toolImage, 9);
        QVERIFY(m_indicator->hideTimer()->isActive());
        QTRY_VERIFY(!button->isVisible());
        QCOMPARE(button->caption(), u"Save"_s);
        QCOMPARE(m_toolImage, 8);
    }

    void changeDuringSavingKeepsTheButton()
    {
        m_indicator->displaySaveButton();
        m_indicator->hideSaveButton();
        m_indicator->displaySaveButton();
        QVERIFY(!m_indicator->hideTimer()->isActive());
        QTest::qWait(800);
        QVERIFY(m_indicator->button()->isVisible());
        QCOMPARE(m_indicator->button()->caption(), u"Save"_s);
        QVERIFY(m_changed);
    }

    void fontFollowsTheHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("low") << 20 << 6;
        QTest::newRow("tall") << 21 << 10;
    }
    void fontFollowsTheHeight()
    {
        QFETCH(int, height);
        QFETCH(int, points);
        m_indicator->setMainFont(u"DejaVu Sans"_s);
        m_indicator->setGeometry(QRect(0, 0, 88, height));
        m_indicator->displaySaveButton();
        QCOMPARE(m_indicator->button()->font().pointSize(), points);
        QCOMPARE(m_indicator->button()->font().family(), u"DejaVu Sans"_s);
    }

    void clickAsksForASave()
    {
        QSignalSpy saves(m_indicator, &SavingIndicator::saveClicked);
        m_indicator->displaySaveButton();
        QTest::mouseClick(m_indicator->button(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(saves.count(), 1);
    }
};

QTEST_MAIN(TestSavingIndicator)
#include "tst_savingindicator.moc"
