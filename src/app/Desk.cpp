#include "app/Desk.h"

#include "common/AccessibleLabels.h"
#include "common/FieldPanels.h"
#include "common/FocusRings.h"
#include "common/PaintHelpers.h"
#include "common/StartOfValue.h"
#include "common/WheelGuard.h"
#include "core/env/FileSystem.h"
#include "core/records/ArchiveFile.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The pictures are compiled into the window library; a static library needs them registered
// by hand before the first window asks for one.
static void registerPictures()
{
    Q_INIT_RESOURCE(velarion);
}

namespace desk {

void installProcessWide()
{
    // Before anything else: it is the process's, whichever application object runs.
    fs::ignoreFileSizeSignal();

    static QApplication *done = nullptr;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || done == app)
        return;
    done = app;

    // Before the first window: every window of the program, wherever it is made, finds its
    // pictures.
    registerPictures();

    // The desk reads Italian whatever the machine's language. A machine without the
    // translations keeps Qt's English texts: nothing else depends on them.
    auto *qtbase = new QTranslator(app);
    if (qtbase->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtbase);
    else
        delete qtbase;

    // The wait runs on the window thread, a few seconds at most (the archive's limit).
    records::setLockWaitNotice([](bool waiting) {
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    // Before the screen's font: setting the application's style resets the fonts set per class.
    forms::installFieldPanels();

    // The screen's controls draw Latin text character by character, through the font's
    // character map, as the desk's classic edit controls did: shaping every value a card shows
    // costs more than reading its record. Scripts that need shaping to be legible still get it.
    // Only the widgets' fonts carry it: a font made from the application's default, as the
    // pictures drawn for paper are, stays as it was.
    QFont screen = QApplication::font();
    screen.setStyleStrategy(QFont::StyleStrategy(screen.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(screen, "QWidget");

    forms::keepPaintHelpers();
    fields::installComboWheelGuard(app);
    fields::installStartOfValueShown(app);
    forms::installDataLabelReading();
    forms::installPlainTextLabels(app);
    forms::installPictureFocusRing(app);
    // The window manager shows it on every title bar and task switcher; the pictures are
    // registered by now.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/icona.svg")));
}

} // namespace desk
