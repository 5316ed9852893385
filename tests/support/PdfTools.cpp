/*
 * Runs the pdftotext, pdfinfo and pdfimages command-line tools as child processes and parses their
 * standard output into Qt values. Every public function goes through run. On a timeout or a
 * non-zero exit, run yields an empty string, so each caller's parse finds nothing: text returns
 * empty, words an empty list, info an empty map, and images -1. Word boxes from pdftotext -bbox
 * come in points and are turned into millimetres from the sheet's top-left corner.
 */
#include "support/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace pdftools {
namespace {

// Waits up to 60 seconds. A process that cannot start, hangs or exits with an error gives an empty
// string, which cannot be told apart from a tool that printed nothing. Standard error is never
// read.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// A page of 0 or less adds no -f/-l pair, so pdftotext reads every page. The final "-" sends the
// text to standard output instead of a file.
QString text(const QString &path, int page, bool layout)
{
    QStringList args = {QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        args << QStringLiteral("-layout");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

QList<Word> words(const QString &path, int page)
{
    const QString out =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), path, QStringLiteral("-")});
    // Matches each <word> element of the -bbox output and captures its four coordinates and its
    // text up to the next '<', which is why entities are decoded below.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // A point is 1/72 inch, so multiplying by 25.4/72 gives millimetres. For example, an xMin of
    // 72 points becomes 25.4 mm.
    constexpr qreal mmPerPoint = 25.4 / 72;
    QList<Word> found;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // Turns the five XML entities back into the characters they stand for, so the text
        // compares equal to what was printed.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        found.append({text, QRectF(topLeft * mmPerPoint, bottomRight * mmPerPoint)});
    }
    return found;
}

QMap<QString, QString> info(const QString &path)
{
    QMap<QString, QString> fields;
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    // Each line is split at its first colon, and lines with no colon or a leading one are skipped.
    // The value is trimmed of the padding pdfinfo puts before it, so "Pages:          3" gives
    // "Pages" → "3".
    for (const QString &line : out.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

int images(const QString &path)
{
    const QString out = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // Empty output means run failed and is reported as -1. A file with no pictures still prints
    // the two heading lines, so it counts 0.
    if (out.isEmpty())
        return -1;
    // Two heading lines, then one line a picture.
    return int(out.split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

} // namespace pdftools
