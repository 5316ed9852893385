#include "FuzzInput.h"
#include "support/CheckCases.h"

#include "core/checks/Checks.h"

// A codice fiscale found right is 16 characters of 0-9 and A-Z, and the answer is one of the
// dialog's three.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : fuzzing::textsOf(data, size)) {
        if (checks::CheckCodiceFiscale(text)) {
            FUZZ_REQUIRE(text.size() == 16, text);
            for (QChar c : text)
                FUZZ_REQUIRE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'), text);
        }
        const checks::Verdict v = checks::CodiceFiscaleVerdict(text);
        FUZZ_REQUIRE(!v.text.isEmpty(), text);
        FUZZ_REQUIRE(v.keepOpen == (v.kind == checks::Verdict::Warning && text.size() != 16), text);
    }
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    QList<QByteArray> out;
    for (const auto &c : checkcases::kCodiciFiscali)
        out << QByteArray(c.code);
    return out;
}
