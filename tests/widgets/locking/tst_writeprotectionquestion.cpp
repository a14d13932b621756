// The write-protection question opens in the middle of typing: the keys typed
// on must never remove somebody else's marker. Only a deliberate choice of
// Ignore does; OK, Return and Escape keep the marker.
#include "organizer/locking/LockController.h"
#include "organizer/locking/WriteProtectionQuestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class TestWriteProtectionQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("ignore");
        // Typed on after the box opened: letters do nothing, the blank and
        // Return press the focused OK.
        QTest::newRow("typing on with an i, then a blank") << u"quit it "_s << false;
        QTest::newRow("Return") << u"\r"_s << false;
        QTest::newRow("Escape") << u"\x1b"_s << false;
        QTest::newRow("Tab to Ignore, blank") << u"\t "_s << true;
    }
    void answers()
    {
        QFETCH(QString, keys);
        QFETCH(bool, ignore);
        bool shown = false;
        QString text;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = true;
            text = box->text();
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            for (const QChar c : keys) {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
                if (c == u'\r')
                    QTest::keyClick(target, Qt::Key_Return);
                else if (c == u'\x1b')
                    QTest::keyClick(target, Qt::Key_Escape);
                else if (c == u'\t')
                    QTest::keyClick(target, Qt::Key_Tab);
                else
                    QTest::keyClick(target, c.toLatin1());
                // A button pressed by a key clicks a moment later.
                QTest::qWait(200);
                if (!box->isVisible())
                    return;
            }
            // Still open: the test would hang, so close it as OK would and fail.
            box->done(0);
            QFAIL("the keys left the question open");
        });
        QCOMPARE(askWriteProtectionIgnore(nullptr, LockController::categoryWriteProtectedText()), ignore);
        QVERIFY(shown);
        QVERIFY(text.startsWith(u"This Category is write protected."_s));
        QVERIFY(!text.contains(u'\r'));
    }
};

QTEST_MAIN(TestWriteProtectionQuestion)
#include "tst_writeprotectionquestion.moc"
