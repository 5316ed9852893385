#pragma once

#include "core/report/Document.h"

#include <QImage>

#include <functional>

class QIODevice;
class QPainter;

// The one drawing of a document. The painter's origin must be the paper's top-left corner
// (printers run full-page): the renderer adds the margins itself, so every device places every
// item at the same spot of the sheet.
namespace report {

// Draws one page; the painter's device gives the resolution.
void DrawPage(QPainter &painter, const Document &doc, int page);

// Draws the whole document `copies` times over, each copy whole before the next (collated),
// for outputs that do not make copies themselves. `newPage` starts every page after the first
// and answers whether it could. Throws RenderError.
void DrawCopies(QPainter &painter, const Document &doc, int copies,
                const std::function<bool()> &newPage);

// One page as a picture at `dpi` dots per inch, on white paper.
QImage RenderPage(const Document &doc, int page, int dpi = 96);

// The whole document as a PDF into `out`, `copies` times over. Throws RenderError when painting
// did not end cleanly.
void WritePdf(const Document &doc, QIODevice &out, int copies = 1);
// The whole document as a PDF file that replaces `path` only once it is complete: a failure
// throws FileError and leaves the old file as it was.
void SavePdf(const Document &doc, const QString &path, int copies = 1);

} // namespace report
