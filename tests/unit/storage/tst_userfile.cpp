// The user settings file format, case by case from tests/fixtures/user.
#include "organizer/storage/UserFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString programFolder = u"/opt/Quirewell/"_s;

QByteArray fixture(const QString &caseName, const QString &file)
{
    QFile in(QStringLiteral(QW_FIXTURES_DIR "/user/") + caseName + u'/' + file);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture file");
    return in.readAll();
}

TUser readCase(const QString &caseName)
{
    TUser user;
    setDefaultUserData(programFolder, user);
    userfile::read(fixture(caseName, u"User.xml"_s), user);
    return user;
}
} // namespace

class TestUserFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data()
    {
        QTest::addColumn<QString>("caseName");
        const QStringList cases =
            QDir(QStringLiteral(QW_FIXTURES_DIR "/user")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(cases.size() >= 10);
        for (const QString &name : cases)
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    // Reads User.xml into the defaults, checks the state, writes the record back byte for byte.
    void fixtures()
    {
        QFETCH(QString, caseName);
        const TUser user = readCase(caseName);
        QCOMPARE(int(user.userInternalLoadSaveState), fixture(caseName, u"state"_s).trimmed().toInt());
        QCOMPARE(userfile::write(user), fixture(caseName, u"expected.xml"_s));
    }

    void defaults()
    {
        TUser user;
        user.userHotkey = 3;
        setDefaultUserData(programFolder, user);
        QCOMPARE(user.userSkinFolder, u"/opt/Quirewell/Skins"_s);
        QCOMPARE(user.userHotkey, 12);
        QCOMPARE(user.userZoomWindowPercent, 90);
        QCOMPARE(user.userClickedOnSymbol, SYMBOLMENU);
        QCOMPARE(user.userFontMain, u"Times New Roman"_s);
        QCOMPARE(user.userColumn3, TColumnPosition());
        QCOMPARE(userfile::write(user), fixture(u"defaults"_s, u"expected.xml"_s));
    }

    void readValues()
    {
        const TUser every = readCase(u"every-setting-changed"_s);
        QCOMPARE(every.userZoomWindowPercent, 55);
        QCOMPARE(every.userFormPositionLeft, -1500);
        QCOMPARE(every.userSkinFolder, QString::fromUtf8("/home/ann/Skins/Grün"));
        QCOMPARE(every.userShowInstance, TRAYSYMBOL);
        QCOMPARE(every.userClickedOnSymbol, SYMBOLEXIT);
        QCOMPARE(every.userSearchWindowPosition, TOPLEFT);
        QCOMPARE(every.userFontMain, u"DejaVu Sans"_s);
        QCOMPARE(every.userSelectedColumn, 3);
        QCOMPARE(every.userColumn1.columnLastSelectedPage, 50);
        QCOMPARE(every.userColumn3.columnLastSelectedCategory, 11);

        const TUser bad = readCase(u"values-out-of-range-or-unreadable"_s);
        QCOMPARE(bad.userZoomWindowPercent, 100);
        QCOMPARE(bad.userHotkey, 12);
        QCOMPARE(bad.userClickedOnSymbol, SYMBOLMINIMIZE); // "menu" in lower case
        QCOMPARE(readCase(u"zoom-not-a-number"_s).userZoomWindowPercent, 90);
        QCOMPARE(readCase(u"minimize-symbol"_s).userClickedOnSymbol, SYMBOLMINIMIZE);

        // Damaged fonts group: reported, but the other groups are read.
        const TUser noFonts = readCase(u"fonts-group-missing"_s);
        QCOMPARE(noFonts.userInternalLoadSaveState, USER_ERRORINDEX);
        QCOMPARE(noFonts.userSelectedColumn, 3);
        QCOMPARE(noFonts.userFontMain, u"Times New Roman"_s);
    }

    // A group that cannot be read keeps the values the record had before.
    void damagedGroupKeepsPreviousValues()
    {
        TUser user;
        user.userFontMain = u"Previous"_s;
        user.userHotkey = 40;
        userfile::read(fixture(u"fonts-group-missing"_s, u"User.xml"_s), user);
        QCOMPARE(user.userFontMain, u"Previous"_s);
        QCOMPARE(user.userHotkey, 69);
    }
};

QTEST_GUILESS_MAIN(TestUserFile)
#include "tst_userfile.moc"
