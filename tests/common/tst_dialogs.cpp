/*
 * Qt Test cases that open the program's real message box, help window and Qt file chooser, then
 * check where they appear and what language they use. Both placement tests follow the same steps.
 * They show an owner window in the screen's top-left corner and register a whenModalOpens callback
 * that records the modal widget and how far it sits from the centre of the free screen area. They
 * then trigger the dialog and require that offset to be at most two pixels on each axis. The
 * gradient test grabs two password windows and samples their top row. The language test builds
 * Qt's own widget-based file dialog and reads its labels, its buttons and one translated prompt.
 */
#include "support/AppFixture.h"

#include "common/CambiaPassword.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "common/Password.h"
#include "common/services/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// How far a window's middle lies from the middle of the screen's free area.
QPoint offCentre(const QWidget *w)
{
    // Both rectangles are in global coordinates, so a perfectly centred window gives (0, 0).
    // QRect::center uses integer halves, so an odd-sized rectangle can still come out one pixel
    // off, and the callers allow for that.
    return w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
}

} // namespace

// Where the real dialogs land and what language they speak.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Three box sizes are checked: a one-line text, a long text repeated 12 times so the box must
    // wrap and grow, and a text split into paragraphs by \n\r pairs.
    void messageBoxesAreCentredOnTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Attenzione: password errata.");
        QString longText;
        for (int i = 0; i < 12; ++i)
            longText += QStringLiteral("Attenzione: il sistema non permette di accedere "
                                       "all'archivio in questo momento. ");
        QTest::newRow("long, wraps") << longText;
        QTest::newRow("paragraphs")
            << QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r"
                              "\n\rAccertarsi di possedere i privilegi di scrittura nella "
                              "cartella di installazione del programma.");
    }
    void messageBoxesAreCentredOnTheScreen()
    {
        QFETCH(QString, text);
        // An owner window far from the middle must not draw the box to itself.
        QWidget owner;
        owner.setGeometry(0, 0, 200, 100);
        owner.show();
        // Starts far outside the two-pixel tolerance, so the final check also fails if the
        // callback never ran.
        QPoint off(1000, 1000);
        bool seen = false;
        whenModalOpens([&](QWidget *w) {
            // Records the type rather than asserting on it here, because a failing QVERIFY inside
            // the lambda would only return from the lambda.
            seen = qobject_cast<QMessageBox *>(w) != nullptr;
            off = offCentre(w);
        });
        // The checks below read seen and off right after this call, so they rely on the callback
        // having run while the box was open.
        DialogMessageService().show(MessageKind::Warning, text);
        QVERIFY(seen);
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1, %2 from the middle").arg(off.x()).arg(off.y())));
    }

    void helpWindowIsCentredOnTheScreen()
    {
        AppFixture app;
        QWidget owner;
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        QPoint off(1000, 1000);
        whenModalOpens([&](QWidget *w) {
            // A failure here only leaves the lambda. off then keeps its far value, and the
            // tolerance check below fails as well.
            QVERIFY(qobject_cast<TfrmGuida *>(w));
            off = offCentre(w);
        });
        // Opens help for the owner with a title and one paragraph of text.
        help::OpenHelp(&owner, QStringLiteral("Scheda clienti"), {QStringLiteral("Un aiuto.")});
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1, %2 from the middle").arg(off.x()).arg(off.y())));
    }

    // The windows' gradients start from steel blue at the top edge.
    void gradientsStartFromSteelBlue()
    {
        AppFixture app;
        // Each window is shown first and then grabbed, so the pixel comes from the widget as it is
        // painted on screen.
        for (QWidget *w : QList<QWidget *>{frmPassword, built(frmCambiaPassword)}) {
            w->show();
            // Samples the top row, two pixels in from the left edge.
            const QColor top = w->grab().toImage().pixelColor(2, 0);
            // Allows one step of difference per channel.
            QVERIFY2(qAbs(top.red() - 0x46) <= 1 && qAbs(top.green() - 0x82) <= 1 &&
                         qAbs(top.blue() - 0xB4) <= 1,
                     qPrintable(w->objectName() + u' ' + top.name()));
        }
    }

    // Qt's own dialogs, the file chooser first, speak Italian from start-up on.
    void qtDialogsSpeakItalian_data()
    {
        // Each row pairs the object name of one label in Qt's widget-based file dialog with the
        // Italian text it must show.
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("text");
        QTest::newRow("look in") << "lookInLabel"
                                 << "Cerca in:";
        QTest::newRow("file name") << "fileNameLabel"
                                   << "&Nome del file:";
        QTest::newRow("file type") << "fileTypeLabel"
                                   << "File di tipo:";
    }
    void qtDialogsSpeakItalian()
    {
        QFETCH(QString, child);
        QFETCH(QString, text);
        AppFixture app;
        QFileDialog chooser(nullptr, QStringLiteral("Foto del veicolo"), app.folder(),
                            QStringLiteral("Immagini (*.jpg)"));
        // Without this option the platform dialog could be used, and it has no QLabel children to
        // find by object name.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        // Sets the dialog up for picking one existing file, so its accept button is the open
        // button checked below.
        chooser.setFileMode(QFileDialog::ExistingFile);
        auto *label = chooser.findChild<QLabel *>(child);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QStringList buttons;
        for (QPushButton *b : chooser.findChildren<QPushButton *>())
            buttons << b->text();
        // Accepts the button text with or without the mnemonic ampersand.
        QVERIFY2(buttons.contains(QStringLiteral("&Apri")) ||
                     buttons.contains(QStringLiteral("Apri")),
                 qPrintable(buttons.join(u',')));
        QVERIFY2(buttons.contains(QStringLiteral("Annulla")) ||
                     buttons.contains(QStringLiteral("&Annulla")),
                 qPrintable(buttons.join(u',')));
        // Reads the translation catalog directly, because this overwrite prompt only appears when
        // saving. endsWith is used because the first line carries the %1 file name.
        QVERIFY(QCoreApplication::translate("QFileDialog",
                                            "%1 already exists.\nDo you want to replace it?")
                    .endsWith(QStringLiteral("Vuoi sostituirlo?")));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
