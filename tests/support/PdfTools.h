#pragma once

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

// Reads PDFs the way a user's tools would: the text through pdftotext, the document
// information through pdfinfo.
namespace pdftools {

// The text of the file (page 0: every page), in reading order or, with `layout`, with blanks
// kept as on paper. Pages are separated by form feeds.
QString text(const QString &path, int page = 0, bool layout = false);
// One word as pdftotext -bbox places it, in millimetres from the sheet's top-left corner.
struct Word {
    QString text;
    QRectF box;
};
// The words of one page (1 = the first), in reading order.
QList<Word> words(const QString &path, int page = 1);

// pdfinfo's fields ("Pages", "Title", "Creator", "Page size" ...).
QMap<QString, QString> info(const QString &path);

// How many pictures the file holds, as pdfimages lists them; -1 when it cannot be read.
int images(const QString &path);

} // namespace pdftools
