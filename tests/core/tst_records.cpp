#include "core/env/Faults.h"
#include "core/env/FileSystem.h"
#include "core/records/ArchiveFile.h"
#include "core/records/FixedField.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/FaultTable.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace records;

namespace {

// A copy of this test started with these variables appends tagged cost records and exits
// instead of running the tests.
constexpr char kAppendFile[] = "TST_RECORDS_APPEND_FILE";
constexpr char kAppendTag[] = "TST_RECORDS_APPEND_TAG";
constexpr char kAppendCount[] = "TST_RECORDS_APPEND_COUNT";
constexpr char kAppendGo[] = "TST_RECORDS_APPEND_GO";

// Every archive test uses the cost record: small, and a real layout.
const int kS = TRecCosto().size();

Record taggedCost(const QString &tag, int sequence)
{
    Record r(TRecCosto());
    r.set(u"Pagatore", tag);
    r.set(u"Causale", QString::number(sequence));
    return r;
}

// Record k of a fixture file: every byte tells which record it belongs to.
QByteArray fixtureRecord(int k)
{
    return QByteArray(kS, char('a' + k % 26));
}

QByteArray fixtureFile(int records, int tailBytes)
{
    QByteArray bytes;
    for (int k = 1; k <= records; ++k)
        bytes += fixtureRecord(k);
    return bytes + QByteArray(tailBytes, 'T');
}

QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

const RecordLayout &layoutNamed(const QString &name)
{
    for (const RecordLayout *l : {&TRecCliente(), &TRecVeicolo(), &TRecCosto(), &TRecTariffa(),
                                  &TRecPrenotazione(), &TRecContratto(), &TRecPlanner()})
        if (l->typeName() == name)
            return *l;
    throw std::out_of_range("unknown layout");
}

// Puts a permission back when the test ends, so the temporary folder can be removed.
struct PermissionGuard {
    QString path;
    QFileDevice::Permissions saved;
    explicit PermissionGuard(const QString &p) : path(p), saved(QFile(p).permissions()) {}
    ~PermissionGuard() { QFile::setPermissions(path, saved); }
};

int runAppender()
{
    const QString path = qEnvironmentVariable(kAppendFile);
    const QString tag = qEnvironmentVariable(kAppendTag);
    const int count = qEnvironmentVariableIntValue(kAppendCount);
    const QString go = qEnvironmentVariable(kAppendGo);
    if (!go.isEmpty()) {
        QFile ready(go + QStringLiteral(".ready.") + tag);
        if (!ready.open(QIODevice::WriteOnly))
            return 2;
        ready.close();
        for (int waited = 0; !QFile::exists(go); ++waited) {
            if (waited > 60000)
                return 3;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    try {
        for (int i = 1; i <= count; ++i) {
            ArchiveFile file(path, TRecCosto());
            file.openOrCreate();
            file.append(taggedCost(tag, i));
            file.close();
        }
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

QProcess *startAppender(QObject *parent, const QString &path, const QString &tag, int count,
                        const QString &go)
{
    auto *p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kAppendFile, path);
    env.insert(kAppendTag, tag);
    env.insert(kAppendCount, QString::number(count));
    env.insert(kAppendGo, go);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

enum Refusal { ReadOnlyFile, ReadOnlyFolderMissingFile, MissingFolder, PathIsFolder };
enum Call { Read, Overwrite, Append };

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

public:
    static void initMain()
    {
        if (qEnvironmentVariableIsSet(kAppendFile))
            std::exit(runAppender());
    }

private slots:
    void fieldStore_data();
    void fieldStore();
    void fieldLoad_data();
    void fieldLoad();
    void yesNoStore();
    void yesNoLoad_data();
    void yesNoLoad();

    void layoutSizes_data();
    void layoutSizes();
    void layoutOffsets_data();
    void layoutOffsets();
    void layoutRejectsUnknownFields_data();
    void layoutRejectsUnknownFields();
    void recordWritesWhereTheFormatSays();

    void openCreatesOnlyMissingFiles();
    void openRefused_data();
    void openRefused();
    void refusedCalls_data();
    void refusedCalls();
    void overwriteInPlace();
    void passOverAFileCutShort_data();
    void passOverAFileCutShort();
    void readIfWholeStopsAtTheEnd_data();
    void readIfWholeStopsAtTheEnd();
    void appendAfterLastWholeRecord_data();
    void appendAfterLastWholeRecord();
    void failedOperationReleasesTheFile();
    void concurrentAppendsKeepEveryRecord();
    void overwriteStoppedByACrash_data();
    void overwriteStoppedByACrash();
    void failedOverwriteLeavesTheOldRecord_data();
    void failedOverwriteLeavesTheOldRecord();
    void sidecarPlaceHoldsOnlyOurSidecar_data();
    void sidecarPlaceHoldsOnlyOurSidecar();
    void unreadableSidecarKeepsTheArchiveClosed_data();
    void unreadableSidecarKeepsTheArchiveClosed();
    void sidecarTakesTheArchivePermissions();
    void sidecarServesEveryDeskOfTheArchive_data();
    void sidecarServesEveryDeskOfTheArchive();
    void noOverwriteWithoutCrashCover();
    void sidecarAppliedOnlyToItsRecord_data();
    void sidecarAppliedOnlyToItsRecord();
    void failedSaveUnderASizeLimitLeavesTheArchiveOpen();
    void failedAppendLeavesTheFileAsItWas_data();
    void failedAppendLeavesTheFileAsItWas();
    void lockWaitIsBounded_data();
    void lockWaitIsBounded();

private:
    QTemporaryDir m_dir;
};

void TestRecords::fieldStore_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");

    const QString sixty = QStringLiteral("0123456789").repeated(6);
    QTest::newRow("plain, rest zeroed") << "Rossi" << 8 << hex("05 526f737369 000000");
    QTest::newRow("codes 0 to 32 trimmed")
        << QStringLiteral("\x01 \tRossi\r\n\x1f ") << 8 << hex("05 526f737369 000000");
    QTest::newRow("exactly the width") << "Rossi" << 5 << hex("05 526f737369");
    QTest::newRow("60 chars in 50, after trimming")
        << "  " + sixty << 50 << char(50) + sixty.left(50).toLatin1();
    QTest::newRow("255 wide") << QString(300, u'x') << 255 << char(255) + QByteArray(255, 'x');
    QTest::newRow("blanks only") << "   " << 4 << hex("00 00000000");
    QTest::newRow("empty") << "" << 1 << hex("00 00");
    QTest::newRow("euro sign") << QStringLiteral("\u20ac 10") << 5 << hex("04 80203130 00");
    QTest::newRow("accented letter") << QStringLiteral("S\u00ec") << 2 << hex("02 53ec");
    QTest::newRow("no cp1252 equivalent") << QStringLiteral("\u03a9") << 3 << hex("01 3f 0000");
}

void TestRecords::fieldStore()
{
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);

    // The buffer holds an earlier record's bytes; the field sits between two guard bytes.
    QByteArray record(width + 3, '\xAA');
    FixedField{1, width}.store(record, value);
    QCOMPARE(record.mid(1, width + 1), expected);
    QCOMPARE(record.front(), '\xAA');
    QCOMPARE(record.back(), '\xAA');
}

void TestRecords::fieldLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bytes after the text ignored") << hex("03 616263 58595a") << "abc";
    QTest::newRow("length above the width reads the width") << hex("ff 616263 646566") << "abcdef";
    QTest::newRow("trimmed") << hex("05 2061620920 00") << "ab";
    QTest::newRow("empty") << hex("00 787878 787878") << "";
    QTest::newRow("euro sign") << hex("02 8031 000000") << QStringLiteral("\u20ac1");
    QTest::newRow("accented letters")
        << hex("03 e0e8ec 000000") << QStringLiteral("\u00e0\u00e8\u00ec");
}

void TestRecords::fieldLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    QCOMPARE(FixedField({0, int(bytes.size()) - 1}).load(bytes), expected);
}

void TestRecords::yesNoStore()
{
    QByteArray record(3, '\xAA');
    const FixedField field{0, 2};
    field.storeYesNo(record, true);
    QCOMPARE(record, hex("02 53ec"));
    field.storeYesNo(record, false);
    QCOMPARE(record, hex("02 4e6f"));
}

void TestRecords::yesNoLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected"); // 1 yes, 0 no, -1 neither

    QTest::newRow("Sì") << hex("02 53ec") << 1;
    QTest::newRow("No") << hex("02 4e6f") << 0;
    QTest::newRow("length above the width") << hex("09 4e6f") << 0;
    QTest::newRow("empty") << hex("00 0000") << -1;
    QTest::newRow("Si without accent") << hex("02 5369") << -1;
    QTest::newRow("lower case no") << hex("02 6e6f") << -1;
    QTest::newRow("one letter") << hex("01 4e00") << -1;
}

void TestRecords::yesNoLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    const std::optional<bool> value = FixedField{0, 2}.loadYesNo(bytes);
    QCOMPARE(value.has_value() ? int(*value) : -1, expected);
}

void TestRecords::layoutSizes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");

    QTest::newRow("customer") << "TRecCliente" << 3151;
    QTest::newRow("vehicle") << "TRecVeicolo" << 3370;
    QTest::newRow("cost") << "TRecCosto" << 122;
    QTest::newRow("tariff") << "TRecTariffa" << 4218;
    QTest::newRow("booking") << "TRecPrenotazione" << 704;
    QTest::newRow("contract") << "TRecContratto" << 5300;
    QTest::newRow("planner") << "TRecPlanner" << 18850;
}

void TestRecords::layoutSizes()
{
    QFETCH(QString, type);
    QFETCH(int, size);

    QCOMPARE(layoutNamed(type).size(), size);
}

void TestRecords::layoutOffsets_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");

    const auto row = [](const char *type, const char *field, int index, int offset, int width) {
        QTest::addRow("%s.%s[%d]", type, field, index) << type << field << index << offset << width;
    };
    row("TRecCliente", "Cognome", 0, 0, 50);
    row("TRecCliente", "Sesso", 0, 153, 1);
    row("TRecCliente", "Pec", 0, 495, 60);
    row("TRecCliente", "Ricontatta", 0, 1642, 2);
    row("TRecCliente", "Desc03", 0, 2900, 250);
    row("TRecVeicolo", "Targa", 0, 204, 12);
    row("TRecVeicolo", "Cilindrata", 0, 585, 50);
    row("TRecVeicolo", "Posti", 0, 738, 50);
    row("TRecVeicolo", "ScadBollo", 0, 1602, 10);
    row("TRecVeicolo", "Desc03", 0, 3119, 250);
    row("TRecCosto", "Causale", 0, 11, 40);
    row("TRecCosto", "Importo", 0, 106, 15);
    row("TRecTariffa", "Importo", 0, 128, 10);
    row("TRecTariffa", "Listino", 0, 1327, 50);
    row("TRecTariffa", "Iban", 0, 1598, 27);
    row("TRecTariffa", "Desc03", 0, 3967, 250);
    row("TRecPrenotazione", "MeseRit", 0, 3, 10);
    row("TRecPrenotazione", "DataRic", 0, 61, 10);
    row("TRecPrenotazione", "Targa", 0, 421, 30);
    row("TRecPrenotazione", "Email", 0, 653, 50);
    row("TRecContratto", "Data", 0, 502, 10);
    row("TRecContratto", "Targa", 0, 1511, 30);
    row("TRecContratto", "DaSaldare", 0, 3791, 2);
    row("TRecContratto", "Desc03", 0, 5049, 250);
    row("TRecPlanner", "Targa", 0, 153, 30);
    row("TRecPlanner", "Giorni", 0, 184, 50);
    row("TRecPlanner", "Giorni", 31, 1765, 50);   // 1 February
    row("TRecPlanner", "Giorni", 59, 3193, 50);   // 29 February, in every year
    row("TRecPlanner", "Giorni", 365, 18799, 50); // 31 December
}

void TestRecords::layoutOffsets()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, width);

    const FixedField f = layoutNamed(type).field(field, index);
    QCOMPARE(f.offset, offset);
    QCOMPARE(f.width, width);
}

void TestRecords::layoutRejectsUnknownFields_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");

    QTest::newRow("unknown name") << "TRecCliente"
                                  << "Targa" << 0;
    QTest::newRow("name with another case") << "TRecCliente"
                                            << "cognome" << 0;
    QTest::newRow("index of a single field") << "TRecCliente"
                                             << "Cognome" << 1;
    QTest::newRow("day after 31 December") << "TRecPlanner"
                                           << "Giorni" << 366;
    QTest::newRow("negative day") << "TRecPlanner"
                                  << "Giorni" << -1;
}

void TestRecords::layoutRejectsUnknownFields()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(int, index);

    QVERIFY_THROWS_EXCEPTION(std::out_of_range, layoutNamed(type).field(field, index));
}

void TestRecords::recordWritesWhereTheFormatSays()
{
    Record customer(TRecCliente());
    // A fresh buffer holds neither answer: the card then unticks its box.
    QCOMPARE(customer.getYesNo(u"Ricontatta"), std::nullopt);
    customer.set(u"Cognome", QStringLiteral("Rossi"));
    customer.setYesNo(u"Ricontatta", true);
    QCOMPARE(customer.bytes().mid(0, 6), hex("05 526f737369"));
    QCOMPARE(customer.bytes().mid(1642, 3), hex("02 53ec"));
    QCOMPARE(customer.get(u"Nome"), QString());
    QCOMPARE(customer.getYesNo(u"Ricontatta"), std::optional<bool>(true));

    Record year(TRecPlanner());
    year.set(u"Giorni", 59, QStringLiteral("Bianchi"));
    QCOMPARE(year.bytes().mid(3193, 8), hex("07 4269616e636869"));
    QCOMPARE(year.get(u"Giorni", 59), QStringLiteral("Bianchi"));
    QCOMPARE(year.get(u"Giorni", 58), QString());
}

void TestRecords::openCreatesOnlyMissingFiles()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.pro"));
    ArchiveFile created(missing, kS);
    created.openOrCreate();
    QCOMPARE(created.recordCount(), 0);
    created.close();
    QVERIFY(QFile::exists(missing));
    QCOMPARE(QFileInfo(missing).size(), 0);

    const QString existing = m_dir.filePath(QStringLiteral("existing.pro"));
    const QByteArray content = fixtureFile(3, 5);
    writeAll(existing, content);
    ArchiveFile opened(existing, kS);
    opened.openOrCreate();
    QCOMPARE(opened.recordCount(), 3);
    opened.close();
    QCOMPARE(readAll(existing), content);
}

void TestRecords::openRefused_data()
{
    QTest::addColumn<int>("refusal");

    QTest::newRow("read-only file") << int(ReadOnlyFile);
    QTest::newRow("read-only folder, missing file") << int(ReadOnlyFolderMissingFile);
    QTest::newRow("missing folder") << int(MissingFolder);
    QTest::newRow("path names a folder") << int(PathIsFolder);
}

void TestRecords::openRefused()
{
    QFETCH(int, refusal);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    const QByteArray content = fixtureFile(2, 3);
    std::optional<PermissionGuard> guard;
    switch (refusal) {
    case ReadOnlyFile:
        writeAll(path, content);
        guard.emplace(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
        break;
    case ReadOnlyFolderMissingFile:
        guard.emplace(dir.path());
        QVERIFY(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
        break;
    case MissingFolder:
        path = dir.filePath(QStringLiteral("nowhere/Clienti.pro"));
        break;
    case PathIsFolder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Clienti.pro")));
        break;
    }
    const bool existed = QFileInfo(path).isFile();

    ArchiveFile file(path, kS);
    QVERIFY_THROWS_EXCEPTION(FileError, file.openOrCreate());
    QVERIFY(!file.isOpen());
    QCOMPARE(QFileInfo(path).isFile(), existed);
    if (existed)
        QCOMPARE(readAll(path), content);
}

void TestRecords::refusedCalls_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("closedFirst");

    // The fixture holds 3 records and a partial fourth.
    QTest::newRow("read 0") << int(Read) << qint64(0) << kS << false;
    QTest::newRow("read -1") << int(Read) << qint64(-1) << kS << false;
    QTest::newRow("read the partial tail") << int(Read) << qint64(4) << kS << false;
    QTest::newRow("overwrite 0") << int(Overwrite) << qint64(0) << kS << false;
    QTest::newRow("overwrite count + 1") << int(Overwrite) << qint64(4) << kS << false;
    QTest::newRow("overwrite with a short buffer")
        << int(Overwrite) << qint64(2) << kS - 1 << false;
    QTest::newRow("overwrite with a long buffer") << int(Overwrite) << qint64(2) << kS + 1 << false;
    QTest::newRow("append a short buffer") << int(Append) << qint64(0) << kS - 1 << false;
    QTest::newRow("read after close") << int(Read) << qint64(1) << kS << true;
    QTest::newRow("overwrite after close") << int(Overwrite) << qint64(1) << kS << true;
    QTest::newRow("append after close") << int(Append) << qint64(0) << kS << true;
}

void TestRecords::refusedCalls()
{
    QFETCH(int, call);
    QFETCH(qint64, n);
    QFETCH(int, size);
    QFETCH(bool, closedFirst);

    const QString path = m_dir.filePath(QStringLiteral("refused.pro"));
    const QByteArray content = fixtureFile(3, kS / 2);
    writeAll(path, content);

    ArchiveFile file(path, kS);
    file.openOrCreate();
    if (closedFirst)
        file.close();
    const QByteArray bytes(size, 'N');
    switch (call) {
    case Read:
        QVERIFY_THROWS_EXCEPTION(FileError, file.read(n));
        break;
    case Overwrite:
        QVERIFY_THROWS_EXCEPTION(FileError, file.overwrite(n, bytes));
        break;
    case Append:
        QVERIFY_THROWS_EXCEPTION(FileError, file.append(bytes));
        break;
    }
    file.close();
    QCOMPARE(readAll(path), content);
}

void TestRecords::overwriteInPlace()
{
    const QString path = m_dir.filePath(QStringLiteral("overwrite.pro"));
    const QByteArray content = fixtureFile(10, 0);
    writeAll(path, content);
    const QByteArray replacement(kS, 'N');

    ArchiveFile file(path, kS);
    file.openOrCreate();
    file.overwrite(3, replacement);
    QCOMPARE(file.read(3), replacement);
    QCOMPARE(file.recordCount(), 10);
    file.close();

    QByteArray expected = content;
    expected.replace(2 * kS, kS, replacement);
    QCOMPARE(readAll(path), expected);
    // The journal exists only between the two writes of an overwrite, and once removed it is
    // let go too: saves by the thousand must not pile up descriptors of removed sidecars.
    QVERIFY(!QFile::exists(ArchiveFile::journalPath(path)));
    for (int save = 0; save < 50; ++save) {
        file.openOrCreate();
        file.overwrite(1 + save % 10, replacement);
        file.close();
    }
    QTRY_COMPARE(testfiles::openDescriptorsOn(ArchiveFile::journalPath(path)), 0);
}

void TestRecords::passOverAFileCutShort_data()
{
    QTest::addColumn<bool>("cutBeforeThePass");

    QTest::newRow("cut before the pass") << true;
    QTest::newRow("cut by another desk during the pass") << false;
}

// A pass over records the file no longer holds fails, and never hands a record it did not read
// whole from the file.
void TestRecords::passOverAFileCutShort()
{
    QFETCH(bool, cutBeforeThePass);

    const QString path = m_dir.filePath(QStringLiteral("cut.pro"));
    ArchiveFile file(path, kS);
    const int records = 3 * int(file.blockBytes(1 << 30) / kS); // three blocks
    writeAll(path, fixtureFile(records, 0));
    file.openOrCreate();
    const qint64 kept = records / 2; // within the second block
    if (cutBeforeThePass)
        QVERIFY(::truncate(QFile::encodeName(path).constData(), off_t(kept) * kS) == 0);
    qint64 visited = 0;
    bool wrong = false;
    QVERIFY_THROWS_EXCEPTION(
        FileError, file.forEachRecord(1, records, [&](qint64 n, QByteArrayView bytes) {
            if (n == 1)
                QVERIFY(::truncate(QFile::encodeName(path).constData(), off_t(kept) * kS) == 0);
            wrong = wrong || n != visited + 1 || bytes != fixtureRecord(int(n));
            visited = n;
        }));
    QVERIFY(!wrong);
    QVERIFY(visited <= kept);
    if (cutBeforeThePass)
        QCOMPARE(visited, 0);
    file.close();
}

void TestRecords::readIfWholeStopsAtTheEnd_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("whole");

    // The fixture holds 3 records and a partial fourth.
    QTest::newRow("first") << qint64(1) << true;
    QTest::newRow("last whole") << qint64(3) << true;
    QTest::newRow("the partial tail") << qint64(4) << false;
    QTest::newRow("beyond the end") << qint64(9) << false;
}

void TestRecords::readIfWholeStopsAtTheEnd()
{
    QFETCH(qint64, n);
    QFETCH(bool, whole);

    const QString path = m_dir.filePath(QStringLiteral("whole.pro"));
    writeAll(path, fixtureFile(3, kS / 2));
    ArchiveFile file(path, TRecCosto());
    file.openOrCreate();
    Record into(TRecCosto());
    const QByteArray before = QByteArray(kS, 'x');
    into.setBytes(before);
    QCOMPARE(file.readIfWhole(n, into), whole);
    // Nothing of a record the file does not hold whole reaches the buffer.
    QCOMPARE(into.bytes(), whole ? fixtureRecord(int(n)) : before);
    QVERIFY_THROWS_EXCEPTION(FileError, file.readIfWhole(0, into));
    file.close();
}

void TestRecords::appendAfterLastWholeRecord_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tailBytes");

    QTest::newRow("empty file") << 0 << 0;
    QTest::newRow("whole records") << 3 << 0;
    QTest::newRow("partial tail") << 3 << 7;
    QTest::newRow("partial tail only") << 0 << kS - 1;
}

void TestRecords::appendAfterLastWholeRecord()
{
    QFETCH(int, records);
    QFETCH(int, tailBytes);

    const QString path = m_dir.filePath(QStringLiteral("append.pro"));
    const QByteArray content = fixtureFile(records, tailBytes);
    writeAll(path, content);
    const Record added = taggedCost(QStringLiteral("new"), 1);

    ArchiveFile file(path, TRecCosto());
    file.openOrCreate();
    QCOMPARE(file.recordCount(), records);
    QCOMPARE(file.append(added), records + 1);
    Record back(TRecCosto());
    file.read(records + 1, back);
    file.close();

    QCOMPARE(back.get(u"Pagatore"), QStringLiteral("new"));
    QCOMPARE(readAll(path), content.left(records * kS) + added.bytes());
}

void TestRecords::failedOperationReleasesTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("released.pro"));
    writeAll(path, fixtureFile(2, 0));
    {
        ArchiveFile file(path, kS);
        file.openOrCreate();
        QVERIFY_THROWS_EXCEPTION(FileError, file.read(3));
        // Left without close(), as a handler leaves it when the failure unwinds.
    }

    // Another copy of the program must get the file: if the lock had stayed, it would wait.
    std::unique_ptr<QProcess> other(startAppender(nullptr, path, QStringLiteral("other"), 1, {}));
    const bool finished = other->waitForFinished(60000);
    if (!finished)
        other->kill();
    QVERIFY2(finished, "the file stayed locked after the failed operation");
    QCOMPARE(other->exitCode(), 0);

    ArchiveFile file(path, kS);
    file.openOrCreate();
    QCOMPARE(file.recordCount(), 3);
    file.close();
}

void TestRecords::concurrentAppendsKeepEveryRecord()
{
    constexpr int kEach = 300;
    const QString path = m_dir.filePath(QStringLiteral("shared.pro"));
    const QString go = m_dir.filePath(QStringLiteral("go"));
    const QStringList tags = {QStringLiteral("A"), QStringLiteral("B")};

    // Both copies wait at a starting line, so that their appends really run side by side.
    QList<QProcess *> copies;
    for (const QString &tag : tags)
        copies.append(startAppender(this, path, tag, kEach, go));
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const QString &tag : tags)
                if (!QFile::exists(go + QStringLiteral(".ready.") + tag))
                    return false;
            return true;
        },
        60000));
    writeAll(go, {});
    for (QProcess *p : copies) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    ArchiveFile file(path, TRecCosto());
    file.openOrCreate();
    QCOMPARE(file.recordCount(), 2 * kEach);
    QSet<QString> seen;
    Record r(TRecCosto());
    for (qint64 n = 1; n <= file.recordCount(); ++n) {
        file.read(n, r);
        const QString key = r.get(u"Pagatore") + u':' + r.get(u"Causale");
        QVERIFY2(!seen.contains(key), qPrintable(key + QStringLiteral(" twice")));
        seen.insert(key);
    }
    file.close();
    for (const QString &tag : tags)
        for (int i = 1; i <= kEach; ++i)
            QVERIFY2(seen.contains(tag + u':' + QString::number(i)),
                     qPrintable(tag + u':' + QString::number(i) + QStringLiteral(" lost")));
}

namespace {
enum class Damage { None, FlippedSidecarByte };

QByteArray patterned(int size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i % 29);
    return b;
}

// A system error and the name a test row gives it.
struct NamedError {
    const char *name;
    int error;
};

// Five records of the named layout, each byte telling which record it is.
QByteArray fiveRecords(int size)
{
    QByteArray content;
    for (int k = 1; k <= 5; ++k)
        content += patterned(size, char('a' + k));
    return content;
}
} // namespace

void TestRecords::overwriteStoppedByACrash_data()
{
    using S = faults::Step;
    using M = faults::Moment;
    QTest::addColumn<QString>("layout");
    QTest::addColumn<faults::Step>("step");
    QTest::addColumn<faults::Moment>("moment");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("newRecord");
    QTest::newRow("sidecar synced, cost")
        << "TRecCosto" << S::RecordWrite << M::Before << Damage::None << true;
    QTest::newRow("sidecar synced, contract")
        << "TRecContratto" << S::RecordWrite << M::Before << Damage::None << true;
    // The crash came inside the record's write: its first page is new, the rest old.
    QTest::newRow("record cut at a page, contract")
        << "TRecContratto" << S::RecordWrite << M::Inside << Damage::None << true;
    QTest::newRow("record cut at a page, planner")
        << "TRecPlanner" << S::RecordWrite << M::Inside << Damage::None << true;
    QTest::newRow("record synced, sidecar not yet removed, customer")
        << "TRecCliente" << S::SidecarRemoval << M::Before << Damage::None << true;
    QTest::newRow("sidecar torn, cost")
        << "TRecCosto" << S::SidecarWrite << M::Inside << Damage::None << false;
    QTest::newRow("sidecar torn, customer")
        << "TRecCliente" << S::SidecarWrite << M::Inside << Damage::None << false;
    // The program died, not the machine: the sidecar is whole in the system's cache.
    QTest::newRow("sidecar not synced, booking")
        << "TRecPrenotazione" << S::SidecarSync << M::Before << Damage::None << true;
    QTest::newRow("sidecar damaged")
        << "TRecTariffa" << S::RecordWrite << M::Before << Damage::FlippedSidecarByte << false;
}

// An overwrite stopped as a crash would stop it: the next open gives the new record whole, or
// the old one whole, and nothing else of the file changes.
void TestRecords::overwriteStoppedByACrash()
{
    QFETCH(QString, layout);
    QFETCH(faults::Step, step);
    QFETCH(faults::Moment, moment);
    QFETCH(Damage, damage);
    QFETCH(bool, newRecord);
    const int size = layoutNamed(layout).size();
    const QString path = m_dir.filePath(QStringLiteral("crash.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fiveRecords(size);
    writeAll(path, content);
    const QByteArray replacement = patterned(size, 'Z');
    {
        Faults crash({crashAt(step, moment)});
        ArchiveFile file(path, size);
        file.openOrCreate();
        QVERIFY_THROWS_EXCEPTION(faults::SimulatedCrash, file.overwrite(3, replacement));
        // Left without close(), as a killed program leaves it.
    }
    QVERIFY(QFile::exists(journal));
    if (damage == Damage::FlippedSidecarByte) {
        QByteArray bytes = readAll(journal);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
        writeAll(journal, bytes);
    }

    QByteArray expected = content;
    if (newRecord)
        expected.replace(2 * size, size, replacement);
    ArchiveFile file(path, size);
    file.openOrCreate();
    QCOMPARE(file.recordCount(), 5);
    QCOMPARE(file.read(3), newRecord ? replacement : content.mid(2 * size, size));
    file.close();
    QCOMPARE(readAll(path), expected);
    QVERIFY(!QFile::exists(journal));

    // The next overwrite goes through as usual.
    ArchiveFile again(path, size);
    again.openOrCreate();
    again.overwrite(2, replacement);
    again.close();
    expected.replace(size, size, replacement);
    QCOMPARE(readAll(path), expected);
}

void TestRecords::failedOverwriteLeavesTheOldRecord_data()
{
    using S = faults::Step;
    using M = faults::Moment;
    QTest::addColumn<QString>("layout");
    QTest::addColumn<faults::Step>("step");
    QTest::addColumn<faults::Moment>("moment");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("restoreFails");
    const struct {
        const char *name;
        S step;
        M moment;
    } steps[] = {
        {"record write refused", S::RecordWrite, M::Before},
        {"record write cut", S::RecordWrite, M::Inside},
        {"record sync", S::RecordSync, M::Before},
        {"sidecar removal", S::SidecarRemoval, M::Before},
    };
    const NamedError errors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EFBIG", EFBIG}};
    for (const auto &s : steps)
        for (const auto &e : errors)
            QTest::addRow("%s, %s", s.name, e.name)
                << "TRecCliente" << s.step << s.moment << e.error << false;
    // The old bytes cannot be put back at once either: the next open does it.
    QTest::newRow("record write cut, restore refused, contract")
        << "TRecContratto" << S::RecordWrite << M::Inside << EIO << true;
    QTest::newRow("record sync, restore refused, cost")
        << "TRecCosto" << S::RecordSync << M::Before << EIO << true;
    QTest::newRow("sidecar removal, restore refused, planner")
        << "TRecPlanner" << S::SidecarRemoval << M::Before << ENOSPC << true;
}

// A save the desk is told failed never lands: the record keeps its old bytes now, or at the
// latest after the next open, and no sidecar is left.
void TestRecords::failedOverwriteLeavesTheOldRecord()
{
    QFETCH(QString, layout);
    QFETCH(faults::Step, step);
    QFETCH(faults::Moment, moment);
    QFETCH(int, error);
    QFETCH(bool, restoreFails);
    const int size = layoutNamed(layout).size();
    const QString path = m_dir.filePath(QStringLiteral("failed.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fiveRecords(size);
    writeAll(path, content);
    {
        QList<Faults::Fault> table{failAt(step, moment, error)};
        if (restoreFails)
            table << failAt(faults::Step::RestoreWrite, faults::Moment::Before, EIO);
        Faults failing(table);
        ArchiveFile file(path, size);
        file.openOrCreate();
        try {
            file.overwrite(3, patterned(size, 'Z'));
            QFAIL("the overwrite was reported as done");
        } catch (const FileError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(qt_error_string(error)), e.what());
        }
        file.close();
    }
    QCOMPARE(QFile::exists(journal), restoreFails);
    if (!restoreFails)
        QCOMPARE(readAll(path), content);

    ArchiveFile file(path, size);
    file.openOrCreate();
    QCOMPARE(file.read(3), content.mid(2 * size, size));
    file.close();
    QCOMPARE(readAll(path), content);
    QVERIFY(!QFile::exists(journal));
}

void TestRecords::sidecarPlaceHoldsOnlyOurSidecar_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("link to another file") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("file nobody may read") << "unreadable";
}

// Something under the sidecar's name that is not a sidecar of ours (made by hand, by another
// program, or left by a desk whose files others cannot read) neither stops nor stalls the
// desk: the archive opens, reads and saves, and nothing outside the archive is written.
void TestRecords::sidecarPlaceHoldsOnlyOurSidecar()
{
    QFETCH(QString, what);
    const QString path = m_dir.filePath(QStringLiteral("odd-%1.pro").arg(what));
    const QString journal = ArchiveFile::journalPath(path);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere-%1").arg(what));
    const QByteArray content = fixtureFile(4, 0);
    writeAll(path, content);
    if (what == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0666), 0);
    } else if (what == "link" || what == "dangling") {
        if (what == "link")
            writeAll(elsewhere, "someone else's");
        QVERIFY(QFile::link(elsewhere, journal));
    } else {
        // Only a desk running as root reads it and finds it no sidecar of ours; any other desk
        // is refused the archive (unreadableSidecarKeepsTheArchiveClosed).
        if (::geteuid() != 0)
            QSKIP("only root may read a file nobody may read");
        writeAll(journal, QByteArray(kS, 'x'));
        QVERIFY(QFile::setPermissions(journal, {}));
    }

    const QByteArray replacement(kS, 'N');
    ArchiveFile file(path, kS);
    file.openOrCreate();
    QCOMPARE(file.read(2), fixtureRecord(2));
    file.overwrite(2, replacement);
    file.close();
    QByteArray expected = content;
    expected.replace(kS, kS, replacement);
    QCOMPARE(readAll(path), expected);

    if (what == "link")
        QCOMPARE(readAll(elsewhere), QByteArray("someone else's"));
    if (what == "dangling")
        QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(!QFileInfo(journal).exists() && !QFileInfo(journal).isSymLink());
    ArchiveFile again(path, kS);
    again.openOrCreate();
    QCOMPARE(again.read(2), replacement);
    again.close();
}

void TestRecords::unreadableSidecarKeepsTheArchiveClosed_data()
{
    using S = faults::Step;
    QTest::addColumn<faults::Step>("step");
    QTest::addColumn<int>("error");
    const struct {
        const char *name;
        S step;
    } steps[] = {{"open", S::SidecarOpen}, {"stat", S::SidecarStatus}, {"read", S::SidecarRead}};
    // A bad sector, no descriptor left, a share reconnected under the desk.
    const NamedError errors[] = {{"EIO", EIO}, {"EMFILE", EMFILE}, {"ESTALE", ESTALE}};
    for (const auto &s : steps)
        for (const auto &e : errors)
            QTest::addRow("%s, %s", s.name, e.name) << s.step << e.error;
    // The crash of a desk outside the archive's group, whose sidecar this desk may not read.
    QTest::newRow("open, EACCES") << S::SidecarOpen << EACCES;
    QTest::newRow("open, EPERM") << S::SidecarOpen << EPERM;
}

// A desk died half-way through writing a record, and the next open cannot read its sidecar:
// the open fails, saying why and that a record may be half-saved, rather than show the torn
// record as good; the sidecar stays, and the first open that can read it mends the record.
void TestRecords::unreadableSidecarKeepsTheArchiveClosed()
{
    QFETCH(faults::Step, step);
    QFETCH(int, error);
    const int size = TRecCliente().size();
    const QString path = m_dir.filePath(QStringLiteral("unreadable-sidecar.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fiveRecords(size);
    writeAll(path, content);
    const QByteArray replacement = patterned(size, 'Z');
    crashHalfWayThrough(path, size, 3, replacement);
    const QByteArray torn = readAll(path);
    const QByteArray sidecar = readAll(journal);
    QVERIFY(!sidecar.isEmpty());

    {
        const Faults failing({failAt(step, faults::Moment::Before, error)});
        ArchiveFile file(path, size);
        try {
            file.openOrCreate();
            QFAIL("the archive opened over a sidecar it could not read");
        } catch (const FileError &e) {
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.contains(journal) && what.contains(qt_error_string(error)) &&
                         what.contains(QStringLiteral("a record may be half-saved")),
                     e.what());
            QCOMPARE(what.contains(QStringLiteral("by another desk")),
                     error == EACCES || error == EPERM);
        }
        QVERIFY(!file.isOpen());
    }
    QCOMPARE(readAll(journal), sidecar);
    QCOMPARE(readAll(path), torn);
    QCOMPARE(testfiles::openDescriptorsOn(journal), 0);

    ArchiveFile file(path, size);
    file.openOrCreate();
    QCOMPARE(file.read(3), replacement);
    file.close();
    QByteArray expected = content;
    expected.replace(2 * size, size, replacement);
    QCOMPARE(readAll(path), expected);
    QVERIFY(!QFileInfo::exists(journal));
}

// A sidecar left by a crash can be finished by whoever opens the archive next, a desk running
// as another user too: it is as readable as the archive, whatever this desk's own mask says.
void TestRecords::sidecarTakesTheArchivePermissions()
{
    const QString path = m_dir.filePath(QStringLiteral("shared-rights.pro"));
    writeAll(path, fixtureFile(2, 0));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther));
    const mode_t mask = ::umask(077);
    {
        Faults crash({crashAt(faults::Step::RecordWrite, faults::Moment::Before)});
        ArchiveFile file(path, kS);
        file.openOrCreate();
        QVERIFY_THROWS_EXCEPTION(faults::SimulatedCrash, file.overwrite(1, QByteArray(kS, 'N')));
    }
    ::umask(mask);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(ArchiveFile::journalPath(path)).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0664));
}

namespace {

// A second desk on the same folder, logged in as another user: a child process that takes the
// user and groups given, runs `desk` and exits with its answer (0 when all went as expected).
// Root only, since only root can become another user.
int asAnotherDesk(uid_t uid, gid_t gid, const std::vector<gid_t> &groups,
                  const std::function<int()> &desk)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int answer = 90;
        if (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
            ::setuid(uid) == 0) {
            try {
                answer = desk();
            } catch (...) {
                answer = 91;
            }
        }
        ::_exit(answer);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 92;
    return WEXITSTATUS(status);
}

} // namespace

void TestRecords::sidecarServesEveryDeskOfTheArchive_data()
{
    QTest::addColumn<bool>("sidecarOfAnotherGroup");
    // The crash of a desk running as root, on an archive its group shares: the other desk
    // finishes the save at its next open.
    QTest::newRow("left by a crash") << false;
    // A sidecar the other desk cannot read (made by hand, or by a desk outside the group): its
    // open says that a record may be half-saved by another desk, and it neither shows the torn
    // record nor writes anything until a desk that can read the sidecar has settled it.
    QTest::newRow("of a group the desk is not in") << true;
}

// Two desks as two users of one group, in a folder without the set-group bit: whatever one
// leaves behind, the other never shows a torn record as settled, and never throws away the
// crash cover of a save it cannot finish.
void TestRecords::sidecarServesEveryDeskOfTheArchive()
{
    QFETCH(bool, sidecarOfAnotherGroup);
    if (::geteuid() != 0)
        QSKIP("a second desk user needs root to set up");
    constexpr gid_t kShared = 4242, kOther = 4244;
    constexpr uid_t kDeskB = 4243;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray folderName = QFile::encodeName(folder.path());
    QCOMPARE(::chown(folderName.constData(), 0, kShared), 0);
    QCOMPARE(::chmod(folderName.constData(), 0770), 0);
    const QString path = folder.filePath(QStringLiteral("shared.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fiveRecords(kS);
    writeAll(path, content);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, kShared), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);
    const mode_t mask = ::umask(027);
    const QByteArray replacement = patterned(kS, 'Z');
    {
        // Desk A dies half-way through writing record 3.
        Faults crash({crashAt(faults::Step::RecordWrite, faults::Moment::Inside)});
        ArchiveFile file(path, kS);
        file.openOrCreate();
        QVERIFY_THROWS_EXCEPTION(faults::SimulatedCrash, file.overwrite(3, replacement));
    }
    ::umask(mask);
    if (sidecarOfAnotherGroup)
        QCOMPARE(::chown(QFile::encodeName(journal).constData(), 0, kOther), 0);
    const QByteArray torn = readAll(path).mid(2 * kS, kS);
    QVERIFY(torn != replacement && torn != content.mid(2 * kS, kS));
    const QByteArray sidecar = readAll(journal);

    const QByteArray five = patterned(kS, 'F');
    const int answer = asAnotherDesk(kDeskB, kDeskB, {kShared}, [&]() -> int {
        ArchiveFile file(path, kS);
        if (sidecarOfAnotherGroup) {
            try {
                file.openOrCreate();
                return 2;
            } catch (const FileError &e) {
                return QString::fromUtf8(e.what()).contains(
                           QStringLiteral("a record may be half-saved by another desk"))
                           ? 0
                           : 3;
            }
        }
        file.openOrCreate();
        if (file.read(3) != replacement)
            return 1;
        file.overwrite(5, five);
        return 0;
    });
    QCOMPARE(answer, 0);

    QByteArray expected = content;
    expected.replace(2 * kS, kS, replacement);
    if (sidecarOfAnotherGroup) {
        // Nothing written, and the crash cover is still there for a desk that can read it.
        QCOMPARE(readAll(journal), sidecar);
        QCOMPARE(readAll(path).mid(2 * kS, kS), torn);
        ArchiveFile file(path, kS);
        file.openOrCreate();
        file.close();
    } else {
        expected.replace(4 * kS, kS, five);
    }
    QCOMPARE(readAll(path), expected);
    QVERIFY(!QFileInfo::exists(journal));
}

// A folder under the sidecar's name (or anything else the desk may not take away) leaves no
// room for the crash cover: the overwrite is refused and nothing is written, where going on
// without it would let a crash tear the record for good.
void TestRecords::noOverwriteWithoutCrashCover()
{
    const QString path = m_dir.filePath(QStringLiteral("uncovered.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fixtureFile(4, 0);
    writeAll(path, content);
    QVERIFY(QDir().mkpath(journal + QStringLiteral("/inside")));
    ArchiveFile file(path, kS);
    file.openOrCreate();
    QCOMPARE(file.read(2), fixtureRecord(2));
    QVERIFY_THROWS_EXCEPTION(FileError, file.overwrite(2, QByteArray(kS, 'N')));
    file.close();
    QCOMPARE(readAll(path), content);
    QVERIFY(QFileInfo(journal + QStringLiteral("/inside")).isDir());
}

void TestRecords::sidecarAppliedOnlyToItsRecord_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QString>("layout");
    // Left by a crash during the save: it would write the new bytes.
    QTest::newRow("redo, customer") << false << "TRecCliente";
    QTest::newRow("redo, contract") << false << "TRecContratto";
    // Left by a failed save that could not put the old bytes back: it would write them.
    QTest::newRow("undo, booking") << true << "TRecPrenotazione";
    QTest::newRow("undo, cost") << true << "TRecCosto";
}

// The archive copied back from a backup after a crash, with the stale sidecar beside it: the
// restored record holds neither the sidecar's old nor its new bytes, so the sidecar belongs to
// another history and is dropped; the restored copy stays as it was restored.
void TestRecords::sidecarAppliedOnlyToItsRecord()
{
    QFETCH(bool, undo);
    QFETCH(QString, layout);
    const int size = layoutNamed(layout).size();
    const QString path = m_dir.filePath(QStringLiteral("restored.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    writeAll(path, fiveRecords(size));
    {
        QList<Faults::Fault> table;
        if (undo)
            table << failAt(faults::Step::RecordWrite, faults::Moment::Inside, EIO)
                  << failAt(faults::Step::RestoreWrite, faults::Moment::Before, EIO);
        else
            table << crashAt(faults::Step::RecordWrite, faults::Moment::Inside);
        Faults failing(table);
        ArchiveFile file(path, size);
        file.openOrCreate();
        if (undo)
            QVERIFY_THROWS_EXCEPTION(FileError, file.overwrite(3, patterned(size, 'Z')));
        else
            QVERIFY_THROWS_EXCEPTION(faults::SimulatedCrash,
                                     file.overwrite(3, patterned(size, 'Z')));
    }
    QVERIFY(QFileInfo::exists(journal));

    QByteArray backup = fiveRecords(size);
    backup.replace(2 * size, size, QByteArray(size, 'R'));
    writeAll(path, backup);
    ArchiveFile file(path, size);
    file.openOrCreate();
    QCOMPARE(file.read(3), QByteArray(size, 'R'));
    file.close();
    QCOMPARE(readAll(path), backup);
    QVERIFY(!QFileInfo::exists(journal));
}

// A save refused by a file-size limit never touched the record: the desk is told, and the
// archive opens and reads as before for every desk under the same limit, instead of being
// refused whole for an old record that needs no mending.
void TestRecords::failedSaveUnderASizeLimitLeavesTheArchiveOpen()
{
    const QString path = m_dir.filePath(QStringLiteral("limited.pro"));
    const QString journal = ArchiveFile::journalPath(path);
    const QByteArray content = fixtureFile(5, 0);
    writeAll(path, content);
    // Room for the sidecar, but not up to the last record.
    const FileSizeLimit limit(rlim_t(3 * kS));
    QVERIFY(limit.active());
    QVERIFY(3 * kS >= 28 + 2 * kS);
    {
        ArchiveFile file(path, kS);
        file.openOrCreate();
        try {
            file.overwrite(5, QByteArray(kS, 'N'));
            QFAIL("the save was reported as done");
        } catch (const FileError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(qt_error_string(EFBIG)), e.what());
        }
    }
    QVERIFY(!QFileInfo::exists(journal));
    for (int k = 1; k <= 5; k += 4) {
        ArchiveFile file(path, kS);
        file.openOrCreate();
        QCOMPARE(file.read(k), fixtureRecord(k));
    }
    QCOMPARE(readAll(path), content);
}

void TestRecords::failedAppendLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tailBytes");
    QTest::newRow("whole records") << 3 << 0;
    QTest::newRow("partial tail") << 3 << 7;
    QTest::newRow("empty file") << 0 << 0;
}

// A disk that fills up in the middle of an append: the record is refused and the file keeps
// its former length, so no half record is ever counted.
void TestRecords::failedAppendLeavesTheFileAsItWas()
{
    QFETCH(int, records);
    QFETCH(int, tailBytes);
    const QString path = m_dir.filePath(QStringLiteral("full.pro"));
    const QByteArray content = fixtureFile(records, tailBytes);
    writeAll(path, content);
    ArchiveFile file(path, kS);
    file.openOrCreate();
    {
        FileSizeLimit full(rlim_t(records * kS + kS / 2));
        QVERIFY(full.active());
        QVERIFY_THROWS_EXCEPTION(FileError, file.append(QByteArray(kS, 'N')));
    }
    QCOMPARE(file.recordCount(), records);
    file.close();
    QCOMPARE(readAll(path), content);
}

void TestRecords::lockWaitIsBounded_data()
{
    // Released as soon as the open starts waiting, or only once the open has given up.
    QTest::addColumn<bool>("releasedWhileWaiting");
    QTest::addColumn<int>("limitMs");
    QTest::newRow("released within the wait") << true << 20000;
    QTest::newRow("held past the wait") << false << 300;
}

// Another copy of the program (a second process) holds the file's lock: the open waits, tells
// the windows it is waiting, and gives up at the limit, leaving the file as it was.
void TestRecords::lockWaitIsBounded()
{
    QFETCH(bool, releasedWhileWaiting);
    QFETCH(int, limitMs);
    const QString path = m_dir.filePath(QStringLiteral("locked.pro"));
    const QByteArray content = fixtureFile(2, 0);
    writeAll(path, content);

    int locked[2], release[2];
    QCOMPARE(::pipe(locked), 0);
    QCOMPARE(::pipe(release), 0);
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        ::close(locked[0]);
        ::close(release[1]);
        int rc = 0;
        try {
            ArchiveFile file(path, kS);
            file.openOrCreate();
            (void)!::write(locked[1], "L", 1);
            char c;
            (void)!::read(release[0], &c, 1);
            file.close();
        } catch (...) {
            rc = 1;
        }
        ::_exit(rc);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char c = 0;
    QCOMPARE(::read(locked[0], &c, 1), ssize_t(1));
    ::close(locked[0]);

    const auto savedLimit = lockWaitLimit();
    setLockWaitLimit(std::chrono::milliseconds(limitMs));
    QList<bool> notices;
    // The holder lets go only once the open is really waiting, however slow the machine.
    setLockWaitNotice([&](bool waiting) {
        notices << waiting;
        if (waiting && releasedWhileWaiting)
            (void)!::write(release[1], "R", 1);
    });
    bool opened = false;
    try {
        ArchiveFile file(path, kS);
        file.openOrCreate();
        opened = true;
        file.append(QByteArray(kS, 'N'));
        file.close();
    } catch (const FileError &) {
    }
    setLockWaitNotice({});
    setLockWaitLimit(savedLimit);
    ::close(release[1]);
    int status = 0;
    QCOMPARE(::waitpid(holder, &status, 0), holder);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QCOMPARE(notices, (QList<bool>{true, false}));
    QCOMPARE(opened, releasedWhileWaiting);
    QCOMPARE(readAll(path), opened ? content + QByteArray(kS, 'N') : content);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
