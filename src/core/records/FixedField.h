#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace records {

// One fixed-width text field inside a record: a length byte at `offset`, then `width` bytes
// (1..255) of Windows-1252 text. The record size and every offset are fixed by the file format,
// so the field never depends on the machine's code page.
struct FixedField {
    int offset = 0;
    int width = 0;

    // Bytes the field occupies in the record: the length byte and the text.
    int size() const { return width + 1; }

    // Trims (codes 0 to 32), encodes and silently cuts the value to the width. The bytes after
    // the text are zeroed, so nothing of an earlier, longer value survives in the file.
    void store(QByteArray &record, const QString &value) const;
    // A length byte above the width reads as the width; the text comes back trimmed.
    // Both throw std::out_of_range when the field does not lie inside the record.
    QString load(const QByteArray &record) const;

    // The yes/no field of a check box: "Sì" or "No" in a field of width 2, written as the
    // bytes 02 53 EC and 02 4E 6F whatever the locale.
    void storeYesNo(QByteArray &record, bool yes) const;
    // Anything but "Sì" or "No" gives no answer: the caller decides what an unknown value means.
    std::optional<bool> loadYesNo(const QByteArray &record) const;
};

} // namespace records
