// The planner's year file and window against the cheapest work of the same size.
//
// Load and save of a full year file are measured against a raw read of its 18,850 bytes and a
// raw write of them with the same syncs (file, rename, folder): each should stay within 3 times
// of its baseline. The same save in a folder holding 5,000 other files is measured against the
// save in a folder of its own: a save must not cost more for the files around it (goal: at
// most 2 times). The planner window is built and first shown offscreen, and a year loaded into
// its cells, against a window of 366 plain labels; the chooser's list of a large fleet against
// one sequential read of the same file into a buffer kept from read to read.
//
// Every measure and its baseline run in the same rounds, in an order drawn afresh each round, so
// that disk and processor noise hit both alike. The first, cold run of each is printed beside
// the warm median, with the least and the most of the rounds.
//
// Output: one line per figure, "<name>: <value> ms" (the median; "<name>, first run", ", min"
// and ", max" beside it), and one per ratio to the baseline, "ratio <name>: <value>" (medians;
// ", first run" the cold runs, ", min" the least runs).

#include "core/env/Environment.h"
#include "core/planner/PlannerYear.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Rounds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

#include <QElapsedTimer>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using bench::printFigure;

namespace {

using bench::interleaved;
using bench::Timing;

void print(const std::string &name, const Timing &t)
{
    printFigure(name.c_str(), t.median);
    printFigure((name + ", first run").c_str(), t.cold);
    printFigure((name + ", min").c_str(), t.min);
    printFigure((name + ", max").c_str(), t.max);
}

void printRatio(const std::string &name, const Timing &t, const Timing &baseline)
{
    bench::printRatio(name.c_str(), t.median, baseline.median);
    bench::printRatio((name + ", first run").c_str(), t.cold, baseline.cold);
    // The least of each is the least touched by the disk's and the other processes' noise.
    bench::printRatio((name + ", min").c_str(), t.min, baseline.min);
}

// A measure and its baseline, timed together, printed with their ratio.
void compare(int rounds, const std::string &baselineName, const std::function<void()> &baseline,
             const std::string &name, const std::function<void()> &op)
{
    const std::vector<Timing> t = interleaved(rounds, {baseline, op});
    print(baselineName, t[0]);
    print(name, t[1]);
    printRatio(name, t[1], t[0]);
}

QStringList fullYear()
{
    QStringList days;
    for (int i = 0; i < planner::kDays; ++i)
        days << QStringLiteral("Cliente %1 tel. 333 1234567").arg(i);
    return days;
}

// The whole file read into `buffer`, which is kept from read to read.
void rawRead(const QString &path, QByteArray &buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(buffer.data(), buffer.size()) != buffer.size())
        qFatal("raw read failed");
}

// The bare minimum of a safe replace: a new file written and synced, renamed over the old
// one, the folder synced.
void rawWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".raw"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 ||
        ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("raw write failed");
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

void waitExposed(QWidget *w)
{
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    env::SetProgramFolder(dir.path());

    const QStringList days = fullYear();
    const planner::Vehicle vehicle{QStringLiteral("Scooter"), QStringLiteral("Piaggio"),
                                   QStringLiteral("Liberty 125"), QStringLiteral("AB12345")};
    const QString path = planner::YearFilePath(vehicle.targa, QStringLiteral("2025"));
    planner::SaveYear(path, vehicle, days);
    const QByteArray record = planner::YearRecord(vehicle, days);
    QByteArray recordBuffer(planner::kRecordSize, '\0');

    constexpr int kReadRounds = 2001;
    constexpr int kWriteRounds = 201;
    compare(
        kReadRounds, "raw read of a year record", [&] { rawRead(path, recordBuffer); },
        "year file load, every day booked",
        [&] {
            if (planner::LoadYear(path).outcome != planner::LoadOutcome::Read)
                qFatal("load failed");
        });
    // The same file with every day free: what the load costs apart from making the texts.
    const QString freePath = planner::YearFilePath(QStringLiteral("FREE"), QStringLiteral("2025"));
    planner::SaveYear(freePath, vehicle, QStringList(QList<QString>(planner::kDays)));
    compare(
        kReadRounds, "raw read of a year record", [&] { rawRead(path, recordBuffer); },
        "year file load, every day free",
        [&] {
            if (planner::LoadYear(freePath).outcome != planner::LoadOutcome::Read)
                qFatal("load failed");
        });
    compare(
        kWriteRounds, "raw synced write of a year record",
        [&] { rawWrite(dir.filePath(QStringLiteral("raw.pln")), record); }, "year file save",
        [&] { planner::SaveYear(path, vehicle, days); });

    // The same save in a folder of its own and in one crowded with other files (documents,
    // other years, other vehicles): what the desk waits for at Esci must not grow with them.
    constexpr int kCrowd = 5000;
    const QString alone = dir.filePath(QStringLiteral("alone"));
    const QString crowded = dir.filePath(QStringLiteral("crowded"));
    QDir().mkpath(alone);
    QDir().mkpath(crowded);
    for (int i = 0; i < kCrowd; ++i) {
        QFile other(crowded + QStringLiteral("/ZZ%1_2025.pln").arg(i, 5, 10, QLatin1Char('0')));
        if (!other.open(QIODevice::WriteOnly) || other.write("x") != 1)
            qFatal("cannot fill the crowded folder");
    }
    const QString alonePath = alone + QStringLiteral("/AB12345_2025.pln");
    const QString crowdedPath = crowded + QStringLiteral("/AB12345_2025.pln");
    planner::SaveYear(alonePath, vehicle, days);
    planner::SaveYear(crowdedPath, vehicle, days);
    compare(
        kWriteRounds, "year file save, a folder of its own",
        [&] { planner::SaveYear(alonePath, vehicle, days); },
        "year file save, 5000 files in the folder",
        [&] { planner::SaveYear(crowdedPath, vehicle, days); });

    // Windows: built and first shown, then a year loaded into the cells.
    constexpr int kWindowRounds = 21;
    compare(
        kWindowRounds, "window of 366 labels, built and shown",
        [] {
            QWidget w;
            w.resize(1016, 713);
            for (int i = 0; i < planner::kDays; ++i) {
                auto *l = new QLabel(QString::number(i % 31 + 1), &w);
                l->setGeometry(166 + 26 * (i % 31), 152 + 40 * (i / 31), 24, 33);
            }
            w.show();
            waitExposed(&w);
        },
        "planner, built and shown",
        [] {
            TfrmPlanning w;
            w.setWindowState(Qt::WindowNoState);
            w.show();
            waitExposed(&w);
        });

    QWidget plain;
    QList<QLabel *> labels;
    for (int i = 0; i < planner::kDays; ++i)
        labels << new QLabel(&plain);
    TfrmPlanning planning;
    planning.ensureBuilt();
    int plainRound = 0, plannerRound = 0;
    compare(
        201, "year into 366 labels",
        [&] {
            const planner::YearDays year = planner::LoadYear(path).days;
            for (int i = 0; i < planner::kDays; ++i)
                labels[i]->setText(plainRound % 2 ? year.at(i) : QString());
            ++plainRound;
        },
        "year into the planner's cells",
        [&] {
            const planner::YearDays year = planner::LoadYear(path).days;
            for (int i = 0; i < planner::kDays; ++i)
                planning.setDay(i, plannerRound % 2 ? year.at(i) : QString());
            ++plannerRound;
        });

    // The chooser's list of a large fleet against one sequential read of the same file.
    constexpr int kVehicles = 20000;
    const QString fleet = dir.filePath(QStringLiteral("Parco_Veicoli.pro"));
    bench::writeVehicles(fleet, kVehicles);
    QByteArray fleetBuffer(qsizetype(kVehicles) * 3370, '\0');
    const auto rawFleet = [&] { rawRead(fleet, fleetBuffer); };
    compare(21, "raw read of 20000 vehicles", rawFleet, "chooser's list of 20000 vehicles", [&] {
        if (planner::VehicleEntries(fleet).size() != kVehicles)
            qFatal("list failed");
    });
    TfrmMenuCamere chooser;
    chooser.setWindowState(Qt::WindowNoState);
    compare(11, "raw read of 20000 vehicles", rawFleet, "chooser shown with 20000 vehicles", [&] {
        chooser.show();
        QCoreApplication::processEvents();
        chooser.hide();
    });
    return 0;
}
