// The diagnostic texts exactly as users see them, the language names and the
// one-time interface check.

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/InterfaceLanguage.h"
#include "organizer/diagnostics/Internationalization.h"
#include "support/ScriptedReporter.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace diagnostics;

class TestDiagnosticsTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void languageNames_data();
    void languageNames();
    void buildLanguageIsEnglish();

    void undiscoveredBug_data();
    void undiscoveredBug();
    void undiscoveredBugShownAsError();

    void loadSaveErrors_data();
    void loadSaveErrors();

    void unhandledError();

    void internationalization_data();
    void internationalization();
};

void TestDiagnosticsTexts::languageNames_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("0") << 0 << u"DEUTSCH"_s << u"DEUTSCH"_s;
    QTest::newRow("1") << 1 << u"ENGLISCH"_s << u"ENGLISH"_s;
    QTest::newRow("2") << 2 << u"HOLLAENDISCH"_s << u"DUTCH"_s;
    QTest::newRow("3") << 3 << u"FRANZOESISCH"_s << u"FRENCH"_s;
    QTest::newRow("4") << 4 << u"ITALIENISCH"_s << u"ITALIAN"_s;
    QTest::newRow("5") << 5 << u"PORTUGIESISCHSTANDARD"_s << u"PORTUGUESESTANDARD"_s;
    QTest::newRow("6") << 6 << u"RUSSISCH"_s << u"RUSSIAN"_s;
    QTest::newRow("7") << 7 << u"SLOWAKISCH"_s << u"SLOVAK"_s;
    QTest::newRow("8") << 8 << u"SPANISCH"_s << u"SPANISH"_s;
    QTest::newRow("9") << 9 << u"UKRAINISCH"_s << u"UKRAINIAN"_s;
    QTest::newRow("10 with umlaut") << 10 << u"T\u00DCRKISCH"_s << u"TURKISH"_s;
    QTest::newRow("11 with umlaut") << 11 << u"RUM\u00C4NISCH"_s << u"ROMANIAN"_s;
    QTest::newRow("below range") << -1 << QString() << QString();
    QTest::newRow("above range") << 12 << QString() << QString();
}

void TestDiagnosticsTexts::languageNames()
{
    QFETCH(int, language);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(languageNameGerman(language), german);
    QCOMPARE(languageNameEnglish(language), english);
}

void TestDiagnosticsTexts::buildLanguageIsEnglish()
{
    QCOMPARE(interfaceLanguage, 1);
    QCOMPARE(languageNameGerman(interfaceLanguage), u"ENGLISCH"_s);
    QCOMPARE(languageResourceText(), u"ENGLISH"_s);
}

void TestDiagnosticsTexts::undiscoveredBug_data()
{
    const QString tail =
        u"This is - likely - an undiscovered bug!\r\nPlease report the bug to the Quirewell team "
        u"at:\r\n"_s +
        contact::supportAddress() + u"    Thank you!"_s;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exception in") << exceptionInText(u"SaveCategory"_s)
                                  << u"Exception in SaveCategory: "_s + tail;
    QTest::newRow("name with blanks") << exceptionInText(u"ExitNoSaveClick-Delete Files"_s)
                                      << u"Exception in ExitNoSaveClick-Delete Files: "_s + tail;
    QTest::newRow("error in") << errorInText(u"lockColumn"_s) << u"Error in lockColumn: "_s + tail;
    QTest::newRow("free prefix") << undiscoveredBugText(u"Exception in add tabs"_s)
                                 << u"Exception in add tabs: "_s + tail;
    QTest::newRow("detail ends the prefix")
        << undiscoveredBugTextAfterDetail(u"Exception in SaveCategory: Already saving!"_s)
        << u"Exception in SaveCategory: Already saving! "_s + tail;
    QTest::newRow("detail with full stop")
        << undiscoveredBugTextAfterDetail(u"Error in PasteCategory: Cannot create new category file."_s)
        << u"Error in PasteCategory: Cannot create new category file. "_s + tail;
}

void TestDiagnosticsTexts::undiscoveredBug()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
    QVERIFY(!contact::supportAddress().isEmpty());
}

void TestDiagnosticsTexts::undiscoveredBugShownAsError()
{
    ScriptedReporter reporter;
    showExceptionIn(reporter, u"ScrollBarChange"_s);
    showErrorIn(reporter, u"PastePage"_s);
    QCOMPARE(reporter.messages.size(), 2);
    QCOMPARE(reporter.messages[0].kind, u"error"_s);
    QCOMPARE(reporter.messages[0].text, exceptionInText(u"ScrollBarChange"_s));
    QCOMPARE(reporter.messages[1].kind, u"error"_s);
    QCOMPARE(reporter.messages[1].text, errorInText(u"PastePage"_s));
}

void TestDiagnosticsTexts::loadSaveErrors_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    const QString file = u"/home/ann/Quirewell/Column1.xml"_s;
    QTest::newRow("not found")
        << 0
        << u"Load Error! File not found:\r\n/home/ann/Quirewell/Column1.xml\r\nYou can try to reload the "
           u"file or "
           u"get a backup. If you are working in a network or from an USB stick, check the connection."_s;
    QTest::newRow("damaged")
        << 1
        << u"Load Error! File damaged:\r\n/home/ann/Quirewell/Column1.xml\r\n\r\nMaybe there "
           u"is a file system problem. You can try to reload the file, get a backup or inspect "
           u"the file with a text editor to recover some of the data."_s;
    QTest::newRow("load locked") << 2
                                 << u"Load Error! File /home/ann/Quirewell/Column1.xml is locked and could "
                                    u"not be loaded!\r\nChanges to "
                                    u"this file are not possible. Quirewell never locks files, so "
                                    u"another\r\napplication does. Find out "
                                    u"which and turn it off."_s;
    QTest::newRow("save locked, blank before the line break")
        << 3
        << u"Save Error! File /home/ann/Quirewell/Column1.xml is locked and could not be saved! \r\nChanges "
           u"to "
           u"this file are not possible. Quirewell never locks files, so another\r\napplication does. Find "
           u"out "
           u"which and turn it off."_s;
}

void TestDiagnosticsTexts::loadSaveErrors()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    // A path with a percent sign must come through as it is.
    const QString file = u"/home/ann/Quirewell/Column1.xml"_s;
    const QString odd = u"/tmp/100%s %1 done/User.xml"_s;
    using Text = QString (*)(const QString &);
    using Show = void (*)(Reporter &, const QString &);
    const Text texts[] = {loadErrorNotFoundText, loadErrorDamagedText, loadErrorLockedText,
                          saveErrorLockedText};
    const Show shows[] = {showLoadErrorNotFound, showLoadErrorDamaged, showLoadErrorLocked,
                          showSaveErrorLocked};

    QCOMPARE(texts[which](file), expected);
    QString withOdd = expected;
    withOdd.replace(file, odd);
    QCOMPARE(texts[which](odd), withOdd);

    ScriptedReporter reporter;
    shows[which](reporter, file);
    QCOMPARE(reporter.messages.size(), 1);
    QCOMPARE(reporter.messages[0].kind, u"error"_s);
    QCOMPARE(reporter.messages[0].text, expected);
}

void TestDiagnosticsTexts::unhandledError()
{
    QCOMPARE(unhandledErrorText(u"Disk full"_s, u"std::runtime_error"_s),
             u"An unknown error occured:\r\nDisk full (std::runtime_error)"_s);
}

void TestDiagnosticsTexts::internationalization_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("English build, English resource: silent") << 1 << u"ENGLISH"_s << QStringList();
    QTest::newRow("resource of another language")
        << 1 << u"DEUTSCH"_s
        << QStringList{u"Wrong constants!\r\n\r\nExpected:  ENGLISH\r\nFound:  DEUTSCH"_s};
    QTest::newRow("German build") << 0 << u"ENGLISH"_s
                                  << QStringList{
                                         u"Wrong language! \r\n\r\nExpected:  DEUTSCH\r\nFound:  ENGLISH"_s,
                                         u"Wrong constants!\r\n\r\nExpected:  DEUTSCH\r\nFound:  ENGLISH"_s};
    QTest::newRow("unknown language value")
        << 12 << u"ENGLISH"_s
        << QStringList{u"Wrong language! \r\n\r\nExpected:  \r\nFound:  ENGLISH"_s,
                       u"Wrong constants!\r\n\r\nExpected:  \r\nFound:  ENGLISH"_s};
}

void TestDiagnosticsTexts::internationalization()
{
    QFETCH(int, language);
    QFETCH(QString, resource);
    QFETCH(QStringList, errors);
    ScriptedReporter reporter;
    bool textsApplied = false;
    const InterfaceTexts texts = Internationalization(reporter, textsApplied, language, resource);
    QVERIFY(textsApplied);
    QCOMPARE(reporter.texts(), errors);
    for (const ScriptedReporter::Message &m : std::as_const(reporter.messages))
        QCOMPARE(m.kind, u"error"_s);
    QCOMPARE(texts.newTabDeactivatedHint,
             u"It is not possible to insert a new Page\r\nThe maximum of 50 Pages has been reached."_s);
}

QTEST_GUILESS_MAIN(TestDiagnosticsTexts)
#include "tst_diagnosticstexts.moc"
