#include "common/Pickers.h"

#include "app/WindowSet.h"
#include "common/CardWindow.h"
#include "common/InputFields.h"
#include "core/text/Text.h"

#include <QLabel>

namespace pickers {

void writeControls(int place, std::span<const Write> writes, const records::Record &record)
{
    QWidget *window = windowset::at(place);
    if (!window)
        return;
    for (const Write &w : writes) {
        QWidget *control = window->findChild<QWidget *>(QLatin1String(w.control));
        if (!control)
            continue;
        QString value = text::Trim(record.get(QString::fromLatin1(w.field)));
        if (w.second)
            value += QLatin1Char(' ') + text::Trim(record.get(QString::fromLatin1(w.second)));
        fields::setTextOf(control, value);
    }
}

void loadCard(int place, const records::Record &record, qint64 number)
{
    auto *card = qobject_cast<TCardWindow *>(windowset::at(place));
    if (!card)
        return;
    card->card().load(record);
    card->card().setNumber(QString::number(number));
}

TListWindow::Writer controlsWriter(const QString &keyword, int place, std::span<const Write> writes)
{
    return {keyword,
            [place, writes](const records::Record &r, qint64) { writeControls(place, writes, r); }};
}

TListWindow::Writer cardWriter(const QString &keyword, int place,
                               const std::function<void()> &after)
{
    return {keyword, [place, after](const records::Record &r, qint64 n) {
                loadCard(place, r, n);
                if (after)
                    after();
            }};
}

QList<TListWindow::Writer> contractWriters(std::span<const Write> writes)
{
    return {controlsWriter(QStringLiteral("contratti_did_moto"), ContractMoto, writes),
            controlsWriter(QStringLiteral("contratti_did_scooter"), ContractScooter, writes)};
}

} // namespace pickers
