/*
 * Builds what the program hands to the desktop: a booking confirmation text made from a card's
 * control texts, a messaging-service URL carrying a phone number and a text, and a mailto URL.
 * Every user value is trimmed with text::Trim. Values are percent-encoded before they are joined
 * into the URL's bytes, so the parsed URL keeps the separators the code put there.
 */
#include "core/links/Links.h"

#include "core/text/Text.h"

#include <initializer_list>

namespace links {

QString MessagingBase()
{
    // The trailing "/" is needed because MessagingUrl appends "send?..." directly after it.
    return QStringLiteral("https://api.whatsapp.com/");
}

// Each control is asked for once, in the order of the pieces. An empty control leaves its label
// with nothing after it; for example, "Targa: " is followed straight by CR LF.
QString BookingConfirmation(const std::function<QString(const QString &control)> &controls)
{
    const auto c = [&controls](const char *name) {
        return text::Trim(controls(QString::fromLatin1(name)));
    };
    // Real CR LF characters; MessagingUrl later encodes them as %0D%0A.
    const QString br = QStringLiteral("\r\n");
    // Three blanks and a bullet (U+2022), which is not in Latin-1; it reaches the message as UTF-8
    // percent-escapes.
    const QString bullet = QStringLiteral("   \u2022 ");
    // Each piece in its order, nothing in between.
    const QStringList pieces = {
        QStringLiteral("Gentile Cliente,") + br + br +
            QStringLiteral("la presente è per confermare la prenotazione effettuata a nome di "),
        c("txtCliente"),
        QStringLiteral(" relativa al noleggio del"),
        QStringLiteral(" seguente veicolo:"),
        br + br,
        bullet + QStringLiteral("Tipo: "),
        c("txtVeicolo"),
        br,
        bullet + QStringLiteral("Marca e modello: "),
        c("txtMarca"),
        QStringLiteral(" "),
        c("txtModello"),
        br,
        bullet + QStringLiteral("Targa: "),
        c("txtTarga"),
        br,
        bullet + QStringLiteral("Colore: "),
        c("txtColore"),
        br,
        bullet + QStringLiteral("Posti: "),
        c("txtPosti"),
        br + br,
        QStringLiteral("Il ritiro del mezzo avverrà in data "),
        c("txtGiornoRit"),
        QStringLiteral(" "),
        c("txtMeseRit"),
        QStringLiteral(" "),
        c("lblAnnoRit"),
        QStringLiteral(" alle ore "),
        c("txtOreRit"),
        QStringLiteral(":"),
        c("txtMinutiRit"),
        QStringLiteral(" presso"),
        QStringLiteral(" la sede di "),
        c("txtSedeRit"),
        QStringLiteral(" mentre il rientro è previsto in data "),
        c("txtGiornoRic"),
        QStringLiteral(" "),
        c("txtMeseRic"),
        QStringLiteral(" "),
        c("lblAnnoRic"),
        QStringLiteral(" entro le"),
        QStringLiteral(" ore "),
        c("txtOreRic"),
        QStringLiteral(":"),
        c("txtMinutiRic"),
        QStringLiteral(" presso la sede di "),
        c("txtSedeRic"),
        QStringLiteral("."),
        br + br,
        QStringLiteral(
            "Ringraziandola per la preferenza accordataci, le porgiamo cordiali saluti."),
    };
    // The separator is empty, so every blank comes from the pieces themselves; for example, hours
    // "10" and minutes "30" give "alle ore 10:30".
    return pieces.join(QString());
}

QUrl MessagingUrl(const QString &phone, const QString &text)
{
    // Only the phone number is trimmed, and the text goes in as given. For example, " +39 333 "
    // becomes "%2B39%20333", so "+" is not read as a space.
    const QByteArray encoded = MessagingBase().toUtf8() +
                               "send?phone=" + QUrl::toPercentEncoding(text::Trim(phone)) +
                               "&text=" + QUrl::toPercentEncoding(text);
    // Every byte is either unreserved or part of a %XX escape, so the strict parse accepts the
    // whole string.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QUrl MailTo(const QString &address)
{
    // "@" separates mailbox and domain and stays as it is; everything else that is not
    // unreserved is encoded, so "?", "&", "#" and "%" cannot start headers or a fragment.
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(text::Trim(address), "@"),
                             QUrl::StrictMode);
}

} // namespace links
