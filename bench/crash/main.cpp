// Saves stopped as a crash stops them: is every record whole, is every save the desk was told
// about still there, and is nothing left behind?
//
// 1. Crash points. For each record kind a writer process saves one record (an overwrite or an
//    append) and is killed (SIGKILL) at one chosen point of the save: before and after each
//    write, sync and removal of the archive save, and inside each write, cut at a page
//    boundary. The real planner year save is stopped the same way before and after its
//    temporary file's write and sync, the rename and the folder sync. The archive is then
//    opened (the year loaded, the next save made) as the program would, and checked:
//    - torn: a record that is neither one whole save nor another (part new, part old);
//    - lost: a record older than the last save reported done, or a reported append missing;
//    - left over: a sidecar or a temporary file still in the folder after that;
//    - missed: a writer that was never stopped (its point was not reached): the bench's fault.
// 2. Random kills: writers that save without pause, killed after a random delay.
// 3. Busy folder: four writers saving without pause on one archive, each its own records:
//    refused saves (a lock wait given up), torn and lost records at the end.
// 4. Two desks as two users: a desk running as root is killed at each point of an overwrite
//    while a desk of another user, sharing the archive through its group (in a folder without
//    the set-group bit), reads every record and saves records of its own. When both are done,
//    every record must be whole, and none of the second desk's saves refused or lost. Needs
//    root to become the second user; skipped otherwise.
//
// Usage: bench_crash [trials per point, default 3] [saves per busy writer, default 10000]
//                    [folder for the scratch files]
// Output: one line per kind and section, "<kind>: trials <n>, torn <n>, lost <n>, left over
// <n>", and totals. Goal: 0, 0, 0 everywhere.

#include "core/env/Faults.h"
#include "core/env/FileSystem.h"
#include "core/planner/PlannerYear.h"
#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr quint32 kMagic = 0x5645'4C52;
constexpr int kSeedRecords = 8;
constexpr int kMaxRecords = 48;

using faults::Moment;
using faults::Step;

// The writer's note after a save that returned: record number and generation.
struct Note {
    quint64 record;
    quint64 generation;
};

// A record that says which record and which save it is, and whose every byte follows from
// those two: any mix of two saves shows.
QByteArray recordBytes(int size, quint64 record, quint64 generation)
{
    QByteArray b(size, Qt::Uninitialized);
    quint64 x = (record * 0x9E37'79B9'7F4A'7C15ULL) ^ (generation + 0x2545'F491'4F6C'DD1DULL);
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b[i] = char(x & 0xFF);
    }
    std::memcpy(b.data(), &kMagic, 4);
    const quint32 r = quint32(record);
    std::memcpy(b.data() + 4, &r, 4);
    std::memcpy(b.data() + 8, &generation, 8);
    return b;
}

// The generation of a whole record, or -1 for a torn one.
qint64 generationOf(const QByteArray &bytes, quint64 record)
{
    quint64 generation;
    std::memcpy(&generation, bytes.constData() + 8, 8);
    if (bytes != recordBytes(int(bytes.size()), record, generation))
        return -1;
    return qint64(generation);
}

struct Tally {
    int trials = 0;
    int torn = 0;
    int lost = 0;
    int leftOver = 0;
    int missed = 0;
    int refused = 0;
    void add(const Tally &t)
    {
        trials += t.trials;
        torn += t.torn;
        lost += t.lost;
        leftOver += t.leftOver;
        missed += t.missed;
        refused += t.refused;
    }
    bool clean() const { return torn == 0 && lost == 0 && leftOver == 0 && missed == 0; }
};

void print(const char *name, const Tally &t)
{
    std::printf("%s: trials %d, torn %d, lost %d, left over %d", name, t.trials, t.torn, t.lost,
                t.leftOver);
    if (t.missed)
        std::printf(", missed %d", t.missed);
    std::printf("\n");
    std::fflush(stdout);
}

// Files in the folder beyond the ones named: sidecars and temporary files left behind.
int strayFiles(const QString &folder, const QStringList &expected)
{
    int n = 0;
    for (const QString &name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!expected.contains(name))
            ++n;
    return n;
}

// A probe that ends this process the moment the chosen point is reached, as a crash would.
void dieAt(Step step, Moment moment)
{
    faults::setProbe([step, moment](Step s, Moment m) {
        if (s == step && m == moment)
            ::kill(::getpid(), SIGKILL);
        return faults::Answer{};
    });
}

// Runs `save` in a writer process stopped at the point. True when the save returned (the
// writer was never stopped).
template <typename Save>
bool savedInWriter(Step step, Moment moment, Save save)
{
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    if (writer < 0)
        std::exit(1);
    if (writer == 0) {
        dieAt(step, moment);
        try {
            save();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        std::fprintf(stderr, "the writer's save failed\n");
        std::exit(1);
    }
    return WIFEXITED(status);
}

struct Point {
    Step step;
    Moment moment;
};

const Point kOverwritePoints[] = {
    {Step::SidecarWrite, Moment::Before},     {Step::SidecarWrite, Moment::Inside},
    {Step::SidecarWrite, Moment::After},      {Step::SidecarSync, Moment::Before},
    {Step::SidecarSync, Moment::After},       {Step::SidecarFolderSync, Moment::Before},
    {Step::SidecarFolderSync, Moment::After}, {Step::RecordWrite, Moment::Before},
    {Step::RecordWrite, Moment::Inside},      {Step::RecordWrite, Moment::After},
    {Step::RecordSync, Moment::Before},       {Step::RecordSync, Moment::After},
    {Step::SidecarRemoval, Moment::Before},   {Step::SidecarRemoval, Moment::After},
};
const Point kAppendPoints[] = {
    {Step::AppendWrite, Moment::Before}, {Step::AppendWrite, Moment::Inside},
    {Step::AppendWrite, Moment::After},  {Step::AppendSync, Moment::Before},
    {Step::AppendSync, Moment::After},
};
const Point kWholeFilePoints[] = {
    {Step::TemporaryWrite, Moment::Before}, {Step::TemporaryWrite, Moment::After},
    {Step::TemporarySync, Moment::Before},  {Step::TemporarySync, Moment::After},
    {Step::Rename, Moment::Before},         {Step::Rename, Moment::After},
    {Step::FolderSync, Moment::Before},     {Step::FolderSync, Moment::After},
};

// Checks every record of the archive against what the desk was told, after opening it as the
// program would (which finishes or drops a save cut short). Torn records are made whole again,
// so that later trials count their own damage only.
void checkArchive(const QString &path, int size, QMap<quint64, quint64> &told, Tally &tally)
{
    records::ArchiveFile file(path, size);
    file.openOrCreate();
    const qint64 count = file.recordCount();
    for (qint64 n = 1; n <= count; ++n) {
        const qint64 generation = generationOf(file.read(n), quint64(n));
        if (generation < 0) {
            ++tally.torn;
            file.overwrite(n, recordBytes(size, quint64(n), told.value(quint64(n))));
            continue;
        }
        if (quint64(generation) < told.value(quint64(n)))
            ++tally.lost;
        told[quint64(n)] = quint64(generation);
    }
    for (auto it = told.begin(); it != told.end(); ++it)
        if (qint64(it.key()) > count)
            ++tally.lost;
    // Only what is in the file now counts as told from here on.
    for (auto it = told.begin(); it != told.end();)
        it = qint64(it.key()) > count ? told.erase(it) : std::next(it);
    file.close();
}

void seedArchive(const QString &path, int size, QMap<quint64, quint64> &told)
{
    records::ArchiveFile file(path, size);
    file.openOrCreate();
    for (int n = 1; n <= kSeedRecords; ++n) {
        file.append(recordBytes(size, quint64(n), 0));
        told[quint64(n)] = 0;
    }
    file.close();
}

Tally crashPointsOfKind(const QString &folder, int size, int trials, std::mt19937 &random)
{
    const QString name = QStringLiteral("archive.pro");
    const QString path = folder + u'/' + name;
    QMap<quint64, quint64> told;
    seedArchive(path, size, told);
    quint64 generation = 0;
    Tally tally;
    const auto trial = [&](const Point &point, bool append) {
        const quint64 g = ++generation;
        records::ArchiveFile probe(path, size);
        probe.openOrCreate();
        const qint64 count = probe.recordCount();
        probe.close();
        const quint64 record = append ? quint64(count + 1) : quint64(1 + random() % count);
        const bool returned = savedInWriter(point.step, point.moment, [&] {
            records::ArchiveFile file(path, size);
            file.openOrCreate();
            if (append)
                file.append(recordBytes(size, record, g));
            else
                file.overwrite(qint64(record), recordBytes(size, record, g));
            file.close();
        });
        if (returned) {
            ++tally.missed;
            told[record] = g;
        }
        checkArchive(path, size, told, tally);
        tally.leftOver += strayFiles(folder, {name});
        ++tally.trials;
    };
    for (int t = 0; t < trials; ++t) {
        for (const Point &p : kOverwritePoints)
            trial(p, false);
        // Appends stop before the archive reaches its largest size, then overwrites again.
        for (const Point &p : kAppendPoints)
            if (told.size() < kMaxRecords)
                trial(p, true);
    }
    return tally;
}

QStringList yearDays(quint64 generation)
{
    QStringList days;
    for (int i = 0; i < planner::kDays; ++i)
        days << (i % 3 == 0 ? QString() : QStringLiteral("G%1 %2").arg(generation).arg(i));
    return days;
}

// The generation a loaded year holds whole, or -1 for a mix.
qint64 yearGeneration(const planner::YearDays &days)
{
    const QString first = days.at(1);
    bool ok = false;
    const qint64 generation = first.mid(1, first.indexOf(u' ') - 1).toLongLong(&ok);
    if (!ok || days.toList() != yearDays(quint64(generation)))
        return -1;
    return generation;
}

Tally crashPointsOfPlanner(const QString &folder, int trials)
{
    const QString name = QStringLiteral("Prenotazioni veicolo targa AB123CD anno 2026.pln");
    const QString path = folder + u'/' + name;
    const planner::Vehicle vehicle{QStringLiteral("Moto"), QStringLiteral("Honda"),
                                   QStringLiteral("CB500"), QStringLiteral("AB123CD")};
    planner::SaveYear(path, vehicle, yearDays(0));
    quint64 told = 0, generation = 0;
    Tally tally;
    for (int t = 0; t < trials; ++t) {
        for (const Point &p : kWholeFilePoints) {
            const quint64 g = ++generation;
            if (savedInWriter(p.step, p.moment,
                              [&] { planner::SaveYear(path, vehicle, yearDays(g)); })) {
                ++tally.missed;
                told = g;
            }
            // What the desk's next run does: the year is loaded, the next close saves it.
            const planner::LoadResult year = planner::LoadYear(path);
            const qint64 found =
                year.outcome == planner::LoadOutcome::Read ? yearGeneration(year.days) : -1;
            if (found < 0)
                ++tally.torn;
            else if (quint64(found) < told)
                ++tally.lost;
            told = quint64(std::max<qint64>(found, 0));
            planner::SaveYear(path, vehicle, yearDays(told));
            tally.leftOver += strayFiles(folder, {name});
            ++tally.trials;
        }
    }
    return tally;
}

[[noreturn]] void runRandomWriter(const QString &path, int size, quint64 firstGeneration, int notes,
                                  unsigned seed)
{
    std::mt19937 random(seed);
    quint64 generation = firstGeneration;
    try {
        for (;;) {
            records::ArchiveFile file(path, size);
            file.openOrCreate();
            const qint64 count = file.recordCount();
            Note note{};
            ++generation;
            if (count < kMaxRecords && random() % 4 == 0) {
                note.record = quint64(count + 1);
                file.append(recordBytes(size, note.record, generation));
            } else {
                note.record = quint64(1 + random() % quint64(count));
                file.overwrite(qint64(note.record), recordBytes(size, note.record, generation));
            }
            file.close();
            note.generation = generation;
            if (::write(notes, &note, sizeof note) != sizeof note)
                ::_exit(3);
        }
    } catch (const FileError &e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
        ::_exit(2);
    }
}

Tally randomKillsOfKind(const QString &folder, int size, int trials, std::mt19937 &random)
{
    const QString name = QStringLiteral("archive.pro");
    const QString path = folder + u'/' + name;
    QMap<quint64, quint64> told;
    seedArchive(path, size, told);
    Tally tally;
    for (int trial = 1; trial <= trials; ++trial) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            std::exit(1);
        const quint64 firstGeneration = quint64(trial) << 32;
        const unsigned seed = unsigned(random());
        std::fflush(nullptr);
        const pid_t writer = ::fork();
        if (writer < 0)
            std::exit(1);
        if (writer == 0) {
            ::close(pipeFds[0]);
            runRandomWriter(path, size, firstGeneration, pipeFds[1], seed);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "the writer ended by itself (status %d)\n", status);
            std::exit(1);
        }
        Note note;
        while (::read(pipeFds[0], &note, sizeof note) == sizeof note)
            told[note.record] = note.generation;
        ::close(pipeFds[0]);
        checkArchive(path, size, told, tally);
        tally.leftOver += strayFiles(folder, {name});
        ++tally.trials;
    }
    return tally;
}

// Four desks saving without pause on one archive. Each overwrites only its own records (so
// its last save of each is known) and appends records of its own.
Tally busyFolder(const QString &folder, int size, int writers, int saves)
{
    const QString name = QStringLiteral("busy.pro");
    const QString path = folder + u'/' + name;
    QMap<quint64, quint64> told;
    seedArchive(path, size, told);
    struct Result {
        int refused;
        int appended;
    };
    std::vector<int> pipes;
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int w = 0; w < writers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0)
            std::exit(1);
        const pid_t pid = ::fork();
        if (pid < 0)
            std::exit(1);
        if (pid == 0) {
            ::close(fds[0]);
            std::mt19937 random(unsigned(w) * 7919u + 1);
            Result result{0, 0};
            for (int i = 1; i <= saves; ++i) {
                const quint64 generation = (quint64(w + 1) << 40) | quint64(i);
                try {
                    records::ArchiveFile file(path, size);
                    file.openOrCreate();
                    Note note{};
                    if (random() % 8 == 0) {
                        // An appended record carries its writer in its generation.
                        note.record = quint64(file.append(
                            recordBytes(size, quint64(file.recordCount() + 1), generation)));
                        ++result.appended;
                    } else {
                        note.record = quint64(1 + w + writers * int(random() % 2));
                        file.overwrite(qint64(note.record),
                                       recordBytes(size, note.record, generation));
                    }
                    file.close();
                    note.generation = generation;
                    if (::write(fds[1], &note, sizeof note) != sizeof note)
                        ::_exit(3);
                } catch (const FileError &) {
                    ++result.refused;
                }
            }
            const Note end{0, quint64(result.refused)};
            if (::write(fds[1], &end, sizeof end) != sizeof end)
                ::_exit(3);
            ::_exit(0);
        }
        ::close(fds[1]);
        pipes.push_back(fds[0]);
        pids.push_back(pid);
    }
    Tally tally;
    QList<Note> appended;
    // The pipes are drained while the writers run, so that none blocks on a full pipe.
    std::vector<bool> open(pipes.size(), true);
    for (int remaining = writers; remaining > 0;) {
        for (std::size_t w = 0; w < pipes.size(); ++w) {
            if (!open[w])
                continue;
            Note note;
            const ssize_t got = ::read(pipes[w], &note, sizeof note);
            if (got != sizeof note) {
                open[w] = false;
                --remaining;
                continue;
            }
            if (note.record == 0) {
                tally.refused += int(note.generation);
            } else if (note.record > quint64(kSeedRecords)) {
                appended << note;
            } else {
                told[note.record] = note.generation;
                ++tally.trials;
            }
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    for (int fd : pipes)
        ::close(fd);
    tally.trials += int(appended.size());
    records::ArchiveFile file(path, size);
    file.openOrCreate();
    const qint64 count = file.recordCount();
    for (qint64 n = 1; n <= count; ++n) {
        const qint64 generation = generationOf(file.read(n), quint64(n));
        if (generation < 0)
            ++tally.torn;
        else if (n <= kSeedRecords && quint64(generation) != told.value(quint64(n)))
            ++tally.lost;
    }
    for (const Note &note : appended)
        if (qint64(note.record) > count ||
            generationOf(file.read(qint64(note.record)), note.record) != qint64(note.generation))
            ++tally.lost;
    file.close();
    tally.leftOver += strayFiles(folder, {name});
    return tally;
}

// The second desk of the two-user part: another user, in the archive's group only.
constexpr uid_t kSecondDesk = 4243;
constexpr gid_t kSharedGroup = 4242;

Tally twoDesksAsTwoUsers(const QString &folder, int size, int trials, std::mt19937 &random)
{
    const QString name = QStringLiteral("shared.pro");
    const QString path = folder + u'/' + name;
    const QByteArray folderName = QFile::encodeName(folder);
    Tally tally;
    // The second desk must reach the folder through the scratch folder above it.
    if (::chown(folderName.constData(), 0, kSharedGroup) != 0 ||
        ::chmod(folderName.constData(), 0770) != 0 ||
        ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0711) != 0)
        std::exit(1);
    QMap<quint64, quint64> told;
    seedArchive(path, size, told);
    if (::chown(QFile::encodeName(path).constData(), 0, kSharedGroup) != 0 ||
        ::chmod(QFile::encodeName(path).constData(), 0660) != 0)
        std::exit(1);
    // The first half of the records are the root desk's, the rest the second desk's.
    constexpr int kHalf = kSeedRecords / 2;
    quint64 generation = 0;
    for (int t = 0; t < trials; ++t) {
        for (const Point &point : kOverwritePoints) {
            const quint64 g = ++generation;
            const quint64 record = quint64(1 + random() % kHalf);
            int go[2], notes[2];
            if (::pipe(go) != 0 || ::pipe(notes) != 0)
                std::exit(1);
            std::fflush(nullptr);
            const pid_t second = ::fork();
            if (second < 0)
                std::exit(1);
            if (second == 0) {
                ::close(go[1]);
                ::close(notes[0]);
                const gid_t groups[] = {kSharedGroup};
                if (::setgroups(1, groups) != 0 || ::setgid(kSecondDesk) != 0 ||
                    ::setuid(kSecondDesk) != 0)
                    ::_exit(4);
                char c;
                (void)!::read(go[0], &c, 1);
                for (int i = 1; i <= 12; ++i) {
                    Note note{quint64(kHalf + 1 + i % (kSeedRecords - kHalf)),
                              (g << 20) | quint64(i)};
                    try {
                        records::ArchiveFile file(path, size);
                        file.openOrCreate();
                        for (qint64 n = 1; n <= file.recordCount(); ++n)
                            file.read(n);
                        file.overwrite(qint64(note.record),
                                       recordBytes(size, note.record, note.generation));
                        file.close();
                    } catch (const FileError &) {
                        note.record = 0; // refused
                    }
                    if (::write(notes[1], &note, sizeof note) != sizeof note)
                        ::_exit(3);
                }
                ::_exit(0);
            }
            ::close(go[0]);
            ::close(notes[1]);
            const pid_t first = ::fork();
            if (first < 0)
                std::exit(1);
            if (first == 0) {
                dieAt(point.step, point.moment);
                try {
                    records::ArchiveFile file(path, size);
                    file.openOrCreate();
                    (void)!::write(go[1], "g", 1);
                    file.overwrite(qint64(record), recordBytes(size, record, g));
                    file.close();
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(0);
            }
            ::close(go[1]);
            int status = 0;
            ::waitpid(first, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                ++tally.missed;
                told[record] = g;
            }
            Note note;
            while (::read(notes[0], &note, sizeof note) == sizeof note) {
                if (note.record == 0)
                    ++tally.refused;
                else
                    told[note.record] = note.generation;
            }
            ::close(notes[0]);
            ::waitpid(second, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                ++tally.refused;
            checkArchive(path, size, told, tally);
            tally.leftOver += strayFiles(folder, {name});
            ++tally.trials;
        }
    }
    return tally;
}

} // namespace

int main(int argc, char *argv[])
{
    const int trials = argc > 1 ? std::atoi(argv[1]) : 3;
    const int busySaves = argc > 2 ? std::atoi(argv[2]) : 10000;
    if (trials <= 0 || busySaves < 0) {
        std::fprintf(stderr, "usage: bench_crash [trials per point] [saves per busy writer] "
                             "[folder]\n");
        return 2;
    }
    QTemporaryDir scratch(
        argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/crash-XXXXXX") : QString());
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const std::pair<const char *, const records::RecordLayout *> kinds[] = {
        {"customer", &records::TRecCliente()},   {"vehicle", &records::TRecVeicolo()},
        {"tariff", &records::TRecTariffa()},     {"booking", &records::TRecPrenotazione()},
        {"contract", &records::TRecContratto()}, {"vehicle cost", &records::TRecCosto()},
    };
    std::mt19937 random(20261213);
    const auto folderFor = [&](const char *section, const char *kind) {
        const QString f = scratch.filePath(QStringLiteral("%1-%2").arg(
            QLatin1String(section), QString::fromLatin1(kind).replace(u' ', u'_')));
        QDir().mkpath(f);
        return f;
    };

    Tally points;
    for (const auto &[name, layout] : kinds) {
        const Tally t =
            crashPointsOfKind(folderFor("points", name), layout->size(), trials, random);
        print(qPrintable(QStringLiteral("crash points, %1 (%2 bytes)")
                             .arg(QLatin1String(name))
                             .arg(layout->size())),
              t);
        points.add(t);
    }
    {
        const Tally t = crashPointsOfPlanner(folderFor("points", "planner"), trials);
        print("crash points, planner year save", t);
        points.add(t);
    }
    print("crash points, total", points);

    Tally kills;
    for (const auto &[name, layout] : kinds) {
        const Tally t =
            randomKillsOfKind(folderFor("random", name), layout->size(), 20 * trials, random);
        print(qPrintable(QStringLiteral("random kills, %1").arg(QLatin1String(name))), t);
        kills.add(t);
    }
    print("random kills, total", kills);

    Tally busy;
    if (busySaves > 0) {
        busy =
            busyFolder(folderFor("busy", "customer"), records::TRecCliente().size(), 4, busySaves);
        std::printf("busy folder: writers 4, saves %d, refused %d, torn %d, lost %d, left over "
                    "%d\n",
                    busy.trials + busy.refused, busy.refused, busy.torn, busy.lost, busy.leftOver);
    }
    Tally users;
    if (::geteuid() == 0) {
        users = twoDesksAsTwoUsers(folderFor("users", "customer"), records::TRecCliente().size(),
                                   trials, random);
        std::printf("two desks as two users: trials %d, torn %d, lost %d, left over %d, refused "
                    "%d\n",
                    users.trials, users.torn, users.lost, users.leftOver, users.refused);
    } else {
        std::printf("two desks as two users: skipped (a second desk user needs root)\n");
    }
    const bool clean = points.clean() && kills.clean() && busy.clean() && busy.refused == 0 &&
                       users.clean() && users.refused == 0;
    return clean ? 0 : 1;
}
