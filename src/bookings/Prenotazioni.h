#pragma once

#include "common/CardWindow.h"

#include <QStringList>

#include <memory>

class QComboBox;

namespace Ui {
class TfrmPrenotazioni;
}

// The bookings of one calendar year: a year panel that opens the year's archive <yyyy>.car,
// then the booking card over that archive.
class TfrmPrenotazioni : public TCardWindow {
    Q_OBJECT
public:
    explicit TfrmPrenotazioni(QWidget *parent = nullptr);
    ~TfrmPrenotazioni() override;

    Ui::TfrmPrenotazioni *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    static QString HelpTitle();
    static QStringList HelpParagraphs();

public slots:
    void btnApriClick();
    void ClearBookingForm();
    void cmdNuovoClick() override;
    void cmdSalvaClick() override;
    void impRitiroClick();
    void impRiconsegnaClick();
    void imgGuidaClick();
    void cmdStampaClick();
    void cmdAnteprimaClick();
    void btnWhatsAppClick();
    void cmdEmailClick();
    void cmdTrovaClick();
    void impClienteClick();
    void impVeicoloClick();
    void cmdEsportaClick();
    void cmdRiepAnnualeClick();
    void cmdRiepMensileClick();
    void cmdRiepGiornalieroClick();

protected:
    // Each showing starts on the year panel with the current year.
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    bool checkMandatory();
    // Builds the date of one side of the booking from its day, month and the open year into its
    // hidden label; false (with the message shown) when the month or the date is not valid.
    bool composeDate(QComboBox *day, QComboBox *month, QLabel *year, QLabel *date);
    void fillWithNow(QComboBox *day, QComboBox *month, QComboBox *hours, QComboBox *minutes);
    QList<QComboBox *> combos() const;

    std::unique_ptr<Ui::TfrmPrenotazioni> m_ui;
};
