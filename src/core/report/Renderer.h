#pragma once

#include "core/report/Document.h"

#include <QImage>

class QIODevice;
class QPainter;

// The one drawing of a document. The painter's origin must be the paper's top-left corner
// (printers run full-page): the renderer adds the margins itself, so every device places every
// item at the same spot of the sheet.
namespace report {

// Draws one page; the painter's device gives the resolution.
void DrawPage(QPainter &painter, const Document &doc, int page);

// One page as a picture at `dpi` dots per inch, on white paper.
QImage RenderPage(const Document &doc, int page, int dpi = 96);

// The whole document as a PDF into `out`. Throws RenderError when painting did not end cleanly.
void WritePdf(const Document &doc, QIODevice &out);
// The whole document as a PDF file that replaces `path` only once it is complete: a failure
// throws FileError and leaves the old file as it was.
void SavePdf(const Document &doc, const QString &path);

} // namespace report
