#pragma once

#include "core/report/Document.h"

#include <QDate>
#include <QStringList>

namespace report {

// The list report "Riepilogo dati" of every list window: A4 landscape, the title on the first
// page only, the lines in a monospaced face as they are (blanks kept, each cut at the block's
// edge) flowing over pages at whole lines, and the printing date once after the last line.
// Items: txtTitolo, txtRiepilogo (one block per page), txtPagina.
Document ListReport(const QString &title, const QStringList &lines, const QDate &today);

} // namespace report
