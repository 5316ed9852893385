#pragma once

#include "common/LazyForm.h"
#include "core/report/Document.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// The small print and preview dialogs of a document (vehicle sheet, year grid): on a steel-blue
// to white ground, an illustration in a white frame saying what the dialog does, the action
// button btnStampa and btnAnnulla. The action builds the document from the asking
// window as it is now and prints it through the print dialog or shows its preview; whatever
// the outcome (printed, shown, cancelled or failed, with the member's warning), the dialog then
// closes. A member states only its particulars and how its document is built.
class TDocumentDialog : public LazyForm<QDialog> {
    Q_OBJECT
public:
    enum class Ending { Print, Preview };
    struct Particulars {
        Ending ending;
        QString caption; // " Stampa documento"
        QString action;  // the action button's text
        QString failure; // the warning of a failed print or preview
        // The illustration's heading and explanation; empty: the ones of a plain print or
        // preview, naming the action button.
        QString heading{};
        QString explanation{};
    };

    TDocumentDialog(QWidget *owner, Particulars particulars);

    QPushButton *btnStampa() const;
    QPushButton *btnAnnulla() const;

public slots:
    void btnStampaClick();
    void btnAnnullaClick();

protected:
    virtual report::Document buildDocument() = 0;
    // One of the member's further actions: print or preview what `build` makes (a failure shows
    // `failure`), then close, whatever the outcome.
    void finish(Ending ending, const std::function<report::Document()> &build,
                const QString &failure);
    void build() override;
    void showEvent(QShowEvent *e) override;
    // Where the member's design puts the white frame and the illustration inside it, and the
    // illustration's name in that design (when it has one of its own).
    void placeIllustration(const QRect &frame, const QRect &picture, const QString &name = {});

private:
    Particulars m_particulars;
    QWidget *m_frame = nullptr;
    QLabel *m_picture = nullptr;
    QPushButton *m_action = nullptr;
    QPushButton *m_cancel = nullptr;
};
