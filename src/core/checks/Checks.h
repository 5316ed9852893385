#pragma once

#include <QString>

// The four number checks the desk uses: codice fiscale, partita IVA, credit card and IBAN.
// Every function takes any text of any length and never fails: what cannot be a right number
// is simply not right.
namespace checks {

// A 16-character codice fiscale, already upper-cased, whose last letter matches the other 15.
// Only 0-9 and A-Z count: any other character makes the code wrong.
bool CheckCodiceFiscale(const QString &code);

// Eleven ASCII digits whose last one is the check digit of the first ten.
bool CheckPartitaIva(const QString &text);
// The VAT office that issued the partita IVA with these three digits (its 8th to 10th), or the
// empty text when the code names none.
QString VatOffice(const QString &code);

// The digits among the first 20 characters of the text as the archives store it
// (Windows-1252, one byte a character).
QString CardDigits(const QString &text);
// The last digit is the Luhn check digit of the others; false for no digits at all.
bool LuhnValid(const QString &digits);
// (first digit - 2) for a number whose check digit is right, otherwise 0: -2 to 7.
int CheckCreditCard(const QString &text);
// The family of a right card number ("Visa", "MasterCard"...), or the empty text when it has
// none in our table. For the numbers beginning with 3 the trimmed text's first two characters
// decide, as typed; the MasterCard 2-series (2221 to 2720) is named too.
QString CardFamily(const QString &text);

// Every letter A-Z becomes its number 10-35; anything else stays.
QString IbanLettersToDigits(const QString &text);
// The ISO 7064 MOD 97-10 remainder of an IBAN (a leading "IBAN" dropped, the first four
// characters moved to the end, letters turned to numbers), 0 to 96. A text that is not made
// of letters and digits gives 0.
int IbanMod97(const QString &text);
// Blanks removed, the remainder is 1.
bool CheckIban(const QString &text);

// What "Controlla" answers.
struct Verdict {
    enum Kind { Warning, Information };
    Kind kind = Warning;
    QString text;
    // A length or empty-field warning: the dialog stays open for a correction.
    bool keepOpen = false;
};

Verdict CodiceFiscaleVerdict(const QString &text);
Verdict PartitaIvaVerdict(const QString &text);
Verdict CreditCardVerdict(const QString &text);
Verdict IbanVerdict(const QString &text);

} // namespace checks
