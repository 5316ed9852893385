/*
 * Builds the controls the planner's booking dialogs share and draws their pictures in code.
 * buildCommon takes a Layout and places a white background band, the black vehicle band with its
 * label, the yellow text band with the booking field and its copy and clear buttons, and the two
 * bottom buttons. A subclass then adds its own controls to panContainer and supplies
 * btnChiudiClick. bookingart::Picture paints each named picture with QPainter on a transparent
 * pixmap.
 */
#include "planner/BookingDialog.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/Fonts.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/Placing.h"
#include "common/TypingLimit.h"
#include "common/services/Messages.h"
#include "core/planner/PlannerYear.h"
#include "core/text/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The selector names the frame, so the style reaches only this frame and not any QFrame-based
// child such as a QLabel.
QFrame *band(QWidget *parent, const char *name, const QRect &where, const QString &style)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(where);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QLatin1String(name), style));
    return f;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &where)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(where);
    b->setFont(forms::verdana(9, false));
    b->setCursor(Qt::PointingHandCursor);
    // In a QDialog, push buttons are auto-default unless told otherwise, and the focused one would
    // then take Enter; so both flags are cleared.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

TBookingDialog::TBookingDialog(QWidget *parent) : LazyForm<QDialog>(parent) {}

void TBookingDialog::buildCommon(const Layout &layout)
{
    resize(layout.client);
    setWindowTitle(layout.caption);
    forms::applyFormatSettings();
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);

    // Order matters: siblings created later are drawn on top, so each band is made before the
    // widgets that lie on it.
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(layout.panel);
    // Inset 8 pixels: a 400 by 300 panel gives a 383 by 284 band at (8, 8), leaving 9 pixels on
    // the right and 8 below.
    band(panContainer, "shpSfondo",
         QRect(8, 8, layout.panel.width() - 17, layout.panel.height() - 16),
         QStringLiteral("background: white; border: 1px solid white;"));
    band(panContainer, "recCamera", layout.cameraBand,
         QStringLiteral("background: black; border: 1px solid white;"));
    infCamera = new QLabel(QStringLiteral("Veicolo"), panContainer);
    infCamera->setObjectName(QStringLiteral("infCamera"));
    infCamera->setGeometry(layout.cameraBand.adjusted(7, 6, -7, -8));
    infCamera->setFont(forms::verdana(14, false));
    infCamera->setAlignment(Qt::AlignCenter);
    infCamera->setStyleSheet(QStringLiteral("color: white;"));
    forms::setDataLabel(infCamera, QStringLiteral("Veicolo"));

    const QRect t = layout.textBand;
    band(panContainer, "effPrenotazione", t,
         QStringLiteral("background: #FEFEC0; border: 1px solid #FFE000;"));
    txtPrenotazione = new QLineEdit(panContainer);
    txtPrenotazione->setObjectName(QStringLiteral("txtPrenotazione"));
    // The field leaves 80 pixels of the band for the two 22-pixel buttons. With the band at x 10
    // and 400 wide, right() is 409, so the field spans 20 to 339, copy 348 to 369 and clear 378 to
    // 399.
    txtPrenotazione->setGeometry(t.x() + 10, t.y() + 10, t.width() - 80, 22);
    txtPrenotazione->setFont(forms::verdana(12, true));
    txtPrenotazione->setAccessibleName(QStringLiteral("Nome del cliente"));
    fields::setTypingLimit(txtPrenotazione, planner::kTextWidth);
    // No picture resource is given here; the icons are painted by bookingart::Picture just below.
    cmdClipboard = forms::makePictureButton(panContainer, "cmdClipboard",
                                            QRect(t.right() - 61, t.y() + 10, 22, 22), QString(),
                                            QStringLiteral("Copia il testo negli appunti"));
    cmdCancella = forms::makePictureButton(panContainer, "cmdCancella",
                                           QRect(t.right() - 31, t.y() + 10, 22, 22), QString(),
                                           QStringLiteral("Cancella il testo"));
    cmdClipboard->setIcon(bookingart::Picture("copia", QSize(16, 16)));
    cmdCancella->setIcon(bookingart::Picture("gomma", QSize(16, 16)));
    // They take no focus, so clicking them leaves the caret in the booking field.
    cmdClipboard->setFocusPolicy(Qt::NoFocus);
    cmdCancella->setFocusPolicy(Qt::NoFocus);

    // Right-aligns the closing button with a 12-pixel margin: a 500-pixel-wide client puts it at x
    // 328.
    const int right = layout.client.width() - 12 - 160;
    btnAnnulla =
        button(this, "btnAnnulla", QStringLiteral("Annulla"), QRect(12, layout.buttonsY, 160, 30));
    btnChiudi = button(this, "btnChiudi", QStringLiteral("Applica e chiudi"),
                       QRect(right, layout.buttonsY, 160, 30));

    connect(cmdClipboard, &QToolButton::clicked, this, &TBookingDialog::cmdClipboardClick);
    connect(cmdCancella, &QToolButton::clicked, this, &TBookingDialog::cmdCancellaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TBookingDialog::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TBookingDialog::btnChiudiClick);
}

void TBookingDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show keeps the dialog where it already is, while the focus goes to the field
    // on every show.
    if (!e->spontaneous())
        forms::centreOnScreen(this);
    txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

void TBookingDialog::done(int result)
{
    if (QWidget *f = focusWidget())
        f->clearFocus();
    QDialog::done(result);
}

void TBookingDialog::cmdClipboardClick()
{
    // Text made only of blanks counts as empty and is not copied.
    if (text::Trim(txtPrenotazione->text()).isEmpty()) {
        msg::Warning(QStringLiteral(
            "Attenzione: il campo di testo non contiene nessun dato da copiare in memoria."));
        txtPrenotazione->setFocus(Qt::OtherFocusReason);
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard the click does nothing and shows no message.
    if (!clipboard)
        return;
    // As typed: the blanks around the name are copied too.
    clipboard->setText(txtPrenotazione->text());
    msg::Information(QStringLiteral("Il contenuto del campo di testo è stato copiato in memoria."));
}

void TBookingDialog::cmdCancellaClick()
{
    txtPrenotazione->clear();
    txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

void TBookingDialog::btnAnnullaClick()
{
    // Only a subclass's btnChiudiClick applies the text, so closing here writes nothing.
    close();
}

namespace bookingart {

QPixmap Picture(const char *kind, const QSize &size)
{
    const QString k = QLatin1String(kind);
    // Any kind not handled below comes back as a fully transparent pixmap.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the 2-pixel pens inside the pixmap.
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    if (k == u"libera" || k == u"occupata") {
        const bool booked = k == u"occupata";
        p.setPen(QPen(QColor(0x1F, 0x4E, 0x9A), 2));
        p.setBrush(QColor(0xD6, 0xE6, 0xF7));
        p.drawRoundedRect(r, 12, 12);
        p.setPen(booked ? QColor(0xC0, 0x10, 0x10) : QColor(0x1E, 0x8A, 0x2E));
        p.setFont(forms::verdana(16, true));
        p.drawText(r, Qt::AlignCenter,
                   booked ? QStringLiteral("PRENOTATO") : QStringLiteral("DISPONIBILE"));
    } else if (k.startsWith(u"calendario")) {
        // Reached by both "calendario" and "calendario_occupato"; the suffix adds the red ring.
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(4, 8, -4, -4));
        p.fillRect(QRectF(r.x() + 4, r.y() + 8, r.width() - 8, 12), QColor(0x46, 0x82, 0xB4));
        p.setPen(QColor(0x90, 0x90, 0x90));
        // The offsets are fixed pixels, not scaled by size: with r starting at 1, the grid's last
        // cell ends at x 60 and y 61.5, so smaller pictures cut it off.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                p.drawRect(QRectF(r.x() + 10 + col * 10.5, r.y() + 26 + row * 9.5, 7, 6));
        if (k.endsWith(u"occupato")) {
            p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(r.x() + 26, r.y() + 33, 20, 16));
        }
    } else if (k == u"copia") {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
        p.setBrush(Qt::white);
        // Two overlapping sheets, each 60 percent wide and 70 percent tall, the second shifted 35
        // percent right and 30 percent down.
        p.drawRect(QRectF(r.x() + 1, r.y() + 1, r.width() * 0.6, r.height() * 0.7));
        p.drawRect(QRectF(r.x() + r.width() * 0.35, r.y() + r.height() * 0.3, r.width() * 0.6,
                          r.height() * 0.7));
    } else if (k == u"gomma") {
        // Drawn about the centre so the rotation turns the eraser in place. For a 16 by 16 picture
        // r is 14 wide, so the pink part runs from -7 to 0.7 and the blue one from 0.7 to 7.
        p.translate(r.center());
        p.rotate(-35);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(QColor(0xF0, 0x80, 0x90));
        p.drawRect(QRectF(-r.width() / 2, -r.height() / 4, r.width() * 0.55, r.height() / 2));
        p.setBrush(QColor(0x50, 0x70, 0xD0));
        p.drawRect(QRectF(r.width() * 0.05, -r.height() / 4, r.width() * 0.45, r.height() / 2));
    } else if (k == u"istruzioni") {
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.setFont(forms::verdana(9, false));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Per prenotare: digitare il nome del cliente nel campo "
                                  "sottostante.\nPer annullare la prenotazione: svuotare il "
                                  "campo."));
    }
    return pm;
}

} // namespace bookingart
