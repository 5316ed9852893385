// Saves killed at random moments: is every record whole, and is every save the desk was told
// about still there?
//
// For each record kind a scratch archive gets a writer process that saves without pause, as
// fast desks do: overwrites of random records and appends, each its own operation (open, one
// write, close), and after each save a note to this process saying which record now holds
// which generation. The writer is killed (SIGKILL) after a random delay; the archive is then
// opened as the program would open it and every record checked:
// - torn: a record that is neither one whole save nor another (part new, part old);
// - lost: a record older than the last save reported done, or a reported append missing.
//
// Usage: bench_crash [trials per kind, default 300] [folder for the scratch archives]
// Output: one line per kind and a total, "<kind>: trials <n>, torn <n>, lost <n>".

#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr quint32 kMagic = 0x5645'4C52;
constexpr int kSeedRecords = 8;
constexpr int kMaxRecords = 48;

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

[[noreturn]] void runWriter(const QString &path, int size, quint64 firstGeneration, int notes,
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

struct Tally {
    int trials = 0;
    int torn = 0;
    int lost = 0;
};

Tally runKind(const QString &path, int size, int trials, std::mt19937 &random)
{
    {
        records::ArchiveFile file(path, size);
        file.openOrCreate();
        for (int n = 1; n <= kSeedRecords; ++n)
            file.append(recordBytes(size, quint64(n), 0));
        file.close();
    }
    // What the desk was told: the last generation saved in each record.
    QMap<quint64, quint64> told;
    for (int n = 1; n <= kSeedRecords; ++n)
        told[quint64(n)] = 0;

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
            runWriter(path, size, firstGeneration, pipeFds[1], seed);
        }
        ::close(pipeFds[1]);
        // Up to about ten saves' time: the kill lands in every phase of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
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

        records::ArchiveFile file(path, size);
        file.openOrCreate();
        const qint64 count = file.recordCount();
        for (qint64 n = 1; n <= count; ++n) {
            const qint64 generation = generationOf(file.read(n), quint64(n));
            if (generation < 0) {
                ++tally.torn;
                // Made whole again, so that later trials count their own damage only.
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
        ++tally.trials;
    }
    return tally;
}

} // namespace

int main(int argc, char *argv[])
{
    const int trials = argc > 1 ? std::atoi(argv[1]) : 300;
    if (trials <= 0) {
        std::fprintf(stderr, "usage: bench_crash [trials per kind] [folder]\n");
        return 2;
    }
    QTemporaryDir scratch(
        argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/crash-XXXXXX") : QString());
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const std::pair<const char *, const records::RecordLayout *> kinds[] = {
        {"customer", &records::TRecCliente()},   {"vehicle", &records::TRecVeicolo()},
        {"tariff", &records::TRecTariffa()},     {"booking", &records::TRecPrenotazione()},
        {"contract", &records::TRecContratto()}, {"planner", &records::TRecPlanner()},
        {"vehicle cost", &records::TRecCosto()},
    };
    std::mt19937 random(20261212);
    Tally total;
    for (const auto &[name, layout] : kinds) {
        const QString path = scratch.filePath(QString::fromLatin1(name).replace(u' ', u'_') +
                                              QStringLiteral(".pro"));
        const Tally t = runKind(path, layout->size(), trials, random);
        std::printf("%s (%d bytes): trials %d, torn %d, lost %d\n", name, layout->size(), t.trials,
                    t.torn, t.lost);
        std::fflush(stdout);
        total.trials += t.trials;
        total.torn += t.torn;
        total.lost += t.lost;
    }
    std::printf("total: trials %d, torn %d, lost %d\n", total.trials, total.torn, total.lost);
    return total.torn == 0 && total.lost == 0 ? 0 : 1;
}
