/*
 * Lists the customers whose call-back flag reads "Sì". The list is refilled from the customer
 * archive on each show that the program itself asks for. The file also holds the picker entry that
 * opens this list as a modal window.
 */
#include "customers/Ricontatta.h"

#include "common/Dialogs.h"
#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "customers/Clienti.h"

#include <QLineEdit>
#include <QShowEvent>

TfrmRicontatta::TfrmRicontatta(QWidget *parent) : TListWindow(parent) {}

TfrmRicontatta::~TfrmRicontatta() = default;

void TfrmRicontatta::build()
{
    setupList(
        {.caption = QStringLiteral(" Riepilogo clienti da ricontattare"),
         .title = QStringLiteral("Riepilogo clienti da ricontattare"),
         .hint = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
         .countLine = false});
    setSource({&records::TRecCliente(), lists::CallBackLine(),
               [] { return env::ProgramFile(TfrmClienti::ArchiveName()); }});
}

void TfrmRicontatta::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // returning here keeps the list as it was instead of rereading the archive.
    if (e->spontaneous())
        return;
    // The flag field and the text to match are built once and copied into the filter, so the
    // filter run for each record only cuts out and trims the field.
    const records::FixedField flag = records::TRecCliente().field(u"Ricontatta");
    const QString yes = QStringLiteral("S\u00ec");
    fillFromArchive([flag, yes](QByteArrayView record) {
        // A record is kept only when its trimmed flag equals "Sì" exactly, so a blank flag or any
        // other value leaves it out.
        return text::Trim(lists::fieldText(flag, record)) == yes;
    });
    txtTrova()->setFocus(Qt::OtherFocusReason);
}

namespace pickers {

void OpenCallBackList(QWidget *owner, Target target)
{
    // The target is given to the window in the setup callback, before it opens as a modal window.
    openModal<TfrmRicontatta>(owner, [&](TfrmRicontatta &d) { d.setTarget(std::move(target)); });
}

} // namespace pickers
