#include "common/services/Shell.h"

#include "core/text/Text.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace shell {
namespace {
std::unique_ptr<ShellService> &slot()
{
    static std::unique_ptr<ShellService> s;
    return s;
}
} // namespace

ShellService &service()
{
    auto &s = slot();
    if (!s)
        s = std::make_unique<DesktopShellService>();
    return *s;
}

void install(std::unique_ptr<ShellService> s)
{
    slot() = std::move(s);
}

QUrl targetUrl(const QString &target)
{
    QString t = text::Trim(target);
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        t = t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(t, QUrl::TolerantMode);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (scheme.match(t).hasMatch())
        return QUrl(t, QUrl::TolerantMode);
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + t, QUrl::TolerantMode);
    return QUrl::fromLocalFile(t);
}
} // namespace shell

void TMisc::Open(const QString &target)
{
    shell::service().open(shell::targetUrl(target));
}

void TMisc::Open(const QUrl &url)
{
    shell::service().open(url);
}

void DesktopShellService::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
