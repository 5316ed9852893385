/*
 * Fuzz target for the IBAN checks: each input is read three ways by textsOf, and for each reading
 * the remainder must lie in 0..96, the digit form must be no shorter, the verdict text must not be
 * empty, and an IBAN found right may hold only ASCII letters, digits and spaces; the seeds are the
 * IBAN test cases.
 */
#include "FuzzInput.h"
#include "support/CheckCases.h"

#include "core/checks/Checks.h"

// The IBAN remainder lies in 0..96, and an IBAN found right is made of letters and digits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : fuzzing::textsOf(data, size)) {
        const int rem = checks::IbanMod97(text);
        FUZZ_REQUIRE(rem >= 0 && rem <= 96, text);
        const QString digits = checks::IbanLettersToDigits(text);
        FUZZ_REQUIRE(digits.size() >= text.size(), text);
        if (checks::CheckIban(text)) {
            for (QChar c : text)
                FUZZ_REQUIRE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                                 (c >= u'a' && c <= u'z') || c == u' ',
                             text);
        }
        const checks::Verdict v = checks::IbanVerdict(text);
        FUZZ_REQUIRE(!v.text.isEmpty(), text);
    }
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    QList<QByteArray> out;
    for (const auto &c : checkcases::kIbans)
        out << QByteArray(c.text);
    return out;
}
