/*
 * Owns the program's windows as one numbered set. create makes each window, stores it in the named
 * global pointer and at its order in g_windows, and records how to null that global and, where the
 * type has ensureBuilt, how to build it. createForLogin makes orders 1 to 3 and defers the rest
 * until the login's first paint; createRest makes orders 4 to 62 at most once, and at() forces
 * them early. destroyAll deletes in reverse order and nulls every global.
 */
#include "app/WindowSet.h"

#include "app/Avvio.h"
#include "app/Desk.h"
#include "bookings/ExpPrenotazioni.h"
#include "bookings/ImpPrenotazioni.h"
#include "bookings/Prenotazioni.h"
#include "bookings/RiepAnnualePren.h"
#include "bookings/RiepGiornalieroPren.h"
#include "bookings/RiepMensilePren.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/AllegaCartella.h"
#include "common/AppWindow.h"
#include "common/Calendario.h"
#include "common/CambiaPassword.h"
#include "common/CheckDialog.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "common/Info.h"
#include "common/Password.h"
#include "common/Splash.h"
#include "contracts/Contratti_DID.h"
#include "contracts/ExpContratti_DID.h"
#include "contracts/Logo.h"
#include "contracts/MenuContrattiDID.h"
#include "contracts/Privacy.h"
#include "contracts/StampaContratti.h"
#include "contracts/TrovaContratti_DID.h"
#include "customers/Clienti.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "fleet/AllegaExcel.h"
#include "fleet/AnteprimaAutomezzo.h"
#include "fleet/Autoparco.h"
#include "fleet/ExpAutoparco.h"
#include "fleet/MenuScadenze.h"
#include "fleet/Scadenze.h"
#include "fleet/Slideshow_Automezzi.h"
#include "fleet/StampaAutomezzo.h"
#include "fleet/TrovaAutomezzi.h"
#include "fleet/Zoom.h"
#include "planner/Giorno.h"
#include "planner/Intervallo.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "planner/RiepPrenotazioni.h"
#include "planner/StampaPlanning.h"
#include "tariffs/ExpTariffario.h"
#include "tariffs/Listino.h"
#include "tariffs/Tariffario.h"
#include "tariffs/TrovaTariffa.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace windowset {
namespace {

constexpr int kWindows = 62;
// One slot more than windows, so orders 1 to 62 index directly; slot 0 stays empty.
std::array<QWidget *, kWindows + 1> g_windows{};
std::array<std::function<void()>, kWindows + 1> g_forget{};
std::array<std::function<void()>, kWindows + 1> g_build{};

template <class T>
void create(int order, T *&global)
{
    global = new T();
    g_windows[order] = global;
    // The lambdas capture the global by reference, so they reach the pointer itself, not a copy
    // taken now.
    g_forget[order] = [&global] { global = nullptr; };
    // Only types with ensureBuilt get a build step; for the others at() returns the window as
    // made.
    if constexpr (requires { global->ensureBuilt(); })
        g_build[order] = [&global] { global->ensureBuilt(); };
}

// The windows the login reaches: itself, the launcher it opens and its password change.
void createLoginWindows()
{
    // The order matters: the first is the main window, and the launcher, second, is the
    // first to set the date and number formats every later window relies on.
    create(1, frmPassword);
    create(2, frmAvvio);
    // The launcher is handed to forms once it exists, before any other window is made.
    forms::setLauncher(frmAvvio);
    create(3, frmCambiaPassword);
}

void createOtherWindows()
{
    create(4, frmGuida);
    create(5, frmInfo);
    create(6, frmSplash);
    create(7, frmClienti);
    create(8, frmAllegaCartella);
    create(9, frmRicontatta);
    create(10, frmTrovaClienti);
    create(11, frmExpClienti);
    create(12, frmCodFisc);
    create(13, frmPartitaIva);
    create(14, frmCarta);
    create(15, frmIban);
    create(16, frmTariffario);
    create(17, frmExpTariffario);
    create(18, frmTrovaTariffa);
    create(19, frmListino);
    create(20, frmPrenotazioni);
    create(21, frmTrovaPrenotazioni);
    create(22, frmExpPrenotazioni);
    create(23, frmRiepAnnualePren);
    create(24, frmRiepMensilePren);
    create(25, frmRiepGiornalieroPren);
    create(26, frmAutoparco);
    create(27, frmZoom);
    create(28, frmCalendario);
    create(29, frmSlideshow_Automezzi);
    create(30, frmTrovaAutomezzi);
    create(31, frmStampaAutomezzo);
    create(32, frmAnteprimaAutomezzo);
    create(33, frmExpAutoparco);
    create(34, frmAllegaExcel);
    create(35, frmMenuCamere);
    create(36, frmPlanning);
    create(37, frmGiorno);
    create(38, frmIntervallo);
    create(39, frmStampaPlanning);
    create(40, frmAnteprimaPlanning);
    create(41, frmRiepPrenotazioni);
    create(42, frmMenuScadenze);
    create(43, frmScadRevisione);
    create(44, frmScadTagliando);
    create(45, frmScadAssicurazione);
    create(46, frmScadBollo);
    create(47, frmMenuContrattiDID);
    create(48, frmLogo);
    create(49, frmContratti_DID_Moto);
    create(50, frmImpPrenotazioni);
    create(51, frmTrovaContratti_DID_Moto);
    create(52, frmDaSaldare_DID_Moto);
    create(53, frmExpContratti_DID_Moto);
    create(54, frmStampa_Scheda_Danni_Moto);
    create(55, frmStampa_Contratti_DID_Moto);
    create(56, frmPrivacy);
    create(57, frmContratti_DID_Scooter);
    create(58, frmDaSaldare_DID_Scooter);
    create(59, frmTrovaContratti_DID_Scooter);
    create(60, frmExpContratti_DID_Scooter);
    create(61, frmStampa_Contratti_DID_Scooter);
    create(62, frmStampa_Scheda_Danni_Scooter);
}

} // namespace

void createAll()
{
    // Makes everything at once without waiting for the login's first paint; the paint filter
    // installed by createForLogin later finds order 62 made and createRest does nothing.
    createForLogin();
    createRest();
}

namespace {

// Queues the rest of the set once the login has been drawn: the desk reads it and types the
// password meanwhile, and the login itself reaches none of those windows.
class RestAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            // Removed at the first paint, so later paints of the login queue nothing.
            watched->removeEventFilter(this);
            // A zero timer runs createRest from the event loop after this paint is done, so the
            // login shows before the other 59 windows are made.
            QTimer::singleShot(0, &createRest);
            deleteLater();
        }
        // Returning false lets the login paint as usual.
        return false;
    }
};

} // namespace

void createForLogin()
{
    desk::installProcessWide();
    createLoginWindows();
    frmPassword->installEventFilter(new RestAfterFirstPaint(frmPassword));
}

void createRest()
{
    // Needs the login set (order 1) and stops once order 62 exists, so repeated calls make the
    // rest only once.
    if (!g_windows[1] || g_windows[kWindows])
        return;
    createOtherWindows();
}

void destroyAll()
{
    // Last made first, so the login window, order 1, is deleted last.
    for (int i = kWindows; i >= 1; --i) {
        delete g_windows[i];
        g_windows[i] = nullptr;
        // Nulling the global keeps code that reads frmClienti and the rest from reaching a deleted
        // window; the launcher's tileTarget then gives nullptr.
        if (g_forget[i])
            g_forget[i]();
        g_forget[i] = nullptr;
        g_build[i] = nullptr;
    }
}

QWidget *at(int order)
{
    // Orders outside 1..62 give nullptr without making anything.
    if (order < 1 || order > kWindows)
        return nullptr;
    createRest();
    // Whoever reaches a window through the set may look its controls up by name.
    if (g_build[order])
        g_build[order]();
    return g_windows[order];
}

int count()
{
    int n = 0;
    // Counts the made windows; slot 0 is always empty, so the count lies in 0..62.
    for (QWidget *w : g_windows)
        n += w ? 1 : 0;
    return n;
}

} // namespace windowset
