#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The addresses the program hands to the desktop: the booking confirmation through the
// messaging service's web page, and a new e-mail. Built as URLs, never as quoted text, so no
// character of a card's field can change what the address says.
namespace links {

// The messaging service's web send page: scheme and host, ending in "/".
QString MessagingBase();

// The booking confirmation, with real CR LF line breaks; `controls` gives a booking card
// control's text as shown (it is trimmed here).
QString BookingConfirmation(const std::function<QString(const QString &control)> &controls);

// base + "send?phone=" + enc(trimmed phone) + "&text=" + enc(text), enc being UTF-8
// percent-encoding of everything but the unreserved characters: "&", "?", "+", "%", "#",
// accents and bullets reach the message unchanged, and the phone number stays as typed.
QUrl MessagingUrl(const QString &phone, const QString &text);

// "mailto:" + the trimmed address percent-encoded as the path: the field can name only the
// recipient, never add headers. An empty address gives a bare "mailto:".
QUrl MailTo(const QString &address);

} // namespace links
