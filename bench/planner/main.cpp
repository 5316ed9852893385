// The planner's year file and window against the cheapest work of the same size.
//
// Load and save of a full year file are measured against a raw read of its 18,850 bytes and a
// raw write of them with the same syncs (file, rename, folder): each should stay within 3 times
// of its baseline. The planner window is built and first shown offscreen, and a year loaded
// into its cells, against a window of 366 plain labels: times and ratios are printed.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to the baseline,
// "ratio <name>: <value>".

#include "core/env/Environment.h"
#include "core/planner/PlannerYear.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "support/Bench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;

namespace {

QStringList fullYear()
{
    QStringList days;
    for (int i = 0; i < planner::kDays; ++i)
        days << QStringLiteral("Cliente %1 tel. 333 1234567").arg(i);
    return days;
}

void rawRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(planner::kRecordSize).size() != planner::kRecordSize)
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

    constexpr int kReadRounds = 2001;
    constexpr int kWriteRounds = 201;
    const double rawReadMs = medianMs(kReadRounds, [&] { rawRead(path); });
    const double loadMs = medianMs(kReadRounds, [&] {
        if (planner::LoadYear(path).outcome != planner::LoadOutcome::Read)
            qFatal("load failed");
    });
    const double rawWriteMs = medianMs(
        kWriteRounds, [&] { rawWrite(dir.filePath(QStringLiteral("raw.pln")), record); }, 5);
    const double saveMs = medianMs(
        kWriteRounds, [&] { planner::SaveYear(path, vehicle, days); }, 5);
    // The same file with every day free: what the load costs apart from making the texts.
    const QString freePath = planner::YearFilePath(QStringLiteral("FREE"), QStringLiteral("2025"));
    planner::SaveYear(freePath, vehicle, QStringList(QList<QString>(planner::kDays)));
    const double loadFreeMs = medianMs(kReadRounds, [&] {
        if (planner::LoadYear(freePath).outcome != planner::LoadOutcome::Read)
            qFatal("load failed");
    });
    printFigure("raw read of a year record", rawReadMs);
    printFigure("year file load, every day booked", loadMs);
    printRatio("year file load, every day booked", loadMs, rawReadMs);
    printFigure("year file load, every day free", loadFreeMs);
    printRatio("year file load, every day free", loadFreeMs, rawReadMs);
    printFigure("raw synced write of a year record", rawWriteMs);
    printFigure("year file save", saveMs);
    printRatio("year file save", saveMs, rawWriteMs);

    // Windows: built and first shown, then a year loaded into the cells.
    constexpr int kWindowRounds = 21;
    const double plainShowMs = medianMs(
        kWindowRounds,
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
        2);
    const double plannerShowMs = medianMs(
        kWindowRounds,
        [] {
            TfrmPlanning w;
            w.setWindowState(Qt::WindowNoState);
            w.show();
            waitExposed(&w);
        },
        2);
    printFigure("window of 366 labels, built and shown", plainShowMs);
    printFigure("planner, built and shown", plannerShowMs);
    printRatio("planner, built and shown", plannerShowMs, plainShowMs);

    QWidget plain;
    QList<QLabel *> labels;
    for (int i = 0; i < planner::kDays; ++i)
        labels << new QLabel(&plain);
    TfrmPlanning planning;
    planning.ensureBuilt();
    int round = 0;
    const double plainFillMs = medianMs(201, [&] {
        const planner::YearDays year = planner::LoadYear(path).days;
        for (int i = 0; i < planner::kDays; ++i)
            labels[i]->setText(round % 2 ? year.at(i) : QString());
        ++round;
    });
    const double plannerFillMs = medianMs(201, [&] {
        const planner::YearDays year = planner::LoadYear(path).days;
        for (int i = 0; i < planner::kDays; ++i)
            planning.setDay(i, round % 2 ? year.at(i) : QString());
        ++round;
    });
    printFigure("year into 366 labels", plainFillMs);
    printFigure("year into the planner's cells", plannerFillMs);
    printRatio("year into the planner's cells", plannerFillMs, plainFillMs);

    // The chooser's list of a large fleet against one sequential read of the same file.
    constexpr int kVehicles = 20000;
    const QString fleet = dir.filePath(QStringLiteral("Parco_Veicoli.pro"));
    bench::writeVehicles(fleet, kVehicles);
    const double rawFleetMs = medianMs(21, [&] {
        QFile file(fleet);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != qint64(kVehicles) * 3370)
            qFatal("raw read failed");
    });
    const double listMs = medianMs(21, [&] {
        if (planner::VehicleEntries(fleet).size() != kVehicles)
            qFatal("list failed");
    });
    TfrmMenuCamere chooser;
    chooser.setWindowState(Qt::WindowNoState);
    const double chooserMs = medianMs(
        11,
        [&] {
            chooser.show();
            QCoreApplication::processEvents();
            chooser.hide();
        },
        2);
    printFigure("raw read of 20000 vehicles", rawFleetMs);
    printFigure("chooser's list of 20000 vehicles", listMs);
    printRatio("chooser's list of 20000 vehicles", listMs, rawFleetMs);
    printFigure("chooser shown with 20000 vehicles", chooserMs);
    printRatio("chooser shown with 20000 vehicles", chooserMs, rawFleetMs);
    return 0;
}
