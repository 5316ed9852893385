#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Where the program keeps its files, and what time it is. Tests point both elsewhere.
namespace env {

// The program folder with its trailing "/": the folder of the executable unless a test set it.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
// Program folder + name.
QString ProgramFile(const QString &name);

QDate Today();
QDateTime Now();
// A fixed moment for tests; an invalid QDateTime returns to the real clock.
void FixClock(const QDateTime &moment);

} // namespace env
