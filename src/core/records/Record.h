#pragma once

#include "core/records/RecordLayout.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace records {

// One record of a layout held in memory: the buffer a window moves between its controls and
// its archive. A new record is all zeros, which reads as empty fields.
//
// Field access by name throws std::out_of_range for a name the layout lacks; the element index
// serves repeated fields (the planner's `Giorni`).
class Record {
public:
    explicit Record(const RecordLayout &layout);

    const RecordLayout &layout() const { return *m_layout; }
    const QByteArray &bytes() const { return m_bytes; }
    // Takes a whole record read from a file; std::invalid_argument unless the size matches.
    void setBytes(const QByteArray &bytes);
    void clear();

    QString get(QStringView name, int index = 0) const;
    void set(QStringView name, const QString &value);
    void set(QStringView name, int index, const QString &value);
    std::optional<bool> getYesNo(QStringView name) const;
    void setYesNo(QStringView name, bool yes);

private:
    const RecordLayout *m_layout;
    QByteArray m_bytes;
};

} // namespace records
