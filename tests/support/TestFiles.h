#pragma once

#include <QByteArray>
#include <QString>

// Small file helpers for fixtures: whole files written and read back, write permission taken
// away (checked through the permission bits, so it holds even for a test run as root).
void writeTestFile(const QString &path, const QByteArray &bytes);
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray readTestFile(const QString &path);
void setReadOnly(const QString &path, bool readOnly);
