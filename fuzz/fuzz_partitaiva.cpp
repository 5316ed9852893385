#include "FuzzInput.h"
#include "support/CheckCases.h"

#include "core/checks/Checks.h"
#include "core/text/Text.h"

// A partita IVA found right is 11 ASCII digits; an office is named only for three digits, and
// the answer never ends in an office left blank.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : fuzzing::textsOf(data, size)) {
        if (checks::CheckPartitaIva(text)) {
            FUZZ_REQUIRE(text.size() == 11, text);
            for (QChar c : text)
                FUZZ_REQUIRE(c >= u'0' && c <= u'9', text);
        }
        const QString code = text::TakeMid(text, 8, 3);
        if (!checks::VatOffice(code).isEmpty())
            FUZZ_REQUIRE(code.size() == 3 && text::IsAllDigits(code), text);
        const checks::Verdict v = checks::PartitaIvaVerdict(text);
        FUZZ_REQUIRE(!v.text.isEmpty(), text);
        FUZZ_REQUIRE(!v.text.endsWith(QLatin1String("di .")), text);
    }
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    QList<QByteArray> out;
    for (const auto &c : checkcases::kPartiteIva)
        out << QByteArray(c.number);
    return out;
}
