#pragma once

#include "core/records/FixedField.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

namespace records {

// One line of a layout as written in the source: a field, or `count` fields of the same width
// back to back under one name (the planner's day texts).
struct FieldDef {
    const char *name;
    int width;
    int count = 1;
};

// Fields lie back to back with no gaps, so the record size is a plain sum.
constexpr int recordSize(std::span<const FieldDef> fields)
{
    int size = 0;
    for (const FieldDef &f : fields)
        size += (f.width + 1) * f.count;
    return size;
}

// The byte layout of one record type, written as data: the fields in file order with their
// widths; offsets and size follow from them.
class RecordLayout {
public:
    RecordLayout(QString typeName, std::span<const FieldDef> fields);

    const QString &typeName() const { return m_typeName; }
    int size() const { return m_size; }
    // Names in file order; a repeated field appears once.
    QStringList fieldNames() const;
    bool contains(QStringView name) const;
    // Element `index` (0-based) of a repeated field, or the field itself with index 0.
    // Throws std::out_of_range for an unknown name or an index outside the field's count.
    FixedField field(QStringView name, int index = 0) const;

private:
    struct Entry {
        QString name;
        int offset;
        int width;
        int count;
    };
    const Entry *find(QStringView name) const;

    QString m_typeName;
    std::vector<Entry> m_entries;
    int m_size = 0;
};

// The archives' record types. Each is built once and lives for the whole run.
const RecordLayout &TRecCliente();      // Clienti.pro
const RecordLayout &TRecVeicolo();      // Parco_Veicoli.pro
const RecordLayout &TRecCosto();        // Costi_Veicolo_<n>.pro
const RecordLayout &TRecTariffa();      // Tariffario.pro
const RecordLayout &TRecPrenotazione(); // <yyyy>.car
const RecordLayout &TRecContratto();    // Contratti_DID_Moto.pro, Contratti_DID_Scooter.pro
const RecordLayout &TRecPlanner();      // the planner's year file; `Giorni` holds 366 day texts

} // namespace records
