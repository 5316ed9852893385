/*
 * Checks Italian tax codes, partita IVA numbers, card numbers and IBANs, and words the answer the
 * desk shows. The low-level checks run the check-digit sums on the text: per-position weight
 * tables for the codice fiscale, alternate doubling for the partita IVA and cards, and a remainder
 * by 97 taken in chunks for the IBAN. Each Verdict function calls them. It first refuses a wrong
 * length with a message that keeps the dialog open, then adds the issuing VAT office or the card
 * family to a positive answer.
 */
#include "core/checks/Checks.h"

#include "core/codec/Cp1252.h"
#include "core/text/Text.h"

#include <array>

namespace checks {
namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isAsciiUpper(QChar c)
{
    return c.unicode() >= 'A' && c.unicode() <= 'Z';
}

// The official conversion values of the check letter, for 0-9 then A-Z.
constexpr std::array<int, 36> kOdd = {1,  0, 5, 7,  9,  13, 15, 17, 19, 21, 1,  0,
                                      5,  7, 9, 13, 15, 17, 19, 21, 2,  4,  18, 20,
                                      11, 3, 6, 8,  12, 14, 16, 10, 22, 25, 24, 23};
// Weights for the characters at even positions. A digit counts as itself and a letter as its place
// in the alphabet from 0, so both '3' and 'D' give 3.
constexpr std::array<int, 36> kEven = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  0,  1,
                                       2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// The index of a character in the tables, or -1 for anything outside 0-9 and A-Z.
int cfIndex(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - '0';
    if (isAsciiUpper(c))
        return 10 + c.unicode() - 'A';
    return -1;
}

struct Office {
    const char *code;
    const char *name;
};

// Looked up by exact three-character text in table order, so "1" or "01" never matches. Two codes
// may name one office, as 101 and 120 do.
const Office kOffices[] = {
    {"001", "Torino"},
    {"002", "Vercelli"},
    {"003", "Novara"},
    {"004", "Cuneo"},
    {"005", "Asti"},
    {"006", "Alessandria"},
    {"007", "Aosta"},
    {"008", "Imperia"},
    {"009", "Savona"},
    {"010", "Genova 1"},
    {"011", "La Spezia"},
    {"012", "Varese"},
    {"013", "Como"},
    {"014", "Sondrio"},
    {"015", "Milano 1"},
    {"016", "Bergamo"},
    {"017", "Brescia 1"},
    {"018", "Pavia"},
    {"019", "Cremona"},
    {"020", "Mantova"},
    {"021", "Bolzano"},
    {"022", "Trento"},
    {"023", "Verona"},
    {"024", "Vicenza"},
    {"025", "Belluno"},
    {"026", "Treviso"},
    {"027", "Venezia"},
    {"028", "Padova"},
    {"029", "Rovigo"},
    {"030", "Udine"},
    {"031", "Gorizia"},
    {"032", "Trieste"},
    {"033", "Piacenza"},
    {"034", "Parma"},
    {"035", "Reggio Emilia"},
    {"036", "Modena"},
    {"037", "Bologna 1"},
    {"038", "Ferrara"},
    {"039", "Ravenna"},
    {"040", "Forl\u00EC"},
    {"041", "Pesaro"},
    {"042", "Ancona"},
    {"043", "Macerata"},
    {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"},
    {"046", "Lucca"},
    {"047", "Pistoia"},
    {"048", "Firenze 1"},
    {"049", "Livorno"},
    {"050", "Pisa"},
    {"051", "Arezzo"},
    {"052", "Siena"},
    {"053", "Grosseto"},
    {"054", "Perugia"},
    {"055", "Terni"},
    {"056", "Viterbo"},
    {"057", "Rieti"},
    {"058", "Roma 1"},
    {"059", "Latina"},
    {"060", "Frosinone"},
    {"061", "Caserta"},
    {"062", "Benevento"},
    {"063", "Napoli 1"},
    {"064", "Avellino"},
    {"065", "Salerno"},
    {"066", "Aquila"},
    {"067", "Teramo"},
    {"068", "Pescara"},
    {"069", "Chieti"},
    {"070", "Campobasso"},
    {"071", "Foggia"},
    {"072", "Bari"},
    {"073", "Taranto"},
    {"074", "Brindisi"},
    {"075", "Lecce"},
    {"076", "Potenza"},
    {"077", "Matera"},
    {"078", "Cosenza"},
    {"079", "Catanzaro"},
    {"080", "Reggio Calabria"},
    {"081", "Trapani"},
    {"082", "Palermo"},
    {"083", "Messina"},
    {"084", "Agrigento"},
    {"085", "Caltanissetta"},
    {"086", "Enna"},
    {"087", "Catania"},
    {"088", "Ragusa"},
    {"089", "Siracusa"},
    {"090", "Sassari"},
    {"091", "Nuoro"},
    {"092", "Cagliari"},
    {"093", "Pordenone"},
    {"094", "Isernia"},
    {"095", "Oristano"},
    {"096", "Monza (Milano 2)"},
    {"097", "Prato (Firenze 2)"},
    {"098", "Brescia 2"},
    {"099", "Chiavari (Genova 2)"},
    {"100", "Roma 2"},
    {"101", "Bologna 2"},
    {"102", "Napoli 2"},
    {"120", "Bologna 2"},
    {"121", "Napoli 2"},
};

// The blank line between the paragraphs of a verdict's message.
const QString kBreak = QStringLiteral("\r\n\r\n");

} // namespace

bool CheckCodiceFiscale(const QString &code)
{
    // The length is checked before any at(), which keeps the fifteen reads and the check letter in
    // range.
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const int index = cfIndex(code.at(i));
        if (index < 0)
            return false;
        // Positions count from 1: the first character sits at an odd one.
        sum += (i % 2 == 0) ? kOdd[index] : kEven[index];
    }
    // The check letter is the sum modulo 26 counted from 'A': a sum of 27 leaves 1 and asks for
    // 'B'. A lower-case letter never matches, which is why the verdict upper-cases first.
    return code.at(15).unicode() == 'A' + sum % 26;
}

bool CheckPartitaIva(const QString &text)
{
    if (text.size() != 11 || !text::IsAllDigits(text))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = text.at(i).unicode() - '0';
        // Digits at odd positions (even i) count as they stand. The others are doubled, and a
        // double above 9 loses 9: 7 becomes 14, then 5.
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int twice = 2 * d;
            sum += twice < 10 ? twice : twice - 9;
        }
    }
    // The outer % 10 turns a sum ending in 0 into check 0 rather than 10.
    const int check = (10 - sum % 10) % 10;
    return text.at(10).unicode() - '0' == check;
}

QString VatOffice(const QString &code)
{
    for (const Office &o : kOffices)
        if (code == QLatin1String(o.code))
            return QString::fromUtf8(o.name);
    return QString();
}

QString CardDigits(const QString &text)
{
    // Encoding first makes the limit 20 stored bytes. From "1234-5678-9012-3456-7890" only
    // "1234-5678-9012-3456-" is read, giving 16 digits. A character without an equivalent takes
    // one byte, as '?'.
    const QByteArray stored = cp1252::encode(text).left(20);
    QString digits;
    for (char c : stored)
        if (c >= '0' && c <= '9')
            digits.append(QLatin1Char(c));
    return digits;
}

bool LuhnValid(const QString &digits)
{
    const qsizetype n = digits.size();
    // A single digit leaves the sum at 0, so "0" alone passes.
    if (n < 1)
        return false;
    int sum = 0;
    // p runs over every digit but the check digit. The one just before it (p = n - 1) is doubled,
    // and so is every second one going left. For "59", 5 doubles to 10 and loses 9 to give 1, and
    // the check (10 - 1) % 10 = 9 matches.
    for (qsizetype p = 1; p < n; ++p) {
        int d = digits.at(p - 1).unicode() - '0';
        if ((n - p) % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    const int check = (10 - sum % 10) % 10;
    return digits.at(n - 1).unicode() - '0' == check;
}

int CheckCreditCard(const QString &text)
{
    const QString digits = CardDigits(text);
    if (!LuhnValid(digits))
        return 0;
    // digits holds at least one digit here, since LuhnValid refuses the empty text. A first digit
    // 3 gives 1, 4 gives 2, 5 gives 3 and 6 gives 4, while 2 gives 0, the same as a failed check.
    return digits.at(0).unicode() - '0' - 2;
}

QString CardFamily(const QString &text)
{
    switch (CheckCreditCard(text)) {
    case 1: {
        // The prefix comes from the trimmed text, not from the digits, so "3 4..." gives "3 " and
        // no family.
        const QString first = text::TakeLeft(text::Trim(text), 2);
        if (first == QLatin1String("30") || first == QLatin1String("36") ||
            first == QLatin1String("38"))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (first == QLatin1String("34") || first == QLatin1String("37"))
            return QStringLiteral("American Express");
        if (first == QLatin1String("31") || first == QLatin1String("33") ||
            first == QLatin1String("35"))
            return QStringLiteral("JCB");
        return QString();
    }
    case 2:
        return QStringLiteral("Visa");
    case 3:
        return QStringLiteral("MasterCard");
    case 4:
        return QStringLiteral("Discover");
    // Zero means either a failed check or a right number starting with 2, so the check runs again
    // before the four-digit prefix is read.
    case 0: {
        // The MasterCard numbers issued since 2017 begin 2221 to 2720.
        const QString digits = CardDigits(text);
        if (digits.size() >= 4 && LuhnValid(digits)) {
            const int head = digits.left(4).toInt();
            if (head >= 2221 && head <= 2720)
                return QStringLiteral("MasterCard");
        }
        return QString();
    }
    default:
        return QString();
    }
}

QString IbanLettersToDigits(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (isAsciiUpper(c))
            out += QString::number(c.unicode() - 'A' + 10);
        else
            out += c;
    }
    return out;
}

int IbanMod97(const QString &text)
{
    QString s = text::UpperCase(text);
    // Only a leading "IBAN" is the prefix some people write: the same letters further on
    // belong to the account.
    if (s.startsWith(QLatin1String("IBAN")))
        s.remove(0, 4);
    // The first four characters move to the end. A text of four characters or fewer comes out as
    // it was.
    s = s.mid(4) + s.left(4);
    s = IbanLettersToDigits(s);

    QString rem;
    qsizetype chunk = 9;
    qsizetype pos = 0;
    int value = 0;
    // The number is far too long for any integer, so it is reduced in pieces: the remainder so far
    // goes before the next digits, and the block is kept to nine digits so it fits a long long.
    // For "1234567890123", 123456789 % 97 = 39, then "39" plus "0123" gives 390123 % 97 = 86.
    while (pos < s.size()) {
        if (s.size() < chunk)
            chunk = s.size();
        const QString block = rem + s.mid(pos, chunk);
        // Only plain digits make a number here: a sign, a blank or any other character means
        // the text is not an IBAN.
        if (!text::IsAllDigits(block))
            return 0;
        value = int(block.toLongLong() % 97);
        rem = QString::number(value);
        pos += chunk;
        // The next block takes 9 minus the remainder's width in new digits, so it never grows past
        // nine digits.
        chunk = 9 - rem.size();
    }
    // An empty text never enters the loop and gives 0.
    return value;
}

bool CheckIban(const QString &text)
{
    QString s = text;
    // Only spaces are dropped. A tab or any other blank still fails the digit test.
    s.remove(QLatin1Char(' '));
    return IbanMod97(s) == 1;
}

Verdict CodiceFiscaleVerdict(const QString &text)
{
    // Upper-casing before both tests lets a code typed in lower case pass.
    const QString s = text::UpperCase(text);
    if (s.size() != 16)
        return {Verdict::Warning,
                QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 "
                               "caratteri alfanumerici."),
                true};
    if (CheckCodiceFiscale(s))
        return {Verdict::Information, QStringLiteral("Il codice fiscale digitato è VALIDO."),
                false};
    return {Verdict::Warning, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."),
            false};
}

Verdict PartitaIvaVerdict(const QString &text)
{
    const QString s = text::UpperCase(text);
    // The length is counted before any digit test, so eleven letters reach CheckPartitaIva and get
    // the ERRATO message, not the length one.
    if (s.size() != 11)
        return {Verdict::Warning,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 "
                               "caratteri numerici."),
                true};
    if (!CheckPartitaIva(s))
        return {Verdict::Warning,
                QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") +
                    kBreak +
                    QStringLiteral("Non è quindi possibile fornire informazioni relative "
                                   "all'Ufficio IVA che lo ha rilasciato."),
                false};
    QString message = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
    // A code without an office says nothing more than that the number is right.
    const QString office = VatOffice(text::TakeMid(text, 8, 3));
    if (!office.isEmpty())
        message += kBreak + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") +
                   office + QLatin1Char('.');
    return {Verdict::Information, message, false};
}

Verdict CreditCardVerdict(const QString &text)
{
    const QString trimmed = text::Trim(text);
    if (trimmed.isEmpty())
        return {Verdict::Warning,
                QStringLiteral("Attenzione: immettere il numero di carta di credito prima di "
                               "premere il pulsante di controllo."),
                true};
    // Both calls get the untrimmed text. CardDigits skips blanks anyway, and CardFamily trims for
    // its prefix.
    const int r = CheckCreditCard(text);
    const QString family = CardFamily(text);
    // Right numbers of the families 3 to 6 and of the MasterCard 2-series; a right number
    // beginning 0, 1, 7, 8 or 9 (or 2 outside that series) is not a card we take.
    const bool accepted = (r >= 1 && r <= 4) || (r == 0 && !family.isEmpty());
    if (!accepted)
        return {Verdict::Warning,
                QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + kBreak +
                    QStringLiteral("Non è quindi possibile fornire informazioni relative al "
                                   "tipo di carta di credito."),
                false};
    QString message = QStringLiteral("Il numero di carta di credito ") + trimmed +
                      QStringLiteral(" risulta valido.");
    if (!family.isEmpty())
        message +=
            kBreak + QStringLiteral("La carta di credito è del tipo ") + family + QLatin1Char('.');
    return {Verdict::Information, message, false};
}

Verdict IbanVerdict(const QString &text)
{
    const QString t = text::Trim(text);
    // The trimmed length counts inner spaces too, before CheckIban removes them.
    if (t.size() != 27)
        return {Verdict::Warning,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                               "alfanumerici."),
                true};
    if (CheckIban(t))
        return {Verdict::Information, QStringLiteral("L'IBAN digitato è VALIDO."), false};
    return {Verdict::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"), false};
}

} // namespace checks
