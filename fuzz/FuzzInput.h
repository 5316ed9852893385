#pragma once

#include "core/codec/Cp1252.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What a fuzz target shares: the texts one input stands for, and the check that stops the run
// when a property of the checks does not hold.
namespace fuzzing {

// The bytes read three ways: as UTF-8, as Windows-1252 (what the archives hold) and as raw
// UTF-16 code units, lone surrogates included.
inline QList<QString> textsOf(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const int n = int(size);
    QList<QString> out;
    out << QString::fromUtf8(bytes, n);
    out << cp1252::decode(bytes, n);
    QString units;
    for (int i = 0; i + 1 < n; i += 2)
        units.append(QChar(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8))));
    out << units;
    return out;
}

[[noreturn]] inline void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "property broken: %s\ninput (UTF-16 code units):", what);
    for (QChar c : text)
        std::fprintf(stderr, " %04x", unsigned(c.unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace fuzzing

#define FUZZ_REQUIRE(condition, text)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzing::fail(#condition, text);                                                       \
    } while (false)

// Every target defines its entry point and the seeds it starts from (its case table).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
QList<QByteArray> fuzzSeeds();
