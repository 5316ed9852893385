#pragma once

#include <QByteArray>
#include <QString>

// A whole file's bytes; empty when it cannot be read.
QByteArray readAll(const QString &path);
// Replaces a file with bytes (a test's own fixture: no atomic write needed); fails the test
// when it cannot.
void writeAll(const QString &path, const QByteArray &bytes);
