/*
 * Exercises the INI reader and writer, the reversible text cipher, and the password and contract
 * settings files built on them. Section and key lookup ignores case and surrounding blanks. A
 * write rewrites the whole file with CRLF line ends and single-byte text, keeps comments, blank
 * lines and other sections, and adds missing keys and sections. The failure tests point
 * env::SetProgramFolder at a fresh temporary folder and check that unreadable or unwritable files
 * raise FileError and stay untouched.
 */
#include "common/PasswordFile.h"
#include "core/contracts/Contratti.h"
#include "core/crypt/Crypt.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/ini/IniFile.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // Mixes CRLF and bare LF line ends, a comment, a section name padded with blanks and a
        // padded key. The raw byte 0xE8 must read back as è with the blank after it trimmed, and
        // Valore under [Altro] is not picked up.
        writeAll(path, "; note\r\n[Altro]\r\nValore=no\r\n[ accesso ]\r\n  VALORE  =  "
                       "abc \xE8 \r\nx=1\n");
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("valore")),
                 QStringLiteral("abc \u00E8"));
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("X")),
                 QStringLiteral("1"));
        QCOMPARE(ini::ReadString(path, QStringLiteral("Accesso"), QStringLiteral("manca"),
                                 QStringLiteral("def")),
                 QStringLiteral("def"));
        // A missing file is not an error: it reads as an empty string.
        QCOMPARE(ini::ReadString(dir.filePath(QStringLiteral("none.ini")),
                                 QStringLiteral("Accesso"), QStringLiteral("Valore")),
                 QString());
    }

    void writeKeepsEveryOtherLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        writeAll(path, "; commento\n[Accesso]\nvalore=OLD\n\n[Contratti DID]\nDitta=x\n");
        // Section and key are matched ignoring case. The rewritten line takes the key as passed,
        // Valore, while the section header keeps its stored spelling.
        ini::WriteString(path, QStringLiteral("ACCESSO"), QStringLiteral("Valore"),
                         QStringLiteral("NEW"));
        // LF line ends become CRLF on rewrite.
        QCOMPARE(readAll(path), QByteArray("; commento\r\n[Accesso]\r\nValore=NEW\r\n\r\n"
                                           "[Contratti DID]\r\nDitta=x\r\n"));
        // A new key in an existing section goes after that section's last key, before the blank
        // line that follows it.
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Altro"),
                         QStringLiteral("\u20AC"));
        // A section that does not exist yet is appended at the end of the file.
        ini::WriteString(path, QStringLiteral("Nuova"), QStringLiteral("K"), QStringLiteral("v"));
        // The euro sign is stored as the single byte 0x80, as in Windows-1252.
        QCOMPARE(readAll(path), QByteArray("; commento\r\n[Accesso]\r\nValore=NEW\r\nAltro=\x80\r\n"
                                           "\r\n[Contratti DID]\r\nDitta=x\r\n[Nuova]\r\nK=v\r\n"));
    }

    void writeCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("unins000.dll"));
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                         cipher::CryptEncode(QStringLiteral("ABC12345")));
        // A file created by a write holds only the section and key, with no leading lines.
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
        // The refused write must not have truncated or replaced the old content.
        QCOMPARE(readAll(path), QByteArray("[Accesso]\r\nValore=OLD\r\n"));

        QTemporaryDir locked;
        // Without write permission on the folder, the missing file cannot be created there.
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString missing = locked.filePath(QStringLiteral("b.ini"));
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 ini::WriteString(missing, QStringLiteral("S"), QStringLiteral("K"),
                                                  QStringLiteral("v")));
        QVERIFY(!QFile::exists(missing));
        // Write permission is restored so QTemporaryDir can remove the folder when it goes out of
        // scope.
        QFile::setPermissions(locked.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A password or settings file that is there but cannot be read, whoever runs the program
    // (root too): told as such, never taken for an empty file, and left as it was by a write
    // that would otherwise keep only its new keys. A missing one still reads as empty.
    void unreadableFilesAreToldNotTakenForEmpty_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("told");
        // The password file and the contract settings file each get six cases: four that must
        // raise an error and two that count as a missing file.
        for (const char *file : {"unins000.dll", "Velarion.ini"}) {
            for (const char *kind : {"folder", "link loop", "I/O error", "too large"})
                QTest::addRow("%s: %s", file, kind) << file << kind << true;
            for (const char *kind : {"missing", "link to nothing"})
                QTest::addRow("%s: %s", file, kind) << file << kind << false;
        }
    }
    void unreadableFilesAreToldNotTakenForEmpty()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(bool, told);
        QTemporaryDir dir;
        // ProgramFile now resolves inside the temporary folder, which is how ReadStored and Write,
        // which take no path, reach the test file.
        env::SetProgramFolder(dir.path());
        const QString path = env::ProgramFile(file);
        // 'missing' creates nothing. 'too large' puts a valid section before 5 << 20 = 5,242,880
        // blanks, so the file is refused for its size despite valid content. 'link to nothing' is
        // a dangling symlink.
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"link loop")
            QVERIFY(QFile::link(path, path));
        else if (kind == u"I/O error") // this process's memory read at address 0: EIO
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        else if (kind == u"too large")
            writeAll(path, "[Accesso]\r\nValore=41\r\n" + QByteArray(5 << 20, ' '));
        else if (kind == u"link to nothing")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        const bool password = file == u"unins000.dll";
        // Wraps both readers in a QStringList so one comparison serves both files.
        const auto read = [&] {
            return password ? QStringList{passwordfile::ReadStored()}
                            : contracts::ReadStandingData(path);
        };
        if (!told) {
            // An absent file reads as one empty string for the password, or eight empty strings
            // for the contract data.
            QCOMPARE(read(), QStringList(password ? 1 : 8, QString()));
            return;
        }
        // Takes a snapshot without following links or reading folders, so the check after the
        // failed write never reads through the link loop or /proc/self/mem.
        const auto state = [&] {
            const QFileInfo fi(path);
            return fi.isSymLink() ? QByteArray("link to ") + QFile::encodeName(fi.symLinkTarget())
                   : fi.isDir()   ? QByteArray("folder")
                                  : readAll(path);
        };
        const QByteArray before = state();
        try {
            read();
            QFAIL("taken for an empty file");
        } catch (const FileError &e) {
            // The message must start 'cannot read ', then the path, then ': ' before the reason.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("cannot read ") + path +
                                                            QStringLiteral(": ")),
                     e.what());
        }
        // The write must fail too, instead of replacing the unreadable file with one holding only
        // its new keys.
        QVERIFY_THROWS_EXCEPTION(
            FileError,
            password ? passwordfile::Write(QStringLiteral("NUOVA"))
                     : contracts::WriteStandingData(path, QStringList(8, QStringLiteral("Nuova"))));
        QCOMPARE(state(), before);
        // The folder must still hold only the one entry, hidden files included, so the failed
        // write leaves no temporary or partial file behind.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{file});
    }

    void cipher_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        // Empty text encodes to empty text and back.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("sample") << QStringLiteral("ABC12345") << QStringLiteral("537715B12C101442");
    }
    void cipher()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(cipher::CryptEncode(plain), encoded);
        QCOMPARE(cipher::CryptDecode(encoded), plain);
        // Decoding accepts lowercase hex digits as well as the uppercase ones that encoding
        // produces.
        QCOMPARE(cipher::CryptDecode(encoded.toLower()), plain);
    }

    void cipherRoundTripsLongTextsAndIgnoresAnOddDigit()
    {
        QString longText;
        // 600 characters cycling through code points 0 to 255, NUL included, so every byte value
        // appears more than twice.
        for (int i = 0; i < 600; ++i)
            longText += QChar(char16_t(i % 256));
        QCOMPARE(cipher::CryptDecode(cipher::CryptEncode(longText)), longText);
        const QString enc = cipher::CryptEncode(QStringLiteral("AB"));
        // A trailing odd digit is ignored instead of rejected.
        QCOMPARE(cipher::CryptDecode(enc + u'7'), QStringLiteral("AB"));
        // A character that is not a hex digit, a letter beyond F here and a blank below, raises
        // std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::CryptDecode(QStringLiteral("G1")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::CryptDecode(QStringLiteral("4 ")));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
