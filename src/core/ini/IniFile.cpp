#include "core/ini/IniFile.h"

#include "core/codec/Cp1252.h"
#include "core/env/FileIo.h"
#include "core/env/WholeFileWrite.h"
#include "core/text/Text.h"

#include <QFile>
#include <QStringList>

namespace ini {
namespace {

// Blanks and tabs only, like the system's profile routines.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.mid(b, e - b);
}

// Far more than any settings file of the program holds.
constexpr qint64 kMaxIniBytes = qint64(4) << 20;

// What kept a file that is there from being read, for the log.
QString whyUnread(const fileio::WholeFile &file)
{
    switch (file.outcome) {
    case fileio::WholeFile::NotAFile:
        return QStringLiteral("not a regular file");
    case fileio::WholeFile::TooLarge:
        return QStringLiteral("too large");
    default:
        return qt_error_string(file.error);
    }
}

// The file's lines; none when it is missing. A file that is there but cannot be read (a folder,
// a pipe or a device under the name, no permission, an I/O error, far too large) throws: taken
// for an empty file, it would hand out empty values as if they were stored, and a rewrite would
// keep only the new keys of it. Anything that is not a small regular file is refused at once
// and never holds the desk up.
QStringList readLines(const QString &path)
{
    const fileio::WholeFile file = fileio::readWholeFile(path, kMaxIniBytes);
    if (file.outcome == fileio::WholeFile::Missing)
        return {};
    if (!file.ok())
        throw FileError(QStringLiteral("cannot read %1: %2").arg(path, whyUnread(file)));
    QString all = cp1252::decode(file.bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i) == u'\n') {
            qsizetype end = i;
            if (end > start && all.at(end - 1) == u'\r')
                --end;
            lines << all.mid(start, end - start);
            start = i + 1;
        }
    }
    if (start < all.size())
        lines << all.mid(start);
    return lines;
}

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString &line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return trimBlanks(t.mid(1, close - 1));
}

bool keyMatches(const QString &line, const QString &key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    if (trimBlanks(line.left(eq)).compare(trimBlanks(key), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

} // namespace

QString ReadString(const QString &path, const QString &section, const QString &key,
                   const QString &def)
{
    const QStringList lines = readLines(path);
    bool inSection = false;
    for (const QString &line : lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = sec.compare(trimBlanks(section), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && keyMatches(line, key, &value)) {
            value = trimBlanks(value);
            // A value wrapped in matching quotes is read without them.
            if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                                      (value.startsWith(u'\'') && value.endsWith(u'\''))))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return def;
}

namespace {

// What a value becomes on its line so that ReadString gives it back as it was: a line break
// would end the line and start another key, so it becomes a blank; a value wrapped in a pair of
// equal quote marks gets one more pair, since the reader takes one pair away.
QString storedValue(const QString &value)
{
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    if (v.size() >= 2 &&
        ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.front() + v + v.back();
    return v;
}

void setEntry(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    const QString entry = trimBlanks(key) + u'=' + storedValue(value);
    qsizetype sectionLine = -1, lastInSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines.at(i));
        if (!sec.isNull()) {
            if (sectionLine >= 0)
                break; // the next section begins: the key was not there
            if (sec.compare(trimBlanks(section), Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (keyMatches(lines.at(i), key, nullptr)) {
            lines[i] = entry;
            return;
        }
        if (!trimBlanks(lines.at(i)).isEmpty())
            lastInSection = i;
    }
    if (sectionLine >= 0)
        lines.insert(lastInSection + 1, entry);
    else
        lines << u'[' + trimBlanks(section) + u']' << entry;
}

} // namespace

void WriteString(const QString &path, const QString &section, const QString &key,
                 const QString &value)
{
    WriteStrings(path, section, {{key, value}});
}

void WriteStrings(const QString &path, const QString &section,
                  const QList<QPair<QString, QString>> &entries)
{
    QStringList lines = readLines(path);
    for (const auto &[key, value] : entries)
        setEntry(lines, section, key, value);
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += cp1252::encode(l);
        bytes += "\r\n";
    }
    fs::writeFileAtomically(path, bytes);
}

} // namespace ini
