#include "FuzzInput.h"
#include "support/CheckCases.h"

#include "core/checks/Checks.h"

namespace {

// The text up to its 20th character, a character outside the basic plane counted once, as the
// archives store it; full is set when the text has 20 characters or more.
QString first20(const QString &text, bool &full)
{
    qsizetype i = 0;
    int characters = 0;
    for (; characters < 20 && i < text.size(); ++characters) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    full = characters == 20;
    return text.left(i);
}

} // namespace

// The card check lies in -2..7, looks at no more than 20 characters, and names a family only
// for a number it takes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : fuzzing::textsOf(data, size)) {
        const int r = checks::CheckCreditCard(text);
        FUZZ_REQUIRE(r >= -2 && r <= 7, text);
        bool full = false;
        const QString head = first20(text, full);
        FUZZ_REQUIRE(checks::CheckCreditCard(head) == r, text);
        if (full)
            FUZZ_REQUIRE(checks::CheckCreditCard(head + QStringLiteral("4242")) == r, text);
        const QString family = checks::CardFamily(text);
        if (!family.isEmpty())
            FUZZ_REQUIRE(r >= 0 && r <= 4, text);
        const checks::Verdict v = checks::CreditCardVerdict(text);
        FUZZ_REQUIRE(!v.text.isEmpty(), text);
    }
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    QList<QByteArray> out;
    for (const auto &c : checkcases::kCards)
        out << QByteArray(c.number);
    return out;
}
