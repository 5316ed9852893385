#pragma once

#include "core/report/Document.h"

#include <QDialog>
#include <QPrinter>

class QPrintPreviewWidget;
class QPushButton;

// The one preview of every printed document: the pages exactly as the printer gets them, at
// 100 %, with print (through the print dialog), zoom, full screen and close. Nothing in it can
// be edited.
class TPreviewWindow : public QDialog {
    Q_OBJECT
public:
    TPreviewWindow(QWidget *owner, const report::Document &doc);

    // Draws the pages; false when they could not be drawn, failure() then telling why.
    bool prepare();
    QString failure() const { return m_failure; }
    QPrintPreviewWidget *pages() const { return m_preview; }
    int pageCount() const;

public slots:
    void btnStampaClick();
    void btnZoomPiuClick();
    void btnZoomMenoClick();
    void btnSchermoInteroClick();

private:
    void paintPages(QPrinter *printer);

    report::Document m_doc;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QString m_failure; // empty while the pages draw
};
