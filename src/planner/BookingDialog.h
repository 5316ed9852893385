#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// What the planner's two booking dialogs share: the vehicle band, the booking text with its
// copy and clear pictures, "Annulla" and "Applica e chiudi". Neither button is a default
// button, so Enter never presses one behind the user's back. The dialogs write straight into
// the planner's day cells and give nothing back to their opener.
class TBookingDialog : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TBookingDialog(QWidget *parent = nullptr);

    QWidget *panContainer = nullptr;
    QLabel *infCamera = nullptr;
    QLineEdit *txtPrenotazione = nullptr;
    QToolButton *cmdClipboard = nullptr;
    QToolButton *cmdCancella = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnChiudi = nullptr;

public slots:
    void cmdClipboardClick();
    void cmdCancellaClick();
    void btnAnnullaClick();
    virtual void btnChiudiClick() = 0;

protected:
    struct Layout {
        QSize client;
        QString caption;
        QRect panel;      // in the window
        QRect cameraBand; // in the panel: the black band behind the vehicle
        QRect textBand;   // in the panel: the yellow frame of the booking text
        int buttonsY;     // in the window
    };
    // Builds the shared controls; the dialog adds its own to panContainer afterwards.
    void buildCommon(const Layout &layout);
    void showEvent(QShowEvent *e) override;
    // The focus leaves the dialog's lists while they are whole: their leaving check must not
    // run on a list the dialog is already destroying.
    void done(int result) override;
};

namespace bookingart {
// A picture drawn in code, size w x h: kind is one of "libera", "occupata" (the badges),
// "calendario", "calendario_occupato", "copia", "gomma", "istruzioni".
QPixmap Picture(const char *kind, const QSize &size);
} // namespace bookingart
