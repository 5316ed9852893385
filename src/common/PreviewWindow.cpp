/*
 * Shows a report document in a modal print preview. The constructor prepares the printer for the
 * document, builds a button bar and a preview widget on that printer, and routes the widget's
 * paint requests to paintPages, which renders the document onto the printer the widget passes.
 * prepare clears m_failure and asks for a fresh drawing, so a rendering exception caught in
 * paintPages becomes its false result. Printing goes through the printing service with a copy of
 * the document; zoom and full screen act on the widget and the window.
 */
#include "common/PreviewWindow.h"

#include "common/services/Messages.h"
#include "common/services/Printing.h"
#include "core/env/Log.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

TPreviewWindow::TPreviewWindow(QWidget *owner, const report::Document &doc)
    : QDialog(owner), m_doc(doc), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmAnteprimaStampa"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setModal(true);
    // The printer is prepared from the document before the preview widget is made on it.
    printing::preparePrinter(m_printer, m_doc);

    auto *bar = new QHBoxLayout;
    const struct {
        const char *name;
        const char *caption;
        const char *description;
        void (TPreviewWindow::*slot)();
    } buttons[] = {
        {"btnStampa", "Stampa", "Stampa il documento.", &TPreviewWindow::btnStampaClick},
        {"btnZoomPiu", "Zoom +", "Ingrandisce la pagina.", &TPreviewWindow::btnZoomPiuClick},
        {"btnZoomMeno", "Zoom -", "Riduce la pagina.", &TPreviewWindow::btnZoomMenoClick},
        {"btnSchermoIntero", "Schermo intero", "Mostra l'anteprima a schermo intero.",
         &TPreviewWindow::btnSchermoInteroClick},
        {"btnChiudi", "Chiudi", "Chiude l'anteprima.", nullptr},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAccessibleDescription(QString::fromUtf8(b.description));
        // Not auto-default: a button that takes the focus does not become the one Enter presses.
        button->setAutoDefault(false);
        // A row with no slot, the close button, rejects the dialog instead.
        if (b.slot)
            connect(button, &QPushButton::clicked, this, b.slot);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        bar->addWidget(button);
    }
    bar->addStretch();

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("prvPagine"));
    m_preview->setAccessibleName(QStringLiteral("Pagine del documento"));
    // A custom zoom of 1.0 shows the pages at their own size rather than fitted to the widget.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &TPreviewWindow::paintPages);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    resize(1000, 760);
}

bool TPreviewWindow::prepare()
{
    m_failure.clear();
    // updatePreview emits paintRequested at once, so paintPages has run, and has set m_failure if
    // it threw, before the test below.
    m_preview->updatePreview();
    return m_failure.isEmpty();
}

int TPreviewWindow::pageCount() const
{
    return m_preview->pageCount();
}

void TPreviewWindow::paintPages(QPrinter *printer)
{
    try {
        printing::renderTo(*printer, m_doc);
    } catch (const std::exception &e) {
        m_failure = QString::fromUtf8(e.what());
        // Drawn again once shown (a zoom, a resize), the pages have nobody else to report
        // them; the first drawing's failure is reported by whoever opens the preview.
        if (isVisible())
            logging::logFailure(objectName() + QStringLiteral(": drawing the pages"), e);
    }
}

void TPreviewWindow::btnStampaClick()
{
    printing::printDocument(
        this, [this] { return m_doc; }, printing::PrintFailed());
}

void TPreviewWindow::btnZoomPiuClick()
{
    m_preview->zoomIn();
}

void TPreviewWindow::btnZoomMenoClick()
{
    m_preview->zoomOut();
}

void TPreviewWindow::btnSchermoInteroClick()
{
    // XOR flips only the full-screen flag and leaves a maximized or minimized state as it was.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}
