#include "platform/richtext/FieldNotice.h"
#include "platform/richtext/LineField.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

class TestLineField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksAndLimits()
    {
        LineField f;
        QCOMPARE(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(f.maxLength(), 250);
        QVERIFY(!f.hasFrame());
        f.show();
        QTest::keyClicks(&f, QString(300, u'x'));
        QCOMPARE(f.text().size(), 250);
    }

    // Quotation mark, blank, less-than sign would end the stored value early.
    void refusesTheValueEnd_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed in order") << QString() << u"a\" <b"_s << u"a\" b"_s;
        QTest::newRow("harmless quotes") << QString() << u"say \"hi\" > <x>"_s << u"say \"hi\" > <x>"_s;
    }
    void refusesTheValueEnd()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        LineField f;
        f.setText(before);
        f.show();
        f.end(false);
        QTest::keyClicks(&f, typed);
        QCOMPARE(f.text(), after);
        QVERIFY(!f.text().contains(u"\" <"));
    }

    void blankBetweenRefusedInTheMiddle()
    {
        LineField f;
        f.setText(u"a\"<b"_s);
        f.show();
        f.setCursorPosition(2); // between the quotation mark and the less-than sign
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(f.text(), u"a\"<b"_s);
    }

    // A line break would split the stored tag line: pasted breaks become blanks.
    void pastedLineBreaksBecomeBlanks()
    {
        LineField f;
        f.show();
        QApplication::clipboard()->setText(u"one\r\ntwo\nthree\u2029four"_s);
        f.paste();
        QCOMPARE(f.text(), u"one  two three four"_s);
        f.clear();
        QApplication::clipboard()->setText(u"say \"\n<b>"_s); // becomes the refused sequence
        f.paste();
        QCOMPARE(f.text(), QString());
    }

    void pasteRefused()
    {
        LineField f;
        f.show();
        f.setText(u"keep"_s);
        f.end(false);
        QApplication::clipboard()->setText(u" x\" <y"_s);
        f.paste();
        QCOMPARE(f.text(), u"keep"_s);
        QCOMPARE(LineField::acceptable(u"x\" <y"_s), u"x\"<y"_s);
        QCOMPARE(LineField::acceptable(u"a\r\nb\"\n<"_s), u"a  b\"<"_s);
        QCOMPARE(LineField::acceptable(u"\u03c9\"\n<\U0001F600"_s), u"?\"<?"_s);
    }

    // The file is Windows-1252: what the field shows must be what it keeps.
    void typedCharactersTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("greek") << u"a\u03c9b"_s << u"ab"_s << true;
        QTest::newRow("check mark") << u"done \u2713"_s << u"done "_s << true;
        QTest::newRow("cjk") << u"\u6f22\u5b57x"_s << u"x"_s << true;
        QTest::newRow("outside the basic plane") << u"\U0001F600!"_s << u"!"_s << true;
        QTest::newRow("latin-1 letters")
            << u"caf\u00e9 \u00fc\u00df"_s << u"caf\u00e9 \u00fc\u00df"_s << false;
        QTest::newRow("windows-1252 extras")
            << u"\u20ac \u0152 \u2013 \u201e\u201c"_s << u"\u20ac \u0152 \u2013 \u201e\u201c"_s << false;
    }
    void typedCharactersTheFileCannotHold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        LineField f;
        f.show();
        QSignalSpy spy(&f, &LineField::charactersRefused);
        // Characters arrive one key event each, a pair of surrogates in one.
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const qsizetype n = typed.at(i).isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, n));
            QApplication::sendEvent(&f, &press);
            i += n - 1;
        }
        QCOMPARE(f.text(), shown);
        QCOMPARE(!spy.isEmpty(), refused);
        QVERIFY(LineField::fitsCodePage(f.text()));
    }

    void composedTextTheFileCannotHold()
    {
        LineField f;
        f.show();
        QInputMethodEvent compose(u"\u6f22"_s, {});
        QApplication::sendEvent(&f, &compose);
        QInputMethodEvent commit;
        commit.setCommitString(u"\u6f22\u5b57"_s);
        QApplication::sendEvent(&f, &commit);
        QCOMPARE(f.text(), QString());
        QInputMethodEvent accent;
        accent.setCommitString(u"\u00e9"_s);
        QApplication::sendEvent(&f, &accent);
        QCOMPARE(f.text(), u"\u00e9"_s);
    }

    // Pasted text shows at once what the file will hold.
    void pastedCharactersTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::newRow("greek and marks") << u"\u03a9mega \u2713 ok"_s << u"?mega ? ok"_s;
        QTest::newRow("one ? per character outside the plane") << u"a\U0001F600b"_s << u"a?b"_s;
        QTest::newRow("with a line break") << u"\u4e2d\r\nx"_s << u"?  x"_s;
        QTest::newRow("all held") << u"Stra\u00dfe \u20ac"_s << u"Stra\u00dfe \u20ac"_s;
    }
    void pastedCharactersTheFileCannotHold()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        LineField f;
        f.show();
        QApplication::clipboard()->setText(clipboard);
        f.paste();
        QCOMPARE(f.text(), shown);
        QCOMPARE(f.cursorPosition(), int(shown.size()));
        QVERIFY(LineField::fitsCodePage(f.text()));
    }

    // A short hint, once while the field has the focus, again after a new focus.
    void refusalHintOncePerFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *f = new LineField;
        auto *other = new LineField;
        layout->addWidget(f);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto typeGreek = [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"\u03b1"_s);
            QApplication::sendEvent(f, &press);
        };
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        typeGreek();
        QLabel *note = FieldNotice::shown(f);
        QVERIFY(note);
        QCOMPARE(note->text(), LineField::refusedHint(u"\u03b1"_s));
        // It stays while the user types on.
        QTest::keyClicks(f, u"ok"_s);
        QCOMPARE(FieldNotice::shown(f), note);
        note->hide();
        typeGreek();
        QVERIFY(!FieldNotice::shown(f));
        other->setFocus();
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        typeGreek();
        QVERIFY(FieldNotice::shown(f));
        QTRY_VERIFY_WITH_TIMEOUT(!FieldNotice::shown(f), 6000);
        QCOMPARE(f->text(), u"ok"_s);
    }

    // A field reused for another category must not undo into the text before.
    void clearForLoadForgetsTheHistory()
    {
        LineField f;
        f.show();
        QTest::keyClicks(&f, u"old category"_s);
        f.clear(); // as an undoable edit
        QVERIFY(f.isUndoAvailable());
        f.clearForLoad();
        QVERIFY(!f.isUndoAvailable());
        QVERIFY(!f.isRedoAvailable());
        f.undo();
        QCOMPARE(f.text(), QString());
        f.setText(u"kept"_s);
        f.clearForLoad();
        QCOMPARE(f.text(), QString());
    }
};

QTEST_MAIN(TestLineField)
#include "tst_linefield.moc"
