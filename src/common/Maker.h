#pragma once

#include <QString>

// The maker's addresses shown by the about boxes and the launcher.
namespace maker {
inline QString WebSite()
{
    return QStringLiteral("https://www.velarion.example.com");
}
inline QString Email()
{
    return QStringLiteral("assistenza@velarion.example.com");
}
} // namespace maker
