// Replays a fuzz target's seeds, and any corpus files or folders named on the command line,
// through the target's entry point without the fuzzing engine. "--write-seeds <folder>" writes
// the seeds as a starting corpus instead.
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

void run(const QByteArray &bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           size_t(bytes.size()));
}

bool runFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    run(f.readAll());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<QByteArray> seeds = fuzzSeeds();
    if (argc == 3 && QByteArray(argv[1]) == "--write-seeds") {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        if (!QDir().mkpath(folder))
            return 1;
        for (int i = 0; i < seeds.size(); ++i) {
            QFile f(
                QDir(folder).filePath(QStringLiteral("seed-%1").arg(i, 3, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(seeds[i]) != seeds[i].size())
                return 1;
        }
        return 0;
    }

    int inputs = 0;
    for (const QByteArray &seed : seeds) {
        run(seed);
        ++inputs;
    }
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                if (!runFile(dir.filePath(name)))
                    return 1;
                ++inputs;
            }
        } else {
            if (!runFile(path))
                return 1;
            ++inputs;
        }
    }
    std::printf("%d inputs replayed\n", inputs);
    return 0;
}
