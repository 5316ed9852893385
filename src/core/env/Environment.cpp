/*
 * Resolves the program folder and the current moment, each with a test override that wins when it
 * is set.
 */
#include "core/env/Environment.h"

#include <QCoreApplication>
#include <QDir>

namespace env {
namespace {
QString g_folder;
QDateTime g_fixed;
} // namespace

QString ProgramFolder()
{
    QString f = g_folder;
    if (f.isEmpty())
        f = QCoreApplication::applicationDirPath();
    if (f.isEmpty())
        f = QDir::currentPath();
    // The trailing slash lets ProgramFile append a bare name.
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

void SetProgramFolder(const QString &folder)
{
    g_folder = folder;
}

QString ProgramFile(const QString &name)
{
    return ProgramFolder() + name;
}

QDate Today()
{
    // Taken from Now, so a fixed clock fixes the date too.
    return Now().date();
}

QDateTime Now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void FixClock(const QDateTime &moment)
{
    g_fixed = moment;
}

} // namespace env
