/*
 * Generates the benchmarks' archives of customers, vehicles, tariffs, bookings and contracts from
 * a fixed seeded generator, so the same count gives the same file on every run. Each record n is
 * filled from a Draw seeded by its kind and n. Bookings and contracts draw a customer number and a
 * vehicle number and rebuild that person and vehicle through person() and vehicle(). Those use the
 * same seeds as fillCustomer and fillVehicle, so names, tax codes and plates agree across the
 * archives. writeRecords turns each fill function into a file: it resets one Record to blank
 * before every fill and writes the records in large blocks.
 */
#include "support/DeskRecords.h"

#include "support/Bench.h"

#include "core/records/RecordLayout.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <span>

namespace bench {
namespace {

// A small, fast generator of its own: the archives are the same on every machine and with
// every standard library, and seeding one per record costs nothing.
class Draw {
public:
    // The kind is multiplied up and the record number mixed in with XOR, so Draw(Person, 5) and
    // Draw(Customer, 5) start from different states; the +1 keeps n = 0 from leaving the kind's
    // product as it is.
    Draw(quint64 kind, quint64 n) : m_state(kind * 0x9E3779B97F4A7C15ull ^ (n + 1)) {}
    quint64 next()
    {
        // Each call steps the state by a fixed odd constant and scrambles the sum through
        // shift-XOR and multiply rounds, so consecutive draws and neighbouring seeds give
        // unrelated values with no library generator involved.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return int(next() % quint64(n)); }
    // Both ends are included: between(1, 7) is 1 + below(7), so 1 to 7; high must not be below
    // low, or below() gets a non-positive range.
    int between(int low, int high) { return low + below(high - low + 1); }
    // chance(33) is true when a draw from 0..99 falls under 33, so about one time in three.
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        // The array length comes from the array type; an entry listed twice is picked twice as
        // often.
        return items[below(int(N))];
    }
    // Each character is an independent decimal digit, with leading zeros kept: digits(3) can give
    // "007".
    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }
    // The default alphabet leaves out I, O, Q and U; any alphabet given must not be empty, since
    // below() takes its length.
    QString letters(int count, const char *alphabet = "ABCDEFGHJKLMNPRSTVWXYZ")
    {
        const int size = int(qstrlen(alphabet));
        QString s;
        for (int i = 0; i < count; ++i)
            s += QLatin1Char(alphabet[below(size)]);
        return s;
    }

private:
    // The only state: every value depends on the seed and on the draws made before it, so
    // reordering or adding a draw in a fill function changes every later field of that record.
    quint64 m_state;
};

// Each value keys a separate stream, and values start at 1 so that no kind multiplies to zero; a
// draw added in one fill function leaves the other kinds' records as they are.
enum Kind : quint64 { Person = 1, Vehicle, Customer, Fleet, Tariff, Booking, Contract };

// A town with what home addresses, birth places and the tax code need.
struct Town {
    const char *name;
    const char *province;
    const char *cap;
    const char *code; // the cadastral code a codice fiscale carries
};

// Every town is equally likely; some names carry accents or apostrophes, so the archives hold text
// beyond plain ASCII.
const Town kTowns[] = {
    {"Roma", "RM", "00184", "H501"},
    {"Milano", "MI", "20121", "F205"},
    {"Napoli", "NA", "80132", "F839"},
    {"Torino", "TO", "10121", "L219"},
    {"Palermo", "PA", "90133", "G273"},
    {"Genova", "GE", "16121", "D969"},
    {"Bologna", "BO", "40121", "A944"},
    {"Firenze", "FI", "50122", "D612"},
    {"Bari", "BA", "70121", "A662"},
    {"Catania", "CT", "95124", "C351"},
    {"Venezia", "VE", "30121", "L736"},
    {"Verona", "VR", "37121", "L781"},
    {"Messina", "ME", "98122", "F158"},
    {"Padova", "PD", "35121", "G224"},
    {"Trieste", "TS", "34121", "L424"},
    {"Brescia", "BS", "25121", "B157"},
    {"Parma", "PR", "43121", "G337"},
    {"Modena", "MO", "41121", "F257"},
    {"Perugia", "PG", "06121", "G478"},
    {"Livorno", "LI", "57123", "E625"},
    {"Cagliari", "CA", "09124", "B354"},
    {"Salerno", "SA", "84121", "H703"},
    {"Rimini", "RN", "47921", "H294"},
    {"Lecce", "LE", "73100", "E506"},
    {"Pescara", "PE", "65121", "G482"},
    {"Bergamo", "BG", "24121", "A794"},
    {"Trento", "TN", "38122", "L378"},
    {"Sorrento", "NA", "80067", "I862"},
    {"Cefalù", "PA", "90015", "C421"},
    {"Forlì", "FC", "47121", "D704"},
    {"Taormina", "ME", "98039", "L042"},
    {"Sant'Antioco", "SU", "09017", "I294"},
    {"Canicattì", "AG", "92024", "B602"},
    {"Paternò", "CT", "95047", "G371"},
    {"Reggio nell'Emilia", "RE", "42121", "H223"},
    {"Castel Sant'Angelo", "RI", "02010", "C268"},
};

// Several surnames contain spaces, apostrophes or accents, which plainLetters strips from tax
// codes and mail addresses.
const char *const kSurnames[] = {
    "Rossi",     "Russo",     "Ferrari",    "Esposito",     "Bianchi",    "Romano",
    "Colombo",   "Ricci",     "Marino",     "Greco",        "Bruno",      "Gallo",
    "Conti",     "De Luca",   "Mancini",    "Costa",        "Giordano",   "Rizzo",
    "Lombardi",  "Moretti",   "Barbieri",   "Fontana",      "Santoro",    "Mariani",
    "Rinaldi",   "Caruso",    "Ferrara",    "Galli",        "Martini",    "Leone",
    "Longo",     "Gentile",   "Martinelli", "Vitale",       "Serra",      "Coppola",
    "De Santis", "D'Angelo",  "Marchetti",  "Parisi",       "Villa",      "Conte",
    "Ferraro",   "Fabbri",    "Bianco",     "Marini",       "Grasso",     "Valentini",
    "Messina",   "Sala",      "De Angelis", "Gatti",        "Pellegrini", "Palumbo",
    "Sanna",     "Farina",    "Monti",      "Cattaneo",     "Morelli",    "Amato",
    "Silvestri", "Mazza",     "Testa",      "Carbone",      "Giuliani",   "Benedetti",
    "Barone",    "Caputo",    "Guerra",     "Palmieri",     "Fiore",      "De Rosa",
    "Bellini",   "Basile",    "Donati",     "Piras",        "Battaglia",  "Sartori",
    "Neri",      "Orlando",   "D'Amico",    "D'Alessandro", "Dell'Acqua", "Dall'Olio",
    "Sant'Elia", "Lo Bianco", "La Rosa",    "Cantù",        "Mutò",       "Zanè",
    "Canè",      "Abbà",      "Dell'Orto",  "Di Stefano",   "Di Pietro",  "Lo Russo",
    "Mosè",      "Pirrò",
};

// A given name with its sex; the sex decides the day offset in the tax code and which second name
// may follow.
struct Given {
    const char *name;
    char sex;
};

const Given kGiven[] = {
    {"Marco", 'M'},     {"Giuseppe", 'M'},  {"Giovanni", 'M'},   {"Antonio", 'M'},
    {"Francesco", 'M'}, {"Luca", 'M'},      {"Alessandro", 'M'}, {"Andrea", 'M'},
    {"Matteo", 'M'},    {"Lorenzo", 'M'},   {"Nicolò", 'M'},     {"Niccolò", 'M'},
    {"Mattia", 'M'},    {"Gabriele", 'M'},  {"Riccardo", 'M'},   {"Davide", 'M'},
    {"Stefano", 'M'},   {"Paolo", 'M'},     {"Raffaele", 'M'},   {"Salvatore", 'M'},
    {"Domenico", 'M'},  {"Vincenzo", 'M'},  {"Pietro", 'M'},     {"Carlo", 'M'},
    {"Emanuele", 'M'},  {"Gianluca", 'M'},  {"Giulia", 'F'},     {"Francesca", 'F'},
    {"Chiara", 'F'},    {"Sara", 'F'},      {"Martina", 'F'},    {"Anna", 'F'},
    {"Maria", 'F'},     {"Elena", 'F'},     {"Alessia", 'F'},    {"Federica", 'F'},
    {"Valentina", 'F'}, {"Laura", 'F'},     {"Silvia", 'F'},     {"Paola", 'F'},
    {"Giorgia", 'F'},   {"Aurora", 'F'},    {"Beatrice", 'F'},   {"Noemi", 'F'},
    {"Ilaria", 'F'},    {"Simona", 'F'},    {"Rosaria", 'F'},    {"Teresa", 'F'},
    {"Lucrezia", 'F'},  {"Benedetta", 'F'},
};

// Streets for home addresses and, with "Hotel " in front, for hotel contact addresses.
const char *const kStreets[] = {
    "Via Roma",
    "Via Giuseppe Garibaldi",
    "Corso Vittorio Emanuele II",
    "Via dell'Indipendenza",
    "Piazza Cavour",
    "Via XX Settembre",
    "Viale della Libertà",
    "Via Sant'Antonio",
    "Via Nazionale",
    "Via Giuseppe Mazzini",
    "Lungomare Cristoforo Colombo",
    "Via dei Mille",
    "Piazza del Duomo",
    "Via Nicolò Tommaseo",
    "Via Alessandro Manzoni",
    "Via Dante Alighieri",
    "Corso Italia",
    "Via San Francesco d'Assisi",
    "Via Giacomo Matteotti",
    "Via Aldo Moro",
    "Via della Repubblica",
    "Via Papa Giovanni XXIII",
    "Viale dei Caduti",
    "Via Santa Caterina da Siena",
};

// Domains for the generated mail addresses.
const char *const kMailHosts[] = {"gmail.com", "libero.it",  "hotmail.it", "yahoo.it",
                                  "alice.it",  "outlook.it", "tiscali.it", "virgilio.it"};
// Mobile prefixes; mobile() adds a space and seven digits, as in "333 1234567".
const char *const kMobile[] = {"320", "328", "329", "333", "334", "335", "338",
                               "339", "340", "345", "347", "348", "349", "366",
                               "380", "388", "389", "391", "392", "393"};

// The sentences the desk's notes are made of.
const char *const kNoteSentences[] = {
    "Cliente abituale, preferisce lo scooter con bauletto.",
    "Chiede sempre il casco jet taglia L.",
    "Ha lasciato una cauzione in contanti.",
    "Riconsegna prevista in tarda serata, avvisare il collega di turno.",
    "Pagamento con carta di credito aziendale.",
    "Segnalato un graffio sul parafango posteriore al ritiro.",
    "Richiesto il secondo casco per il passeggero.",
    "Telefonare il giorno prima per confermare l'orario.",
    "Viaggia con la moglie, soggiorna all'hotel Belvedere.",
    "Già noleggiato l'anno scorso, nessun problema.",
    "Patente rinnovata di recente: copia in archivio.",
    "Chiede la fattura intestata alla ditta.",
    "Sconto del 10% concordato con il titolare.",
    "Arriva con il traghetto delle 9:40.",
    "Preferisce la riconsegna all'aeroporto.",
    "Ha dimenticato gli occhiali da sole nel bauletto: restituiti.",
    "Percorso previsto lungo la costiera, più di 150 km al giorno.",
    "Cliente straniero, parla inglese e un po' d'italiano.",
    "Multa per eccesso di velocità notificata dopo il noleggio.",
    "Ricontattare per l'offerta di primavera.",
};

// Real makes and models of a rental fleet, with what their cards and tariffs show.
struct Model {
    // Written as it stands into vehicle, tariff, booking and contract records.
    const char *make;
    const char *model;
    const char *type;
    // Engine size as text; exactly "49" makes vehicle() give the six-character plate.
    const char *cc;
    // Power as text with a decimal comma.
    const char *kw;
    // Licence category, copied into tariffs and contracts.
    const char *licence;
    int daily; // euro a day
};

// Every model is equally likely; its daily rate drives the tariff and contract amounts.
const Model kModels[] = {
    {"Honda", "SH 125i", "Scooter", "125", "9,6", "A1", 35},
    {"Honda", "SH 350i", "Scooter", "330", "21", "A2", 55},
    {"Honda", "PCX 125", "Scooter", "125", "9,2", "A1", 32},
    {"Honda", "Forza 350", "Scooter", "330", "21", "A2", 60},
    {"Honda", "X-ADV 750", "Motocicletta", "745", "43,1", "A", 110},
    {"Honda", "CRF1100L Africa Twin", "Motocicletta", "1084", "75", "A", 140},
    {"Piaggio", "Liberty 125", "Scooter", "124", "7,9", "A1", 28},
    {"Piaggio", "Beverly 300", "Scooter", "278", "18,5", "A2", 50},
    {"Piaggio", "Medley 125", "Scooter", "125", "11", "A1", 33},
    {"Piaggio", "MP3 400", "Scooter", "399", "26", "B", 70},
    {"Vespa", "Primavera 125", "Scooter", "125", "7,9", "A1", 38},
    {"Vespa", "GTS 300", "Scooter", "278", "17,5", "A2", 58},
    {"Vespa", "Sprint 50", "Scooter", "49", "2,3", "AM", 25},
    {"Yamaha", "T-Max 560", "Scooter", "562", "35", "A2", 95},
    {"Yamaha", "X-Max 300", "Scooter", "292", "20,6", "A2", 55},
    {"Yamaha", "NMAX 125", "Scooter", "125", "9", "A1", 32},
    {"Yamaha", "Tracer 9 GT", "Motocicletta", "890", "87,5", "A", 135},
    {"Yamaha", "MT-07", "Motocicletta", "689", "54", "A", 95},
    {"Kymco", "Agility 125", "Scooter", "125", "7,1", "A1", 26},
    {"Kymco", "People S 125", "Scooter", "125", "8,6", "A1", 29},
    {"Kymco", "Xciting S 400", "Scooter", "399", "26,5", "A2", 65},
    {"SYM", "Symphony 125", "Scooter", "125", "7,6", "A1", 26},
    {"Aprilia", "SR GT 125", "Scooter", "125", "11", "A1", 35},
    {"Aprilia", "Tuareg 660", "Motocicletta", "659", "58", "A", 115},
    {"Ducati", "Monster", "Motocicletta", "937", "82", "A", 130},
    {"Ducati", "Multistrada V4", "Motocicletta", "1158", "125", "A", 180},
    {"Ducati", "Scrambler Icon", "Motocicletta", "803", "54", "A", 105},
    {"BMW", "R 1250 GS", "Motocicletta", "1254", "100", "A", 170},
    {"BMW", "C 400 X", "Scooter", "350", "25", "A2", 65},
    {"Triumph", "Tiger 900", "Motocicletta", "888", "69", "A", 140},
    {"Kawasaki", "Z650", "Motocicletta", "649", "50,2", "A", 90},
    {"Suzuki", "Burgman 400", "Scooter", "400", "23", "A2", 60},
    {"Moto Guzzi", "V85 TT", "Motocicletta", "853", "56", "A", 120},
    {"Benelli", "TRK 502", "Motocicletta", "500", "35", "A2", 80},
    {"KTM", "390 Duke", "Motocicletta", "373", "32", "A2", 75},
    {"Peugeot", "Django 125", "Scooter", "125", "7,5", "A1", 30},
};

const char *const kColours[] = {"Bianco perla", "Nero opaco",   "Grigio", "Rosso", "Blu",
                                "Azzurro",      "Verde salvia", "Giallo", "Beige", "Argento"};
// Places where bookings and contracts start and end.
const char *const kBranches[] = {"Sede centrale",      "Stazione centrale", "Aeroporto",
                                 "Porto turistico",    "Centro storico",    "Hotel del cliente",
                                 "Lungomare - chiosco"};
// Indexed by month - 1 for the booking's Mese fields.
const char *const kMonths[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                               "Maggio",    "Giugno",   "Luglio",   "Agosto",
                               "Settembre", "Ottobre",  "Novembre", "Dicembre"};
const char *const kInsurers[] = {"UnipolSai Assicurazioni", "Generali Italia",
                                 "Allianz S.p.A.",          "Reale Mutua",
                                 "AXA Assicurazioni",       "Vittoria Assicurazioni"};
// Offices a licence is issued by.
const char *const kLicenceOffices[] = {"MIT-UCO", "Motorizzazione civile", "Prefettura",
                                       "Ministero dei Trasporti"};

// Owner name for most vehicles and holder name on every tariff.
const char *const kFirm = "Noleggi Riviera S.r.l.";

// Zero-padded day, month and year: 5 March 2024 gives "05/03/2024".
QString date(QDate d)
{
    return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
}

// Euros with a decimal comma: 6350 cents gives "63,50", and 5 gives "0,05".
QString money(int cents)
{
    return QString::asprintf("%d,%02d", cents / 100, cents % 100);
}

// A note of 0 to 250 characters; about a third of the records have none.
QString note(Draw &d)
{
    if (d.chance(33))
        return QString();
    // The length is drawn first, and the sentences only fill up to it.
    const int length = d.between(1, 250);
    QString text;
    const char *last = nullptr;
    // Whole sentences are appended until the text reaches the length, so a 30-character target
    // takes one sentence, then gets cut.
    while (text.size() < length) {
        const char *sentence = d.pick(kNoteSentences);
        // A sentence equal to the one just added is skipped before any separator goes in, so no
        // sentence ever directly follows itself; with twenty sentences the loop always moves on.
        if (sentence == last)
            continue;
        last = sentence;
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUtf8(sentence);
    }
    // The cut can fall mid-word or on a space; trimming drops that space, so the text can be one
    // character shorter than drawn.
    text.truncate(length);
    return text.trimmed();
}

// Letters of a name as a codice fiscale reads them: accents dropped, capitals only.
QString plainLetters(const QString &name)
{
    QString out;
    // Decomposition splits an accented letter into its base and a combining mark; the mark is not
    // a plain ASCII letter and is dropped, so "Nicolò" gives "NICOLO" and "D'Angelo" gives
    // "DANGELO".
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.isLetter() && c.unicode() < 128)
            out += c.toUpper();
    return out;
}

// Three letters of a surname or a given name, as the tax code takes them.
QString nameCode(const QString &name, bool given)
{
    QString consonants, vowels;
    for (const QChar c : plainLetters(name))
        (QStringLiteral("AEIOU").contains(c) ? vowels : consonants) += c;
    // A given name with four or more consonants takes the first, third and fourth: "Giuseppe" has
    // G, S, P, P and gives "GPP".
    if (given && consonants.size() >= 4)
        return QString(consonants[0]) + consonants[2] + consonants[3];
    // Otherwise consonants, then vowels, then X as padding: "Sala" gives "SLA", "Luca" gives
    // "LCU", and a two-letter surname such as "Fo" would give "FOX".
    return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

QString codiceFiscale(const QString &surname, const QString &given, QDate birth, bool female,
                      const Town &town)
{
    // Fifteen characters: the two name codes, a two-digit year, a month letter from the
    // twelve-letter string, the day and the birth town's code; one check letter follows.
    QString cf = nameCode(surname, false) + nameCode(given, true);
    cf += QString::asprintf("%02d", birth.year() % 100);
    cf += QLatin1Char("ABCDEHLMPRST"[birth.month() - 1]);
    // A woman born on the 7th gets "47", a man "07".
    cf += QString::asprintf("%02d", birth.day() + (female ? 40 : 0));
    cf += QLatin1String(town.code);
    static const int odd[] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                              20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    // Characters in positions 1, 3, 5 and so on, counted from one, go through the odd table; the
    // others add their own value, with digits and letters both counted from 0. The sum modulo 26
    // picks the check letter.
    for (int i = 0; i < cf.size(); ++i) {
        // Every character here is a capital ASCII letter or a digit, as plainLetters, the month
        // string and the town codes give, so value stays in 0..25.
        const char c = cf[i].toLatin1();
        const int value = c >= '0' && c <= '9' ? c - '0' : c - 'A';
        sum += i % 2 == 0 ? odd[value] : value;
    }
    return cf + QLatin1Char(char('A' + sum % 26));
}

// Lower-case plain letters only, so "D'Angelo" becomes "dangelo" in a mail address.
QString mailPart(const QString &s)
{
    return plainLetters(s).toLower();
}

QString mobile(Draw &d)
{
    return QString::fromLatin1(d.pick(kMobile)) + u' ' + d.digits(7);
}

// Customer k: the same person in the customer archive, the bookings and the contracts.
struct PersonData {
    // Strings already formatted for the record fields; name is the surname followed by the given
    // names.
    QString surname, given, name, sex, street, cf, phone, email, birthDate;
    // Point into kTowns, which lasts for the whole program, so copies of PersonData stay valid.
    const Town *home, *birthTown;
    QDate birth;
};

// Everything comes from Draw(Person, k) alone, in a fixed order, so person(k) is the same wherever
// it is called; moving or adding a draw here changes customer k in every archive at once.
PersonData person(int k)
{
    Draw d(Person, quint64(k));
    PersonData p;
    p.surname = QString::fromUtf8(d.pick(kSurnames));
    const Given &first = d.pick(kGiven);
    p.given = QString::fromUtf8(first.name);
    // One customer in five has a second given name of the same sex.
    if (d.chance(20)) {
        // Up to eight tries to find another name of the same sex; if none turns up, the customer
        // keeps one given name.
        for (int tries = 0; tries < 8; ++tries) {
            const Given &second = d.pick(kGiven);
            if (second.sex == first.sex && second.name != first.name) {
                p.given += u' ' + QString::fromUtf8(second.name);
                break;
            }
        }
    }
    p.name = p.surname + u' ' + p.given;
    // The sex follows the first given name only.
    p.sex = QString(QLatin1Char(first.sex));
    p.home = &d.pick(kTowns);
    // Six in ten are born in their home town; the rest draw a town again, which can also be the
    // home one.
    p.birthTown = d.chance(60) ? p.home : &d.pick(kTowns);
    // 56 × 365 = 20440 days from 1 January 1950, so birth dates run to late 2005.
    p.birth = QDate(1950, 1, 1).addDays(d.below(56 * 365));
    p.birthDate = date(p.birth);
    p.street = QString::fromUtf8(d.pick(kStreets)) + QStringLiteral(", ") +
               QString::number(d.between(1, 180)) +
               (d.chance(10) ? QStringLiteral("/B") : QString());
    p.cf = codiceFiscale(p.surname, p.given, p.birth, first.sex == 'F', *p.birthTown);
    p.phone = mobile(d);
    const QString at = QString::fromLatin1(d.pick(kMailHosts));
    // Only the first given name is used: "Anna" with "D'Amico" gives "anna.damico", with a number
    // from 1 to 99 added for four in ten.
    p.email = mailPart(p.given.section(u' ', 0, 0)) + u'.' + mailPart(p.surname) +
              (d.chance(40) ? QString::number(d.between(1, 99)) : QString()) + u'@' + at;
    return p;
}

// Vehicle k of the fleet.
struct VehicleData {
    const Model *model;
    QString plate, colour;
};

// Draw(Vehicle, k) alone decides model, plate and colour, so bookings and contracts that name
// vehicle k agree with the fleet archive.
VehicleData vehicle(int k)
{
    Draw d(Vehicle, quint64(k));
    VehicleData v;
    v.model = &d.pick(kModels);
    // Mopeds carry the six-character plate, motorbikes and scooters two letters and five digits.
    v.plate = QLatin1String(v.model->cc) == QLatin1String("49")
                  ? QStringLiteral("X") + d.letters(1) + d.digits(1) + d.letters(3)
                  : d.letters(2) + d.digits(5);
    v.colour = QString::fromUtf8(d.pick(kColours));
    return v;
}

QString makeModel(const Model &m)
{
    return QString::fromUtf8(m.make) + u' ' + QString::fromUtf8(m.model);
}

// "U1", a letter, six digits and a letter, drawn from the caller's Draw, so each use moves that
// record's stream on.
QString licenceNumber(Draw &d)
{
    return QStringLiteral("U1") + d.letters(1) + d.digits(6) + d.letters(1);
}

// Writes `count` records in large blocks, each filled by fill(record, n) with n from 1.
template <class Fill>
void writeRecords(const QString &path, const records::RecordLayout &layout, int count, Fill fill)
{
    QFile file(path);
    // Truncate replaces any existing file instead of appending to it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // One Record serves every n, and the blank bytes of a fresh one restore it before each fill.
    records::Record r(layout);
    // Every record starts blank: a field left empty keeps nothing of the record before.
    const QByteArray blank = r.bytes();
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        r.setBytes(blank);
        fill(r, n);
        block += r.bytes();
        // Records collect in memory until the block reaches 4 MiB (1 << 22 bytes) or the last
        // record is in; with count 0 the loop never runs and the file is left empty.
        if (block.size() >= (1 << 22) || n == count) {
            // A short write ends the program through qFatal.
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

} // namespace

// Customer n is person(n) plus fields drawn from Draw(Customer, n), so draws added here leave
// person(n) and the other archives alone.
void fillCustomer(records::Record &r, int n)
{
    const PersonData p = person(n);
    Draw d(Customer, quint64(n));
    r.set(u"Cognome", p.surname);
    r.set(u"Nome", p.given);
    // About one customer in eight is a firm; a firm always gets a company name, an office phone, a
    // PEC address, a VAT number, a destination code and an IBAN.
    const bool firm = d.chance(12);
    r.set(u"Ditta", firm ? p.surname + QStringLiteral(" Servizi Turistici S.r.l.") : QString());
    r.set(u"Sesso", p.sex);
    r.set(u"Recapito", d.chance(30) ? QStringLiteral("Hotel ") + QString::fromUtf8(d.pick(kStreets))
                                    : QString());
    r.set(u"IndirizzoRes", p.street);
    r.set(u"ProvRes", QLatin1String(p.home->province));
    r.set(u"ComuneRes", QString::fromUtf8(p.home->name));
    r.set(u"CapRes", QLatin1String(p.home->cap));
    r.set(u"DataNasc", p.birthDate);
    r.set(u"ComuneNasc", QString::fromUtf8(p.birthTown->name));
    r.set(u"ProvNasc", QLatin1String(p.birthTown->province));
    r.set(u"TelCasa",
          d.chance(30) ? QStringLiteral("0") + d.digits(2) + u' ' + d.digits(7) : QString());
    r.set(u"TelUff", firm ? QStringLiteral("0") + d.digits(2) + u' ' + d.digits(6) : QString());
    r.set(u"TelCel", p.phone);
    r.set(u"Pec", firm ? mailPart(p.surname) + QStringLiteral("servizi@pec.it") : QString());
    r.set(u"Email", p.email);
    r.set(u"CodFisc", p.cf);
    r.set(u"Carta", QStringLiteral("CA") + d.digits(5) + d.letters(2));
    r.set(u"ScadeCarta", date(QDate(2025, 1, 1).addDays(d.below(3650))));
    r.set(u"PartitaIva", firm ? d.digits(11) : QString());
    // Every firm has an IBAN, and so does one in five of the others: "IT", two digits, a letter
    // and 22 digits.
    r.set(u"Iban", firm || d.chance(20) ? QStringLiteral("IT") + d.digits(2) + d.letters(1) +
                                              d.digits(10) + d.digits(12)
                                        : QString());
    const char *const licences[] = {"A", "A1", "A2", "B", "AM"};
    r.set(u"TipoPat", QLatin1String(d.pick(licences)));
    r.set(u"NumPat", licenceNumber(d));
    r.set(u"EnteRil", QString::fromUtf8(d.pick(kLicenceOffices)));
    // Licences are issued within 5000 days from 1 January 2010 and expire ten years later.
    const QDate issued = QDate(2010, 1, 1).addDays(d.below(5000));
    r.set(u"DataRil", date(issued));
    r.set(u"DataSca", date(issued.addYears(10)));
    // One record in ten names a second driver, a customer drawn from 1..kDeskCustomers, who can be
    // this customer too.
    r.set(u"Conducente", d.chance(10) ? person(d.between(1, kDeskCustomers)).name +
                                            QStringLiteral(", patente ") + licenceNumber(d)
                                      : QString());
    r.set(u"Questioni", d.chance(5) ? QString::fromUtf8(d.pick(kNoteSentences)) : QString());
    r.set(u"Note", note(d));
    r.set(u"CodiceDest", firm ? d.letters(3) + d.digits(1) + d.letters(3) : QString());
    // Set through setYesNo rather than set; 14 in a hundred are marked.
    r.setYesNo(u"Ricontatta", d.chance(14));
    // 8 in a hundred get a document path and its description.
    if (d.chance(8)) {
        r.set(u"File01", QStringLiteral("Documenti/") + plainLetters(p.surname) +
                             QStringLiteral("_patente.pdf"));
        r.set(u"Desc01", QStringLiteral("Patente di guida, fronte e retro"));
    }
}

// Vehicle n is vehicle(n) plus fields from Draw(Fleet, n); due is either empty or a dd/mm/yyyy
// date.
void fillVehicle(records::Record &r, int n, const QString &due)
{
    const VehicleData v = vehicle(n);
    Draw d(Fleet, quint64(n));
    const Model &m = *v.model;
    r.set(u"Tipo", QLatin1String(m.type));
    r.set(u"Destinazione", QStringLiteral("Noleggio senza conducente"));
    r.set(u"Marca", QString::fromUtf8(m.make));
    r.set(u"Modello", QString::fromUtf8(m.model));
    r.set(u"Targa", v.plate);
    // Model year from 2018 to 2024.
    const int year = d.between(2018, 2024);
    r.set(u"Anno", QString::number(year));
    r.set(u"Colore", v.colour);
    r.set(u"Telaio", d.letters(3) + d.digits(7));
    r.set(u"Pneumatici", QStringLiteral("Michelin City Grip 2, anteriore 120/70-14, posteriore "
                                        "140/60-14, cambiati a ") +
                             QString::number(d.between(5, 30)) + QStringLiteral(".000 km"));
    // "Disponibile" is listed twice, so half the vehicles are available and a quarter each are in
    // the other two states.
    const char *const states[] = {"Disponibile", "Disponibile", "Noleggiato", "In manutenzione"};
    r.set(u"Stato", QLatin1String(d.pick(states)));
    r.set(u"Chilometri", QString::number(d.between(800, 60000)));
    r.set(u"Lettura", date(QDate(2024, 1, 1).addDays(d.below(366))));
    r.set(u"Alimentazione", QStringLiteral("Benzina"));
    r.set(u"Cilindrata", QLatin1String(m.cc));
    r.set(u"KW", QLatin1String(m.kw));
    r.set(u"Ambiente", QStringLiteral("Euro 5"));
    r.set(u"Posti", QStringLiteral("2"));
    r.set(u"Portata", QString::number(d.between(160, 210)) + QStringLiteral(" kg"));
    r.set(u"Compagnia", QString::fromUtf8(d.pick(kInsurers)));
    r.set(u"TelAssicuratore", QStringLiteral("800 ") + d.digits(6));
    r.set(u"Polizza", QString::number(d.between(1, 9)) + u'/' + d.digits(5) + u'/' + d.digits(9));
    r.set(u"Incidenti", d.chance(15) ? QString::fromUtf8(d.pick(kNoteSentences)) : QString());
    r.set(u"Proprietario",
          d.chance(70) ? QString::fromLatin1(kFirm) : QStringLiteral("Leasys Rent S.p.A."));
    r.set(u"Meccanico", QStringLiteral("Officina Moto ") + QString::fromUtf8(d.pick(kSurnames)));
    r.set(u"TelMeccanico", QStringLiteral("0") + d.digits(2) + u' ' + d.digits(7));
    // With due empty, each of the four deadlines is its own draw within 730 days of 1 January
    // 2024; otherwise all four carry due.
    for (const char16_t *field :
         {u"ScadRevisione", u"ScadTagliando", u"ScadAssicurazione", u"ScadBollo"})
        r.set(field, due.isEmpty() ? date(QDate(2024, 1, 1).addDays(d.below(730))) : due);
    r.set(u"Note", note(d));
    if (d.chance(60)) {
        r.set(u"File01", QStringLiteral("Foto/") + v.plate + QStringLiteral(".jpg"));
        r.set(u"Desc01", QStringLiteral("Foto del veicolo"));
    }
}

// A random model and plan drawn from Draw(Tariff, n) alone, with no link to the fleet's vehicle
// numbers.
void fillTariff(records::Record &r, int n)
{
    Draw d(Tariff, quint64(n));
    const Model &m = d.pick(kModels);
    struct Plan {
        const char *name;
        const char *span;
        int days;
    };
    // days is how many daily rates a plan charges; 0 marks the half day.
    static const Plan plans[] = {{"Giornaliera", "1 giorno", 1}, {"Weekend", "weekend", 2},
                                 {"Settimanale", "7 giorni", 7}, {"Mezza giornata", "4 ore", 0},
                                 {"Tre giorni", "3 giorni", 3},  {"Mensile", "30 giorni", 30}};
    const Plan &plan = d.pick(plans);
    // The empty entry leaves Listino blank for one tariff in five.
    static const char *const lists[] = {"Estate 2024", "Inverno 2024", "Alta stagione 2024",
                                        "Tariffe weekend", ""};
    // daily is in euros, so daily × days × 90 is 90% of the full charge in cents, and the half day
    // is 60% of one day; 0 to 150 cents are added. A 35-euro model on the weekend plan costs 6300
    // to 6450 cents, "63,00" to "64,50".
    const int cents = (plan.days ? m.daily * plan.days * 90 : m.daily * 60) + d.below(4) * 50;
    const QString name = makeModel(m);
    r.set(u"Tariffa", QLatin1String(plan.name));
    r.set(u"Descrizione", name + QStringLiteral(" - ") + QLatin1String(plan.span));
    // The first three plain letters of the make, a dash and n, for example "HON-17"; n keeps each
    // code distinct.
    r.set(u"Codice", plainLetters(QString::fromUtf8(m.make)).left(3) + u'-' + QString::number(n));
    r.set(u"Importo", money(cents));
    r.set(u"Conteggio", QStringLiteral("Il noleggio si conta a periodi di 24 ore dal ritiro; "
                                       "un ritardo oltre le due ore si conta come un giorno "
                                       "intero."));
    r.set(u"Eccedenza", d.chance(50) ? QStringLiteral("Chilometraggio illimitato")
                                     : QStringLiteral("0,25 € al km oltre 150 km al giorno"));
    r.set(u"Veicolo", QLatin1String(m.type));
    r.set(u"Classe", QStringLiteral("Euro 5"));
    r.set(u"Alimentazione", QLatin1String(m.cc));
    r.set(u"Posti", QStringLiteral("2"));
    r.set(u"Ritiro", QStringLiteral("Sede centrale, dalle 8:30 alle 19:30; in aeroporto su "
                                    "prenotazione."));
    r.set(u"Riconsegna", QStringLiteral("Entro l'orario di ritiro del giorno di fine, con il "
                                        "pieno."));
    r.set(u"Listino", QLatin1String(d.pick(lists)));
    r.set(u"PrezzoList", money(cents));
    r.set(u"DescList", name + QStringLiteral(" - ") + QLatin1String(plan.span));
    r.set(u"Pagamento", QStringLiteral("Carta di credito, bancomat o contanti"));
    r.set(u"Banca", QStringLiteral("Intesa Sanpaolo, filiale di Sorrento"));
    // A deposit of 100 to 600 euros, in whole hundreds.
    r.set(u"Cauzione", money(d.between(1, 6) * 10000));
    r.set(u"Iban", QStringLiteral("IT60X0542811101000000123456"));
    r.set(u"Intestatario", QString::fromLatin1(kFirm));
    r.set(u"Note", note(d));
    r.set(u"Patente", QLatin1String(m.licence));
    r.set(u"Documenti", QStringLiteral("Patente valida e documento d'identità; per i clienti "
                                       "stranieri il passaporto."));
    r.set(u"Assicurazioni", QStringLiteral("RC, furto e incendio con franchigia di 500 €; "
                                           "kasko facoltativa."));
    r.set(u"Requisiti", QStringLiteral("Età minima 18 anni, 21 per le moto oltre 35 kW; "
                                       "patente da almeno un anno."));
}

void fillBooking(records::Record &r, int n, int year)
{
    // The year is folded into the seed, so booking 1 of 2024 and booking 1 of 2025 differ; the
    // customer and vehicle numbers are drawn first.
    Draw d(Booking, quint64(n) * 4096 + quint64(year));
    const PersonData p = person(d.between(1, kDeskCustomers));
    const VehicleData v = vehicle(d.between(1, kDeskFleet));
    // Any day of the year, 29 February included in a leap year.
    const QDate start = QDate(year, 1, 1).addDays(d.below(QDate(year, 1, 1).daysInYear()));
    // A return 0 to 7 days later can fall in the next year, and side() then writes that year.
    const QDate end = start.addDays(d.between(0, 7));
    // Sets the eight fields of one side, each named by a prefix plus the suffix, such as
    // "GiornoRit" or "OraRic".
    const auto side = [&](const char16_t *suffix, QDate day, int hour, int minute,
                          const QString &branch) {
        const QString s = QString::fromUtf16(suffix);
        r.set(QStringLiteral("Giorno") + s, QString::asprintf("%02d", day.day()));
        r.set(QStringLiteral("Mese") + s, QLatin1String(kMonths[day.month() - 1]));
        r.set(QStringLiteral("Anno") + s, QString::number(day.year()));
        r.set(QStringLiteral("Data") + s, date(day));
        r.set(QStringLiteral("Ore") + s, QString::asprintf("%02d", hour));
        r.set(QStringLiteral("Minuti") + s, QString::asprintf("%02d", minute));
        r.set(QStringLiteral("Ora") + s, QString::asprintf("%02d:%02d", hour, minute));
        r.set(QStringLiteral("Sede") + s, branch);
    };
    const QString branch = QString::fromUtf8(d.pick(kBranches));
    // A rental of the same day comes back a few hours later.
    const int pickUp = d.between(8, 18);
    side(u"Rit", start, pickUp, d.below(4) * 15, branch);
    // pickUp is at most 18, so the same-day range pickUp + 1..20 is never empty; minutes are 0,
    // 15, 30 or 45, and three returns in four go back to the pickup branch.
    side(u"Ric", end, end == start ? d.between(pickUp + 1, 20) : d.between(8, 20), d.below(4) * 15,
         d.chance(75) ? branch : QString::fromUtf8(d.pick(kBranches)));
    const Model &m = *v.model;
    r.set(u"Veicolo", QLatin1String(m.type));
    r.set(u"Marca", QString::fromUtf8(m.make));
    r.set(u"Modello", QString::fromUtf8(m.model));
    r.set(u"Colore", v.colour);
    r.set(u"Posti", QStringLiteral("2"));
    r.set(u"Targa", v.plate);
    r.set(u"Alimentazione", QStringLiteral("Benzina"));
    r.set(u"Cliente", p.name);
    r.set(u"CodFisc", p.cf);
    // Half the bookings give the home street and town, the rest a hotel on a street from the list.
    r.set(u"Recapito", d.chance(50)
                           ? p.street + QStringLiteral(", ") + QString::fromUtf8(p.home->name)
                           : QStringLiteral("Hotel ") + QString::fromUtf8(d.pick(kStreets)));
    r.set(u"TelCel", p.phone);
    r.set(u"Email", p.email);
}

void fillContract(records::Record &r, int n)
{
    // Contract n comes from Draw(Contract, n); the customer and vehicle are drawn by number, as in
    // bookings.
    Draw d(Contract, quint64(n));
    const PersonData p = person(d.between(1, kDeskCustomers));
    const VehicleData v = vehicle(d.between(1, kDeskFleet));
    const Model &m = *v.model;
    // 6 × 365 = 2190 days from 1 January 2020, so starts run to the end of 2025.
    const QDate start = QDate(2020, 1, 1).addDays(d.below(6 * 365));
    // 0 is a same-day rental charged as one day, and only 7 gives the weekly tariff.
    const int days = d.between(0, 7);
    const QDate end = start.addDays(days);
    r.set(u"Ditta", QString::fromLatin1(kFirm) +
                        QStringLiteral(" - Via Marina Grande 12, 80067 Sorrento (NA) - P. IVA "
                                       "01234567890"));
    r.set(u"NumContratto",
          QStringLiteral("Tel. 081 8781234 - info@noleggiriviera.it - www.noleggiriviera.it"));
    r.set(u"Data", date(start));
    r.set(u"Luogo", QStringLiteral("Sorrento"));
    r.set(u"Cliente", p.name);
    r.set(u"Sesso", p.sex);
    r.set(u"IndirizzoRes", p.street);
    r.set(u"ComuneRes", QString::fromUtf8(p.home->name));
    r.set(u"ProvRes", QLatin1String(p.home->province));
    r.set(u"CapRes", QLatin1String(p.home->cap));
    r.set(u"CodFisc", p.cf);
    r.set(u"Recapito", p.phone);
    r.set(u"DataNasc", p.birthDate);
    r.set(u"ComuneNasc", QString::fromUtf8(p.birthTown->name));
    r.set(u"ProvNasc", QLatin1String(p.birthTown->province));
    r.set(u"TipoPat", QLatin1String(m.licence));
    r.set(u"NumPat", licenceNumber(d));
    r.set(u"EnteRil", QString::fromUtf8(d.pick(kLicenceOffices)));
    const QDate issued = QDate(2008, 1, 1).addDays(d.below(5000));
    r.set(u"DataRil", date(issued));
    r.set(u"DataSca", date(issued.addYears(10)));
    r.set(u"Conducente", d.chance(8) ? person(d.between(1, kDeskCustomers)).name : QString());
    r.set(u"Veicolo", QLatin1String(m.type));
    r.set(u"Marca", makeModel(m));
    r.set(u"Colore", v.colour);
    r.set(u"Alimentazione", QStringLiteral("Benzina"));
    r.set(u"Targa", v.plate);
    r.set(u"Posti", QStringLiteral("2"));
    const char *const extras[] = {"Casco", "Casco e bauletto", "Due caschi e bauletto",
                                  "Casco, bauletto e portapacchi", "Due caschi"};
    r.set(u"Impianti", QLatin1String(d.pick(extras)));
    r.set(u"Tariffa", days >= 7 ? QStringLiteral("Settimanale") : QStringLiteral("Giornaliera"));
    r.set(u"Conteggio", QStringLiteral("Periodi di 24 ore dal ritiro; un ritardo oltre le due "
                                       "ore si conta come un giorno intero."));
    r.set(u"Eccedenza", QStringLiteral("0,25 € al km oltre 150 km al giorno"));
    r.set(u"Importo", money(m.daily * 100));
    // The daily rate times the days, at least one: a 55-euro model for 3 days gives "165,00", and
    // for 0 days "55,00".
    r.set(u"Totale", money(m.daily * 100 * std::max(days, 1)));
    r.set(u"DataInizio", date(start));
    const int pickUp = d.between(8, 18);
    r.set(u"OraInizio", QString::asprintf("%02d:%02d", pickUp, d.below(4) * 15));
    r.set(u"SedeRit", QString::fromUtf8(d.pick(kBranches)));
    r.set(u"DataFine", date(end));
    // A same-day contract ends after pickUp, as in fillBooking.
    r.set(u"OraFine",
          QString::asprintf("%02d:%02d", days == 0 ? d.between(pickUp + 1, 20) : d.between(8, 20),
                            d.below(4) * 15));
    r.set(u"SedeRic", QString::fromUtf8(d.pick(kBranches)));
    r.set(u"TotGiorni", QString::number(std::max(days, 1)));
    const char *const levels[] = {"Pieno", "3/4", "1/2", "1/4", "Riserva"};
    r.set(u"Livello", QLatin1String(d.pick(levels)));
    const int km = d.between(800, 60000);
    r.set(u"KmParte", QString::number(km));
    // 10 to 200 km per charged day, added to the starting reading.
    r.set(u"KmRientro", QString::number(km + d.between(10, 200) * std::max(days, 1)));
    r.set(u"Cauzione", money(d.between(1, 6) * 10000));
    r.set(u"Difetti", d.chance(20) ? QStringLiteral("Graffio sul parafango posteriore; "
                                                    "specchietto sinistro segnato.")
                                   : QString());
    r.set(u"Pagamento",
          d.chance(70) ? QStringLiteral("Carta di credito") : QStringLiteral("Contanti"));
    r.set(u"Foro", QStringLiteral("Foro di Torre Annunziata"));
    r.set(u"Assicurazioni", QStringLiteral("RC, furto e incendio con franchigia di 500 €."));
    r.set(u"Privacy", QStringLiteral("Il cliente acconsente al trattamento dei dati personali "
                                     "ai sensi del Regolamento UE 2016/679."));
    r.set(u"Note", note(d));
    // Set through setYesNo; 10 in a hundred are marked.
    r.setYesNo(u"DaSaldare", d.chance(10));
}

void writeCustomers(const QString &path, int count)
{
    // Each writer pairs a layout from records with its fill function.
    writeRecords(path, records::TRecCliente(), count, fillCustomer);
}

void writeVehicles(const QString &path, int count, const QString &due)
{
    // The lambda passes due on to every vehicle.
    writeRecords(path, records::TRecVeicolo(), count,
                 [&due](records::Record &r, int n) { fillVehicle(r, n, due); });
}

void writeTariffs(const QString &path, int count)
{
    writeRecords(path, records::TRecTariffa(), count, fillTariff);
}

void writeBookings(const QString &path, int count, int year)
{
    // year is captured by value and passed to each booking's seed and dates.
    writeRecords(path, records::TRecPrenotazione(), count,
                 [year](records::Record &r, int n) { fillBooking(r, n, year); });
}

void writeContracts(const QString &path, int count)
{
    writeRecords(path, records::TRecContratto(), count, fillContract);
}

} // namespace bench
