#include "support/AppFixture.h"

#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "core/crypt/Crypt.h"
#include "core/env/Environment.h"
#include "core/ini/IniFile.h"
#include "core/text/Text.h"
#include "ui_Password.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

AppFixture::AppFixture() : m_services(std::make_unique<RecordedServices>())
{
    env::SetProgramFolder(m_dir.path());
    windowset::createAll();
    frmPassword->show();
    QApplication::processEvents();
}

AppFixture::~AppFixture()
{
    windowset::destroyAll();
    env::SetProgramFolder(QString());
    env::FixClock(QDateTime());
    m_services.reset();
}

QString AppFixture::folder() const
{
    return env::ProgramFolder();
}

QString AppFixture::file(const QString &name) const
{
    return env::ProgramFile(name);
}

void AppFixture::writePassword(const QString &plain)
{
    ini::WriteString(file(QStringLiteral("unins000.dll")), QStringLiteral("Accesso"),
                     QStringLiteral("Valore"), cipher::CryptEncode(text::UpperCase(plain)));
}

void AppFixture::login(const QString &plain)
{
    writePassword(plain);
    QLineEdit *edit = frmPassword->ui()->txtPassword;
    edit->setFocus();
    typeText(edit, plain);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
}

void whenModalOpens(const std::function<void(QWidget *)> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    // A modal window is shown before the window system makes it active, and a loaded machine can
    // delay that by many ticks; until then focus changes inside it send no focus events. Acting
    // on it early would test a dialog no person ever sees, so wait for the activation (a second
    // at most, for the rare window that never gets it).
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, waited] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (QApplication::activeWindow() != w->window() && ++*waited < 100)
            return;
        timer->stop();
        timer->deleteLater();
        action(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->done(0);
        else
            w->close();
    });
    timer->start();
}

void openFromLauncher(AppFixture &app, QAbstractButton *tile, QWidget *window)
{
    app.login();
    QTest::mouseClick(tile, Qt::LeftButton);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
}
