#pragma once

#include "core/env/Faults.h"
#include "core/records/ArchiveFile.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(faults::Step)
Q_DECLARE_METATYPE(faults::Moment)

// Answers the file layer's fault probe from a table: the steps named fail with their error, or
// stop the program there; every other step runs. Removed when the test ends.
struct Faults {
    struct Fault {
        faults::Step step;
        faults::Moment moment;
        faults::Answer answer;
    };
    explicit Faults(QList<Fault> table)
    {
        faults::setProbe([table](faults::Step step, faults::Moment moment) {
            for (const Fault &f : table)
                if (f.step == step && f.moment == moment)
                    return f.answer;
            return faults::Answer{};
        });
    }
    ~Faults() { faults::setProbe({}); }
    Faults(const Faults &) = delete;
    Faults &operator=(const Faults &) = delete;
};

inline Faults::Fault crashAt(faults::Step step, faults::Moment moment)
{
    return {step, moment, {faults::Answer::Crash, 0}};
}

inline Faults::Fault failAt(faults::Step step, faults::Moment moment, int error)
{
    return {step, moment, {faults::Answer::Fail, error}};
}

// Record n of the archive as a desk that died half-way through overwriting it with `bytes`
// leaves it: part new, part old, and the sidecar that mends it beside the archive.
inline void crashHalfWayThrough(const QString &archive, int recordSize, qint64 n,
                                const QByteArray &bytes)
{
    const Faults crash({crashAt(faults::Step::RecordWrite, faults::Moment::Inside)});
    records::ArchiveFile file(archive, recordSize);
    file.openOrCreate();
    try {
        file.overwrite(n, bytes);
    } catch (const faults::SimulatedCrash &) {
    }
}
