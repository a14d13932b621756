// Windows-1252 text and line splitting of the organizer's files.
#include "platform/files/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestAnsiText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("abc 123") << QByteArray("abc 123");
        QTest::newRow("latin letters") << QString::fromUtf8("äöüß é") << QByteArray("\xe4\xf6\xfc\xdf \xe9");
        QTest::newRow("euro and quotes") << QString::fromUtf8("€ „x“ –") << QByteArray("\x80 \x84x\x93 \x96");
        QTest::newRow("cjk becomes question mark") << QString::fromUtf8("a中b") << QByteArray("a?b");
        QTest::newRow("emoji is one question mark") << QString::fromUtf8("a😀b") << QByteArray("a?b");
        QTest::newRow("real control 0x1A stays") << QStringLiteral("a\x1a"
                                                                   "b")
                                                 << QByteArray("a\x1a"
                                                               "b");
        QTest::newRow("real 0x1A next to unencodable")
            << QString::fromUtf8("\x1a中\x1a") << QByteArray("\x1a?\x1a");
        QTest::newRow("undefined byte values survive") << QString(QChar(0x81)) << QByteArray("\x81");
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ansi::encode(text), bytes);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1252") << QByteArray("\xe4\x80\x9f") << QString::fromUtf8("ä€Ÿ");
        QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf\xc3\xa4\xe2\x82\xac")
                                   << QString::fromUtf8("ä€");
        QTest::newRow("utf-16 le bom")
            << QByteArray("\xff\xfe\xe4\x00\xac\x20", 6) << QString::fromUtf8("ä€");
        QTest::newRow("utf-16 be bom")
            << QByteArray("\xfe\xff\x00\xe4\x20\xac", 6) << QString::fromUtf8("ä€");
        QTest::newRow("utf-8 without bom is read as ansi")
            << QByteArray("\xc3\xa4") << QString::fromUtf8("Ã¤");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ansi::decode(bytes), text);
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("lone lf") << QStringLiteral("a\nb\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("lone cr") << QStringLiteral("a\rb\r") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("mixed") << QStringLiteral("a\r\nb\rc\nd")
                               << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("lf cr is two line ends")
            << QStringLiteral("a\n\rb") << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("empty lines kept")
            << QStringLiteral("\r\n\r\nx\r\n\r\n") << QStringList{u""_s, u""_s, u"x"_s, u""_s};
        QTest::newRow("no final line end") << QStringLiteral("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("blanks are kept") << QStringLiteral(" a \r\n") << QStringList{u" a "_s};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(ansi::splitLines(text), lines);
    }

    void joinLinesEndsEveryLineWithCrLf()
    {
        QCOMPARE(ansi::joinLines({u"a"_s, QString(), QString::fromUtf8("ä")}),
                 QByteArray("a\r\n\r\n\xe4\r\n"));
        QCOMPARE(ansi::joinLines({}), QByteArray());
    }

    // The built-in table agrees with the system codec on every byte, and on
    // every character of the basic plane except the invisible format
    // characters the system codec drops, which the table turns into '?'.
    void tableAgreesWithTheSystemCodec()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QStringDecoder decoder("windows-1252");
        QCOMPARE(ansi::table::decode(all), decoder.decode(all));
        QCOMPARE(ansi::decode(all), ansi::table::decode(all));
        int dropped = 0;
        for (int c = 1; c < 0x10000; ++c) {
            if (QChar::isSurrogate(char32_t(c)))
                continue;
            const QString text{QChar(char16_t(c))};
            QStringEncoder encoder("windows-1252");
            QByteArray system = encoder.encode(text);
            system.replace('\x1a', '?');
            if (c == 0x1a)
                system = "\x1a";
            const QByteArray ours = ansi::encode(text);
            if (system.isEmpty()) {
                QCOMPARE(ours, QByteArray("?"));
                ++dropped;
            } else if (ours != system) {
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0'))));
            }
        }
        QVERIFY(dropped < 100);
    }

    void roundTripOfEveryByte()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            if (i != '\r' && i != '\n')
                all.append(char(i));
        QCOMPARE(ansi::encode(ansi::decode(all)), all);
    }
};

QTEST_GUILESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"
