#pragma once

#include "common/CardWindow.h"

#include <QStringList>

#include <memory>

namespace Ui {
class TfrmClienti;
}

// The customer card: one record of Clienti.pro at a time, the only window that writes it.
class TfrmClienti : public TCardWindow {
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);
    ~TfrmClienti() override;

    Ui::TfrmClienti *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    static QString ArchiveName() { return QStringLiteral("Clienti.pro"); }
    static QString HelpTitle() { return QStringLiteral("App Anagrafica Clienti"); }
    static QStringList HelpParagraphs();
    // The sheet's PDF, in the program folder.
    static QString PdfName() { return QStringLiteral("Cliente.pdf"); }

public slots:
    void cmdGuidaClick();
    void cmdEsportaClick();
    void btnEmailClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdTrovaClick();
    void cmdRicontattaClick();

protected:
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    void setupFields();

    std::unique_ptr<Ui::TfrmClienti> m_ui;
};
