// Card operations on a large archive against the cheapest possible access to the same file.
//
// Every card operation opens its archive, touches one record and closes it again, so what
// matters is the cost of one whole operation. The baseline is a plain QFile read of one record
// of the same file in the same run; each operation should stay within 3 times of it.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to the baseline,
// "ratio <name>: <value>".

#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Runs op `repetitions` times, after a few untimed calls that bring the file into the cache,
// and returns the median time of one call in milliseconds. The median keeps a scheduler
// hiccup from moving the figure.
template <typename Op> double medianMs(int repetitions, Op &&op)
{
    for (int i = 0; i < 20; ++i)
        op();
    std::vector<qint64> ns;
    ns.reserve(std::size_t(repetitions));
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        timer.start();
        op();
        ns.push_back(timer.nsecsElapsed());
    }
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

void printFigure(const char *name, double ms)
{
    std::printf("%s: %.6f ms\n", name, ms);
}

void printRatio(const char *name, double ms, double baselineMs)
{
    std::printf("ratio %s: %.3f\n", name, ms / baselineMs);
}

// A customer archive of `count` filled records, written in large blocks.
void writeCustomers(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    records::Record r(records::TRecCliente());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        const QString number = QString::number(n);
        r.set(u"Cognome", QStringLiteral("Cognome ") + number);
        r.set(u"Nome", QStringLiteral("Nome ") + number);
        r.set(u"ComuneRes", QStringLiteral("Comune di prova"));
        r.set(u"TelCel", QStringLiteral("333") + number.rightJustified(7, u'0'));
        r.set(u"Note", QStringLiteral("Cliente numero %1, note di prova.").arg(n));
        r.setYesNo(u"Ricontatta", n % 7 == 0);
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kCustomers = 50000;
    constexpr int kRepetitions = 2001;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    writeCustomers(path, kCustomers);

    const records::RecordLayout &layout = records::TRecCliente();
    const int size = layout.size();
    const qint64 middle = kCustomers / 2;
    records::Record buffer(layout);

    const double raw = medianMs(kRepetitions, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(middle * size) ||
            file.read(size).size() != size)
            qFatal("raw read failed");
        file.close();
    });

    // The same calls a card makes, one operation each.
    const auto operation = [&](auto &&body) {
        return [&, body] {
            records::ArchiveFile file(path, layout);
            file.openOrCreate();
            body(file);
            file.close();
        };
    };
    const std::pair<const char *, double> figures[] = {
        {"open_count",
         medianMs(kRepetitions, operation([](records::ArchiveFile &f) { f.recordCount(); }))},
        {"first", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                               if (f.recordCount() > 0)
                                   f.read(1, buffer);
                           }))},
        {"last", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                              const qint64 count = f.recordCount();
                              if (count > 0)
                                  f.read(count, buffer);
                          }))},
        {"next_middle", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                                     if (middle < f.recordCount())
                                         f.read(middle + 1, buffer);
                                 }))},
        {"overwrite", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                                   f.overwrite(middle, buffer);
                               }))},
        {"append",
         medianMs(kRepetitions, operation([&](records::ArchiveFile &f) { f.append(buffer); }))},
    };

    printFigure("raw_read", raw);
    for (const auto &[name, ms] : figures)
        printFigure(name, ms);
    for (const auto &[name, ms] : figures)
        printRatio(name, ms, raw);
    return 0;
}
