#pragma once

#include "common/CardWindow.h"

#include <QStringList>

#include <memory>

namespace Ui {
class TfrmTariffario;
}

// The tariff card: one card per rental tariff of the firm's price lists, kept in Tariffario.pro.
class TfrmTariffario : public TCardWindow {
    Q_OBJECT
public:
    explicit TfrmTariffario(QWidget *parent = nullptr);
    ~TfrmTariffario() override;

    Ui::TfrmTariffario *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    static QString ArchiveName(); // "Tariffario.pro"
    static QString HelpTitle();
    static QStringList HelpParagraphs();

public slots:
    void cmdListinoClick();
    void cmdGuidaClick();
    void cmdStampaClick();
    void cmdTrovaClick();
    void cmdEsportaClick();

protected:
    // Each showing starts a new, empty card.
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmTariffario> m_ui;
};
