/*
 * Exercises the attachments module against real temporary folders. Each test builds a Folders
 * object, which points the environment's program folder at a fresh temporary directory and keeps a
 * second directory as the source of copies, so attachments::Folder() and PathOf() resolve inside
 * it. The tests cover which file names are refused and which names turn into a local URL under
 * Documenti_Allegati. They check that CopyIn replaces a document whole or, on failure, throws
 * FileError and leaves the old one with no leftover file. They also check that EnsureFolder
 * creates the folder once, and that SameFile compares file identity rather than contents.
 */
#include "core/attachments/Attachments.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "support/FileSizeLimit.h"
#include "support/Permissions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder of its own for each test, with a source folder elsewhere.
class Folders {
public:
    // Set in the constructor, so every attachments call made while the object lives resolves under
    // this test's own program folder; tests must create Folders before calling any attachments
    // function.
    Folders() { env::SetProgramFolder(m_program.path()); }
    ~Folders()
    {
        // Write permission is restored on both folders before the QTemporaryDir members are
        // destroyed, because tests that made them read-only would otherwise keep their contents
        // from being removed; the program folder setting is then cleared so later tests inherit
        // nothing.
        setReadOnly(attachments::Folder(), false);
        setReadOnly(m_program.path(), false);
        env::SetProgramFolder(QString());
    }
    // Paths under the second temporary directory, outside the program folder, so copies come from
    // elsewhere.
    QString source(const QString &name) const { return m_elsewhere.filePath(name); }
    QString program() const { return m_program.path(); }

private:
    QTemporaryDir m_program, m_elsewhere;
};

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT
private slots:
    void nameRefusal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // Accented Latin letters and the euro sign pass, while Cyrillic and characters outside the
        // basic plane are refused.
        QTest::newRow("plain") << "Patente 1.pdf" << false;
        QTest::newRow("accents and euro") << "Fattura €, città.pdf" << false;
        QTest::newRow("Cyrillic") << "Документ.pdf" << true;
        QTest::newRow("outside the basic plane") << "foto \U0001F600.jpg" << true;
        // The length limit: 246 letters plus the four characters of .pdf make 250, which is
        // accepted; one more letter gives 251, which is refused.
        QTest::newRow("250 characters") << QString(246, u'a') + ".pdf" << false;
        QTest::newRow("251 characters") << QString(247, u'a') + ".pdf" << true;
    }
    void nameRefusal()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString why = attachments::NameRefusal(name);
        // A refusal is signalled by a non-empty explanation, so an empty result means the name is
        // accepted.
        QCOMPARE(!why.isEmpty(), refused);
        if (refused)
            QVERIFY(why.startsWith(QStringLiteral("Attenzione: il nome del file scelto ")));
    }

    // Only a bare name opens, and the URL names exactly that file, whatever it holds.
    void urlOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("blank") << "Patente 1.pdf" << true;
        // Characters with a meaning in URLs must still reach the file path verbatim, which the
        // toLocalFile comparison below checks.
        QTest::newRow("hash and percent") << "conto #3 100%20.pdf" << true;
        QTest::newRow("question mark") << "chi?.txt" << true;
        // A name that merely begins with dots is still bare; only . and .. on their own are
        // refused.
        QTest::newRow("dots in a name") << "..patente" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent path") << "../Clienti.pro" << false;
        QTest::newRow("absolute path") << "/etc/passwd" << false;
        QTest::newRow("sub-folder") << "a/b.pdf" << false;
    }
    void urlOf()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        Folders folders;
        const QUrl url = attachments::UrlOf(name);
        // IsBareName and UrlOf must agree: a refused name yields an empty URL rather than one
        // pointing outside Documenti_Allegati.
        QCOMPARE(attachments::IsBareName(name), opens);
        QCOMPARE(url.isEmpty(), !opens);
        if (opens) {
            QVERIFY(url.isLocalFile());
            // The expected path is built by plain concatenation, so any escaping left in the URL
            // would make this comparison fail.
            QCOMPARE(url.toLocalFile(), folders.program() + "/Documenti_Allegati/" + name);
        }
    }

    // New documents, replaced documents and documents larger than one block arrive whole.
    void copyIn_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("new") << QByteArray() << QByteArray("%PDF-1.4 patente");
        QTest::newRow("replacing") << QByteArray("old document") << QByteArray("%PDF new");
        // Three full 65536-byte blocks plus 17 bytes, so the copy must handle a partial last
        // block; the varying byte pattern makes a misplaced or repeated block show up in the
        // comparison.
        QByteArray large(3 * 65536 + 17, '\0');
        for (int i = 0; i < large.size(); ++i)
            large[i] = char(i * 31 % 251);
        QTest::newRow("several blocks") << QByteArray("old") << large;
        // Copying an empty source over an existing document must leave an empty file, not the old
        // contents.
        QTest::newRow("empty document") << QByteArray("old") << QByteArray();
    }
    void copyIn()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, bytes);
        Folders folders;
        QVERIFY(testfiles::write(folders.source("Patente 1.pdf"), bytes));
        attachments::EnsureFolder();
        // Every row except the first puts an old document in place, so replacement is exercised.
        if (!old.isEmpty())
            QVERIFY(testfiles::write(attachments::PathOf("Patente 1.pdf"), old));
        attachments::CopyIn(folders.source("Patente 1.pdf"), "Patente 1.pdf");
        // The contents must match exactly, and the listing below includes hidden files so a
        // leftover temporary file would be caught.
        QCOMPARE(testfiles::read(attachments::PathOf("Patente 1.pdf")), bytes);
        // No temporary file is left beside it.
        QCOMPARE(QDir(attachments::Folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Patente 1.pdf"});
    }

    // A failed copy throws and leaves the folder's document as it was.
    void copyInFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("source missing") << "missing";
        QTest::newRow("source is a folder") << "folder";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("disk full halfway") << "full";
    }
    void copyInFailures()
    {
        QFETCH(QString, fault);
        Folders folders;
        attachments::EnsureFolder();
        QVERIFY(testfiles::write(attachments::PathOf("doc.pdf"), "old document"));
        QString source = folders.source("doc.pdf");
        // Each fault is set up after the old document is written, so the folder always starts with
        // doc.pdf holding known contents.
        if (fault == "folder")
            QVERIFY(QDir().mkpath(source));
        else if (fault != "missing")
            QVERIFY(testfiles::write(source, "new document"));
        // A read-only attachments folder blocks creating any file in it, including a temporary
        // one.
        if (fault == "read-only")
            setReadOnly(attachments::Folder(), true);
        if (fault == "full") {
            // A document of several blocks that the disk takes only part of.
            QVERIFY(testfiles::write(source, QByteArray(5 * 65536, 'x')));
            // A limit of 65536 + 100 bytes against a five-block source makes the copy fail
            // partway, after some bytes are already written. The limit object lives only inside
            // this branch, so the checks below run without it.
            FileSizeLimit limit(65536 + 100);
            QVERIFY(limit.active());
            QVERIFY_THROWS_EXCEPTION(FileError, attachments::CopyIn(source, "doc.pdf"));
        } else {
            QVERIFY_THROWS_EXCEPTION(FileError, attachments::CopyIn(source, "doc.pdf"));
        }
        // Whatever the fault, the old contents and a single entry must remain: doc.pdf untouched
        // and no partial temporary file.
        QCOMPARE(testfiles::read(attachments::PathOf("doc.pdf")), QByteArray("old document"));
        QCOMPARE(QDir(attachments::Folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"doc.pdf"});
    }

    void ensureFolder()
    {
        Folders folders;
        // A fresh Folders object has no attachments folder yet, so the first call must create it
        // and the second must succeed without error.
        QVERIFY(!QFileInfo::exists(attachments::Folder()));
        attachments::EnsureFolder();
        QVERIFY(QFileInfo(attachments::Folder()).isDir());
        attachments::EnsureFolder(); // already there: nothing to do
        QVERIFY(QFileInfo(attachments::Folder()).isDir());
    }

    void ensureFolderRefused()
    {
        Folders folders;
        // With the program folder read-only, the attachments folder cannot be created;
        // EnsureFolder must throw rather than return quietly, and nothing may be left behind.
        setReadOnly(folders.program(), true);
        QVERIFY_THROWS_EXCEPTION(FileError, attachments::EnsureFolder());
        QVERIFY(!QFileInfo::exists(attachments::Folder()));
    }

    void sameFile()
    {
        Folders folders;
        attachments::EnsureFolder();
        const QString inFolder = attachments::PathOf("doc.pdf");
        QVERIFY(testfiles::write(inFolder, "document"));
        QVERIFY(testfiles::write(folders.source("doc.pdf"), "document"));
        QVERIFY(attachments::SameFile(inFolder, inFolder));
        // A path with a ./ step names the same file, so SameFile must compare resolved files
        // rather than strings.
        QVERIFY(
            attachments::SameFile(folders.program() + "/./Documenti_Allegati/doc.pdf", inFolder));
        // A symbolic link elsewhere that points to the folder's document also counts as the same
        // file.
        QVERIFY(QFile::link(inFolder, folders.source("link.pdf")));
        QVERIFY(attachments::SameFile(folders.source("link.pdf"), inFolder));
        // Equal bytes are not the same file.
        QVERIFY(!attachments::SameFile(folders.source("doc.pdf"), inFolder));
        // A missing file is not reported as the same as another missing path.
        QVERIFY(
            !attachments::SameFile(folders.source("none.pdf"), attachments::PathOf("none.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestAttachments)
#include "tst_attachments.moc"
