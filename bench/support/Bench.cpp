#include "support/Bench.h"

#include "core/records/Record.h"
#include "core/records/RecordLayout.h"

#include <QFile>

#include <cstdio>

namespace bench {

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

// A fleet archive of `count` filled vehicles.
void writeVehicles(const QString &path, int count, const QString &due)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    records::Record r(records::TRecVeicolo());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        r.set(u"Tipo", n % 3 ? QStringLiteral("Scooter") : QStringLiteral("Motocicletta"));
        r.set(u"Marca", QStringLiteral("Marca %1").arg(n % 40));
        r.set(u"Modello", QStringLiteral("Modello %1").arg(n));
        r.set(u"Targa", QStringLiteral("AB%1").arg(n, 5, 10, QLatin1Char('0')));
        r.set(u"Note", QStringLiteral("Veicolo numero %1, note di prova.").arg(n));
        if (!due.isEmpty()) {
            for (const char16_t *field :
                 {u"ScadRevisione", u"ScadTagliando", u"ScadAssicurazione", u"ScadBollo"})
                r.set(field, due);
            r.set(u"Chilometri", QString::number(1000 + n * 7));
            r.set(u"Proprietario", QStringLiteral("Proprietario %1").arg(n % 300));
        }
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

// A tariff archive of `count` tariffs spread over a few price lists.
void writeTariffs(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    static const char *const lists[] = {"Estate 2024", "Inverno 2024", "Tariffe weekend", ""};
    records::Record r(records::TRecTariffa());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        r.set(u"Tariffa", n % 2 ? QStringLiteral("Giornaliera") : QStringLiteral("Weekend"));
        r.set(u"Descrizione", QStringLiteral("Tariffa numero %1").arg(n));
        r.set(u"Codice", QStringLiteral("T%1").arg(n, 6, 10, QLatin1Char('0')));
        r.set(u"Veicolo", n % 3 ? QStringLiteral("Scooter") : QStringLiteral("Motocicletta"));
        r.set(u"Classe", QStringLiteral("Euro 5"));
        r.set(u"Posti", QString::number(1 + n % 2));
        r.set(u"Listino", QLatin1String(lists[n % 4]));
        r.set(u"PrezzoList", QStringLiteral("%1,50").arg(20 + n % 80));
        r.set(u"DescList", QStringLiteral("Noleggio modello %1 - 1 giorno").arg(n % 700));
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

// A year archive of `count` bookings, as the booking card writes them.
void writeBookings(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    static const char *const months[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                         "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                         "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    records::Record r(records::TRecPrenotazione());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        const int month = n % 12;
        const QString day = QStringLiteral("%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        const QString date =
            QStringLiteral("%1/%2/2024").arg(day).arg(month + 1, 2, 10, QLatin1Char('0'));
        for (const char *side : {"Rit", "Ric"}) {
            const QString s = QLatin1String(side);
            r.set(QStringLiteral("Giorno") + s, day);
            r.set(QStringLiteral("Mese") + s, QLatin1String(months[month]));
            r.set(QStringLiteral("Anno") + s, QStringLiteral("2024"));
            r.set(QStringLiteral("Data") + s, date);
            r.set(QStringLiteral("Ore") + s, QStringLiteral("09"));
            r.set(QStringLiteral("Minuti") + s, QStringLiteral("30"));
            r.set(QStringLiteral("Ora") + s, QStringLiteral("09:30"));
            r.set(QStringLiteral("Sede") + s, QStringLiteral("Sede centrale"));
        }
        r.set(u"Veicolo", QStringLiteral("Scooter"));
        r.set(u"Marca", QStringLiteral("Marca %1").arg(n % 40));
        r.set(u"Modello", QStringLiteral("Modello %1").arg(n % 90));
        r.set(u"Targa", QStringLiteral("AB%1").arg(n % 20000, 5, 10, QLatin1Char('0')));
        r.set(u"Cliente", QStringLiteral("Cliente %1").arg(n));
        r.set(u"TelCel", QStringLiteral("333") + QString::number(n).rightJustified(7, u'0'));
        r.set(u"Email", QStringLiteral("cliente%1@example.it").arg(n));
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

// Writes `count` records in large blocks, each filled by fill(record, n) with n from 1.
template <class Fill>
void writeRecords(const QString &path, const records::RecordLayout &layout, int count, Fill fill)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    records::Record r(layout);
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        fill(r, n);
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

void writeContracts(const QString &path, int count)
{
    static const char *const makes[] = {"Honda SH 125", "Piaggio Liberty 125", "Yamaha T-Max 560",
                                        "Kymco Agility 50", "Ducati Monster 937"};
    writeRecords(path, records::TRecContratto(), count, [count](records::Record &r, int n) {
        const QString day = QStringLiteral("%1/%2/%3")
                                .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                                .arg(2020 + n % 6);
        r.set(u"Ditta", QStringLiteral("Noleggi di prova Srl"));
        r.set(u"Data", day);
        r.set(u"Luogo", QStringLiteral("Roma"));
        r.set(u"Cliente", QStringLiteral("Cliente %1 Cognome").arg((n * 7919) % count));
        r.set(u"IndirizzoRes", QStringLiteral("Via di prova %1").arg(n % 200));
        r.set(u"ComuneRes", QStringLiteral("Comune di prova"));
        r.set(u"ProvRes", QStringLiteral("RM"));
        r.set(u"CodFisc", QStringLiteral("RSSMRA85T10A%1S").arg(n % 1000, 3, 10, QLatin1Char('0')));
        r.set(u"Recapito", QStringLiteral("333") + QString::number(n).rightJustified(7, u'0'));
        r.set(u"Marca", QLatin1String(makes[n % 5]));
        r.set(u"Targa", QStringLiteral("AB%1CD").arg(n % 1000, 3, 10, QLatin1Char('0')));
        r.set(u"Impianti", QStringLiteral("Casco e bauletto"));
        r.set(u"Tariffa", QStringLiteral("Giornaliera"));
        r.set(u"Totale", QStringLiteral("%1,00").arg(50 + n % 900));
        r.set(u"DataInizio", day);
        r.set(u"OraInizio", QStringLiteral("09:30"));
        r.set(u"DataFine", day);
        r.set(u"OraFine", QStringLiteral("18:00"));
        r.set(u"Livello", QStringLiteral("Pieno"));
        r.set(u"Difetti", n % 13 ? QString() : QStringLiteral("Graffio sul parafango"));
        r.set(u"Note", QStringLiteral("Contratto numero %1, note di prova.").arg(n));
        r.setYesNo(u"DaSaldare", n % 10 == 0);
    });
}

} // namespace bench
