#include "core/crypt/Crypt.h"
#include "core/env/FileSystem.h"
#include "core/ini/IniFile.h"
#include "support/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class TestIni : public QObject {
    Q_OBJECT
private slots:
    void readFindsWithoutCaseAndTrims()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        writeAll(path, "; note\r\n[Altro]\r\nValore=no\r\n[ accesso ]\r\n  VALORE  =  "
                       "abc \xE8 \r\nx=1\n");
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("valore")),
                 QStringLiteral("abc \u00E8"));
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("X")),
                 QStringLiteral("1"));
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("manca"),
                                 QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(ini::ReadString(dir.filePath(QStringLiteral("none.ini")),
                                 QStringLiteral("Accesso"), QStringLiteral("Valore")),
                 QString());
    }

    void writeKeepsEveryOtherLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        writeAll(path, "; commento\n[Accesso]\nvalore=OLD\n\n[Contratti DID]\nDitta=x\n");
        ini::WriteString(path, QStringLiteral("ACCESSO"), QStringLiteral("Valore"),
                         QStringLiteral("NEW"));
        QCOMPARE(readAll(path), QByteArray("; commento\r\n[Accesso]\r\nValore=NEW\r\n\r\n"
                                           "[Contratti DID]\r\nDitta=x\r\n"));
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Altro"),
                         QStringLiteral("\u20AC"));
        ini::WriteString(path, QStringLiteral("Nuova"), QStringLiteral("K"), QStringLiteral("v"));
        QCOMPARE(readAll(path), QByteArray("; commento\r\n[Accesso]\r\nValore=NEW\r\nAltro=\x80\r\n"
                                           "\r\n[Contratti DID]\r\nDitta=x\r\n[Nuova]\r\nK=v\r\n"));
    }

    void writeCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("unins000.dll"));
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                         cipher::CryptEncode(QStringLiteral("ABC12345")));
        QCOMPARE(readAll(path), QByteArray("[Accesso]\r\nValore=537715B12C101442\r\n"));
    }

    // A file that cannot be written keeps its old content and the failure is reported.
    void readOnlyFileOrFolderIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        writeAll(path, "[Accesso]\r\nValore=OLD\r\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 ini::WriteString(path, QStringLiteral("Accesso"),
                                                  QStringLiteral("Valore"), QStringLiteral("NEW")));
        QCOMPARE(readAll(path), QByteArray("[Accesso]\r\nValore=OLD\r\n"));

        QTemporaryDir locked;
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString missing = locked.filePath(QStringLiteral("b.ini"));
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 ini::WriteString(missing, QStringLiteral("S"), QStringLiteral("K"),
                                                  QStringLiteral("v")));
        QVERIFY(!QFile::exists(missing));
        QFile::setPermissions(locked.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cipher_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("sample") << QStringLiteral("ABC12345") << QStringLiteral("537715B12C101442");
    }
    void cipher()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(cipher::CryptEncode(plain), encoded);
        QCOMPARE(cipher::CryptDecode(encoded), plain);
        QCOMPARE(cipher::CryptDecode(encoded.toLower()), plain);
    }

    void cipherRoundTripsLongTextsAndIgnoresAnOddDigit()
    {
        QString longText;
        for (int i = 0; i < 600; ++i)
            longText += QChar(char16_t(i % 256));
        QCOMPARE(cipher::CryptDecode(cipher::CryptEncode(longText)), longText);
        const QString enc = cipher::CryptEncode(QStringLiteral("AB"));
        QCOMPARE(cipher::CryptDecode(enc + u'7'), QStringLiteral("AB"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::CryptDecode(QStringLiteral("G1")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::CryptDecode(QStringLiteral("4 ")));
    }
};

QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
