/*
 * Table-driven tests for the checks module's validators of Italian tax codes, VAT numbers, credit
 * card numbers and IBANs, and for the Verdict messages the Controlla action shows. Most rows come
 * from the shared checkcases tables as UTF-8 byte strings and are converted to QString. The
 * verdict rows are written here, and each is compared word for word together with its kind and
 * keepOpen flag. In these rows keepOpen is true where the input has the wrong length or is blank,
 * and false where a well-formed input was judged valid or wrong.
 */
#include "support/CheckCases.h"

#include "core/checks/Checks.h"
#include "core/text/Text.h"

#include <QTest>

using checks::Verdict;

// Registers Verdict::Kind with the meta-type system, so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(Verdict::Kind)

namespace {

// Two CRLF line breaks: the blank line that separates the paragraphs of a multi-part verdict
// message.
const QString kBreak = QStringLiteral("\r\n\r\n");

} // namespace

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void codiceFiscale_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        // Each table case supplies its row name, the code and whether it must pass.
        for (const auto &c : checkcases::kCodiciFiscali)
            QTest::newRow(c.name) << QString::fromUtf8(c.code) << c.valid;
    }
    void codiceFiscale()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(checks::CheckCodiceFiscale(code), valid);
    }

    void partitaIva_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("office");
        for (const auto &c : checkcases::kPartiteIva)
            QTest::newRow(c.name) << QString::fromUtf8(c.number) << c.valid
                                  << QString::fromUtf8(c.office);
    }
    void partitaIva()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QFETCH(QString, office);
        QCOMPARE(checks::CheckPartitaIva(number), valid);
        // The office is looked up from three digits taken by TakeMid(number, 8, 3). The verdict
        // rows below show these are the eighth to tenth digits, for example 120 in 01234561205, so
        // each case also names the office those digits map to.
        QCOMPARE(checks::VatOffice(text::TakeMid(number, 8, 3)), office);
    }

    // The table has 104 offices: 001 to 102, then 120 and 121 again for two of them.
    void vatOffices()
    {
        int named = 0;
        // Every code from 000 to 999 is tried, zero-padded to three digits as the lookup expects.
        // Each must be named exactly when it is in the expected set, and a failure prints the code
        // that broke.
        for (int code = 0; code <= 999; ++code) {
            const QString office =
                checks::VatOffice(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
            if (!office.isEmpty())
                ++named;
            // The 102 codes from 001 to 102 plus 120 and 121 make the 104 counted below.
            const bool expected = (code >= 1 && code <= 102) || code == 120 || code == 121;
            QVERIFY2(office.isEmpty() != expected, qPrintable(QString::number(code)));
        }
        QCOMPARE(named, 104);
        QCOMPARE(checks::VatOffice(QStringLiteral("040")), QStringLiteral("Forlì"));
        QCOMPARE(checks::VatOffice(QStringLiteral("099")), QStringLiteral("Chiavari (Genova 2)"));
        // Only exactly three characters match, so the two-digit and four-digit forms of 15 find
        // nothing.
        QCOMPARE(checks::VatOffice(QStringLiteral("15")), QString());
        QCOMPARE(checks::VatOffice(QStringLiteral("0015")), QString());
    }

    void creditCard_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("family");
        for (const auto &c : checkcases::kCards)
            QTest::newRow(c.name) << QString::fromUtf8(c.number) << c.result
                                  << QString::fromUtf8(c.family);
    }
    void creditCard()
    {
        QFETCH(QString, number);
        QFETCH(int, result);
        QFETCH(QString, family);
        // CheckCreditCard returns an int rather than a bool, so each case gives the exact value
        // expected.
        QCOMPARE(checks::CheckCreditCard(number), result);
        QCOMPARE(checks::CardFamily(number), family);
    }

    void ibanLettersToDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("A and Z") << "AZ"
                                 << "1035";
        QTest::newRow("country and check") << "IT60X"
                                           << "18296033";
        // Only A to Z are replaced; lower-case letters, digits, signs and blanks are copied as
        // they are, so lower-case input must be upper-cased before this step to be converted.
        QTest::newRow("lower case stays") << "a1z"
                                          << "a1z";
        QTest::newRow("signs stay") << "-$ B"
                                    << "-$ 11";
        QTest::newRow("empty") << ""
                               << "";
    }
    void ibanLettersToDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(checks::IbanLettersToDigits(text), digits);
    }

    void iban_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mod97");
        QTest::addColumn<bool>("valid");
        for (const auto &c : checkcases::kIbans)
            QTest::newRow(c.name) << QString::fromUtf8(c.text) << c.mod97 << c.valid;
    }
    void iban()
    {
        QFETCH(QString, text);
        QFETCH(int, mod97);
        QFETCH(bool, valid);
        // The mod-97 value is compared on its own, apart from the overall yes or no of CheckIban.
        QCOMPARE(checks::IbanMod97(text), mod97);
        QCOMPARE(checks::CheckIban(text), valid);
    }

    // What "Controlla" answers, word for word.
    void verdicts_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Verdict::Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keepOpen");

        const QString cfLength = QStringLiteral(
            "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
        QTest::newRow("cf valid") << "cf"
                                  << "RSSMRA85T10A562S" << Verdict::Information
                                  << "Il codice fiscale digitato è VALIDO." << false;
        // Lower-case input is accepted, so the verdict upper-cases the code before checking it.
        QTest::newRow("cf lower case is upper-cased")
            << "cf"
            << "rssmra85t10a562s" << Verdict::Information << "Il codice fiscale digitato è VALIDO."
            << false;
        QTest::newRow("cf wrong") << "cf"
                                  << "RSSMRA85T10A562T" << Verdict::Warning
                                  << "Attenzione: il codice fiscale digitato è ERRATO." << false;
        // A stray sign in a 16-character code gets the ERRATO message, not the length message,
        // because the length is right.
        QTest::newRow("cf sign") << "cf"
                                 << "RSSMRA85T10A56@N" << Verdict::Warning
                                 << "Attenzione: il codice fiscale digitato è ERRATO." << false;
        // Wrong lengths, including empty input, set keepOpen; a well-formed but wrong code does
        // not.
        QTest::newRow("cf 15") << "cf"
                               << "RSSMRA85T10A562" << Verdict::Warning << cfLength << true;
        QTest::newRow("cf empty") << "cf"
                                  << "" << Verdict::Warning << cfLength << true;

        const QString pivaValid =
            QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
        const QString office =
            QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ");
        const QString pivaWrong =
            QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") +
            kBreak +
            QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                           "che lo ha rilasciato.");
        const QString pivaLength = QStringLiteral(
            "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
        // A valid number with a known office gets a second paragraph, after the kBreak blank line,
        // naming the office.
        QTest::newRow("piva Milano") << "piva"
                                     << "00743110157" << Verdict::Information
                                     << pivaValid + kBreak + office + "Milano 1." << false;
        QTest::newRow("piva Bologna 2") << "piva"
                                        << "01234561205" << Verdict::Information
                                        << pivaValid + kBreak + office + "Bologna 2." << false;
        // Here the eighth to tenth digits are 103, which the office table lacks, so the valid
        // message stands alone without a second paragraph.
        QTest::newRow("piva no office")
            << "piva"
            << "01234561031" << Verdict::Information << pivaValid << false;
        QTest::newRow("piva wrong") << "piva"
                                    << "00743110158" << Verdict::Warning << pivaWrong << false;
        // A letter among 11 characters is judged wrong rather than a length error, and gets the
        // same message as a failed check.
        QTest::newRow("piva letter among eleven")
            << "piva"
            << "0074311015A" << Verdict::Warning << pivaWrong << false;
        // Thirteen characters is a length error and sets keepOpen.
        QTest::newRow("piva 13") << "piva"
                                 << "0074311015700" << Verdict::Warning << pivaLength << true;

        const QString cardValid =
            QStringLiteral("Il numero di carta di credito %1 risulta valido.");
        const QString family = kBreak + QStringLiteral("La carta di credito è del tipo %1.");
        const QString cardWrong = QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") +
                                  kBreak +
                                  QStringLiteral("Non è quindi possibile fornire informazioni "
                                                 "relative al tipo di carta di credito.");
        QTest::newRow("card Visa")
            << "card"
            << "4111111111111111" << Verdict::Information
            << cardValid.arg("4111111111111111") + family.arg("Visa") << false;
        // Surrounding blanks are trimmed, but the inner group spaces are kept in the echoed
        // number, which is still accepted.
        QTest::newRow("card Visa in groups, trimmed")
            << "card"
            << " 4111 1111 1111 1111 " << Verdict::Information
            << cardValid.arg("4111 1111 1111 1111") + family.arg("Visa") << false;
        QTest::newRow("card American Express")
            << "card"
            << "378282246310005" << Verdict::Information
            << cardValid.arg("378282246310005") + family.arg("American Express") << false;
        QTest::newRow("card JCB") << "card"
                                  << "3530111333300000" << Verdict::Information
                                  << cardValid.arg("3530111333300000") + family.arg("JCB") << false;
        QTest::newRow("card MasterCard 2-series")
            << "card"
            << "2221000000000009" << Verdict::Information
            << cardValid.arg("2221000000000009") + family.arg("MasterCard") << false;
        // A number that passes but belongs to no known family gets only the first sentence.
        QTest::newRow("card without family") << "card"
                                             << "3200000000000002" << Verdict::Information
                                             << cardValid.arg("3200000000000002") << false;
        QTest::newRow("card wrong") << "card"
                                    << "4111111111111112" << Verdict::Warning << cardWrong << false;
        // This row and the next would pass a Luhn sum, yet both are refused, so the leading digits
        // also decide validity.
        QTest::newRow("card begins with 7")
            << "card"
            << "7000000000000005" << Verdict::Warning << cardWrong << false;
        QTest::newRow("card begins with 2 outside the series")
            << "card"
            << "2721000000000004" << Verdict::Warning << cardWrong << false;
        // A single 0 is not treated as blank: it gets the wrong-number message and does not set
        // keepOpen.
        QTest::newRow("card single zero") << "card"
                                          << "0" << Verdict::Warning << cardWrong << false;
        // Input that is blank after trimming asks for a number and sets keepOpen.
        QTest::newRow("card blanks only")
            << "card"
            << "   " << Verdict::Warning
            << "Attenzione: immettere il numero di carta di credito prima di premere il pulsante "
               "di controllo."
            << true;

        const QString ibanLength =
            QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
        QTest::newRow("iban valid") << "iban"
                                    << "IT60X0542811101000000123456" << Verdict::Information
                                    << "L'IBAN digitato è VALIDO." << false;
        QTest::newRow("iban lower case") << "iban"
                                         << "it60x0542811101000000123456" << Verdict::Information
                                         << "L'IBAN digitato è VALIDO." << false;
        QTest::newRow("iban wrong") << "iban"
                                    << "IT60X0542811101000000123457" << Verdict::Warning
                                    << "Attenzione: l'IBAN digitato è ERRATO!" << false;
        QTest::newRow("iban sign") << "iban"
                                   << "IT60X0542811101000000-23456" << Verdict::Warning
                                   << "Attenzione: l'IBAN digitato è ERRATO!" << false;
        // Exactly 27 characters are required, so 26 and 28 are both length errors.
        QTest::newRow("iban 26") << "iban"
                                 << "IT60X054281110100000012345" << Verdict::Warning << ibanLength
                                 << true;
        QTest::newRow("iban 28") << "iban"
                                 << "IT60X05428111010000001234567" << Verdict::Warning << ibanLength
                                 << true;
        // Trimming happens before the length test, so padded input that holds 27 characters
        // passes.
        QTest::newRow("iban 27 after trimming")
            << "iban"
            << "  IT60X0542811101000000123456  " << Verdict::Information
            << "L'IBAN digitato è VALIDO." << false;
    }
    void verdicts()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(Verdict::Kind, kind);
        QFETCH(QString, message);
        QFETCH(bool, keepOpen);
        Verdict v;
        // Any check name other than cf, piva or card falls through to IbanVerdict.
        if (check == QLatin1String("cf"))
            v = checks::CodiceFiscaleVerdict(text);
        else if (check == QLatin1String("piva"))
            v = checks::PartitaIvaVerdict(text);
        else if (check == QLatin1String("card"))
            v = checks::CreditCardVerdict(text);
        else
            v = checks::IbanVerdict(text);
        // Text, kind and keepOpen are compared separately, so a failure shows which part differs.
        QCOMPARE(v.text, message);
        QCOMPARE(v.kind, kind);
        QCOMPARE(v.keepOpen, keepOpen);
    }
};

QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"
