/*
 * Builds the targets a picker calls with the chosen record and its number. writeInto copies fields
 * into the asking window's controls, and loadInto loads the whole record into a card and then runs
 * `after`.
 */
#include "common/Pickers.h"

#include "common/CardWindow.h"
#include "common/ControlText.h"
#include "core/text/Text.h"

#include <QPointer>

namespace pickers {

Target writeInto(QList<Write> writes)
{
    return [writes = std::move(writes)](const records::Record &record, qint64) {
        for (const Write &w : writes) {
            // Field "  ROSSI " with second " MARIO" gives "ROSSI MARIO". With an empty second it
            // gives "ROSSI " and keeps the blank.
            QString value = text::Trim(record.get(QString::fromLatin1(w.field)));
            if (w.second)
                value += QLatin1Char(' ') + text::Trim(record.get(QString::fromLatin1(w.second)));
            fields::setTextOf(w.control, value);
        }
    };
}

Target loadInto(TCardWindow *card, std::function<void()> after)
{
    return [card = QPointer<TCardWindow>(card),
            after = std::move(after)](const records::Record &record, qint64 number) {
        // The card may be closed before the pick comes; the QPointer then reads null and the pick
        // is dropped.
        if (!card)
            return;
        card->card().load(record);
        card->card().setNumber(QString::number(number));
        if (after)
            after();
    };
}

} // namespace pickers
