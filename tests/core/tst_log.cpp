#include "core/env/FileSystem.h"
#include "core/env/Log.h"

#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/InstalledLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QRegularExpression kLine(QStringLiteral(
    R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} \[\d+\] velarion\.failures warning: (.*)$)"));

} // namespace

class TestLog : public QObject {
    Q_OBJECT
private slots:
    void lineNamesWhereAndWhat_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<bool>("caughtAsAnything");
        QTest::addColumn<QString>("logged");
        QTest::newRow("file error")
            << "file" << false << "frmProva: saving: cannot write /a/Clienti.dat";
        QTest::newRow("file error caught as anything")
            << "file" << true << "frmProva: saving: cannot write /a/Clienti.dat";
        QTest::newRow("a throw of no exception class")
            << "int" << true << "frmProva: saving: a failure that names no cause";
        // A detail with a line break is still one line of the log.
        QTest::newRow("detail across lines")
            << "lines" << false << "frmProva: saving: cannot write /a/x  second part";
    }
    void lineNamesWhereAndWhat()
    {
        QFETCH(QString, thrown);
        QFETCH(bool, caughtAsAnything);
        QFETCH(QString, logged);
        QTemporaryDir dir;
        const QString path = dir.filePath(logging::FileName());
        {
            InstalledLog log(path);
            const QString where = QStringLiteral("frmProva: saving");
            try {
                if (thrown == u"int")
                    throw 42;
                throw FileError(thrown == u"lines"
                                    ? QStringLiteral("cannot write /a/x\r\nsecond part")
                                    : QStringLiteral("cannot write /a/Clienti.dat"));
            } catch (const std::exception &e) {
                if (caughtAsAnything)
                    logging::logFailure(where);
                else
                    logging::logFailure(where, e);
            } catch (...) {
                logging::logFailure(where);
            }
            // Handed on as well, so stderr (and a test capturing messages) still gets it.
            QCOMPARE(InstalledLog::passedOn().size(), 1);
            QVERIFY(InstalledLog::passedOn()[0].startsWith(u"frmProva: saving: "));
        }
        const QStringList lines = InstalledLog::linesOf(path);
        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch m = kLine.match(lines[0]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[0]));
        QCOMPARE(m.captured(1), logged);
    }

    // Many failures in a row: the log and its one older copy each stay within the bound, no
    // other copy is made, every line is whole and none of the newest is lost at a turn.
    void rotatesWithinItsBound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(logging::FileName());
        constexpr qint64 kBound = 4096;
        constexpr int kFailures = 500; // about a dozen turns
        // What an earlier run left stays, and counts towards the bound.
        writeAll(path, QByteArray(kBound - 100, 'x') + '\n');
        {
            InstalledLog log(path, kBound);
            for (int i = 0; i < kFailures; ++i)
                logging::logFailure(QStringLiteral("frmProva: saving"),
                                    FileError(QStringLiteral("cannot write record %1").arg(i)));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{logging::FileName(), logging::FileName() + ".1"}));
        QVERIFY(QFileInfo(path).size() <= kBound);
        QVERIFY(QFileInfo(path + ".1").size() <= kBound);
        const QStringList lines = InstalledLog::linesOf(path + ".1") + InstalledLog::linesOf(path);
        QVERIFY(lines.size() > 2);
        int expected = -1;
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = kLine.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const QString tail = m.captured(1);
            QVERIFY2(tail.startsWith(u"frmProva: saving: cannot write record "), qPrintable(line));
            const int n = tail.section(u' ', -1).toInt();
            if (expected >= 0)
                QCOMPARE(n, expected);
            expected = n + 1;
        }
        QCOMPARE(expected, kFailures);
    }

    // A log that cannot take a line never throws into the operation it reports nor holds it
    // up, and the line still reaches the handler before it (stderr).
    void unwritableLogNeverStopsTheCaller_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder that does not exist") << "no folder";
        QTest::newRow("every write refused (full device)") << "full device";
        QTest::newRow("file-size limit reached") << "size limit";
        // A pipe in place of the file, whose reader never reads: a blocking write would wait
        // for it for ever once the pipe is full.
        QTest::newRow("pipe nobody reads") << "pipe";
    }
    void unwritableLogNeverStopsTheCaller()
    {
        QFETCH(QString, fault);
        QTemporaryDir dir;
        QString path = dir.filePath(logging::FileName());
        int reader = -1;
        if (fault == u"no folder")
            path = dir.filePath(QStringLiteral("gone/") + logging::FileName());
        else if (fault == u"full device")
            path = QStringLiteral("/dev/full");
        else if (fault == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
        // Far more than a pipe holds.
        constexpr int kFailures = 2000;
        const QString detail(200, u'd');
        {
            InstalledLog log(path);
            std::optional<FileSizeLimit> limit;
            if (fault == u"size limit") {
                limit.emplace(0);
                QVERIFY(limit->active());
            }
            for (int i = 0; i < kFailures; ++i)
                logging::logFailure(QStringLiteral("frmProva: saving"), FileError(detail));
            QCOMPARE(InstalledLog::passedOn().size(), kFailures);
        }
        if (reader >= 0)
            ::close(reader);
        if (fault == u"size limit")
            QCOMPARE(QFileInfo(path).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
