#pragma once

#include "common/CardWindow.h"
#include "fleet/FleetArchive.h"
#include "fleet/FotoVeicolo.h"

#include <QStringList>

#include <memory>

namespace Ui {
class TfrmAutoparco;
}

// The fleet card: one vehicle of Parco_Veicoli.pro at a time with its photo. It is the only
// writer of the archive, and its record number names the vehicle's photo and cost files.
class TfrmAutoparco : public TCardWindow {
    Q_OBJECT
public:
    explicit TfrmAutoparco(QWidget *parent = nullptr);
    ~TfrmAutoparco() override;

    Ui::TfrmAutoparco *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    static QString ArchiveName() { return fleet::ArchiveName(); }
    static QString HelpTitle() { return QStringLiteral("App Parco Motocicli"); }
    static QStringList HelpParagraphs();

    // The picture the card holds, at its own size (imgFoto shows it fitted to the box).
    const foto::Picture &photo() const { return m_photo; }
    // The card shows a picture its vehicle's photo file does not hold yet (loaded, cleared,
    // or a new card), so the next save has to write it.
    bool photoChanged() const { return m_photoChanged; }

    // The new-record state: every field empty, the placeholder photo, no number.
    void ClearVehicleForm();
    // Shows the photo file of the record number shown, or the placeholder when there is none
    // or it cannot be read.
    void LoadVehiclePhoto();
    // Writes the card's picture as the photo file of the record number shown, when the file
    // does not hold it yet. False when the file could not be written; the card keeps its
    // picture, and the next save tries again.
    bool SaveVehiclePhoto();

public slots:
    void cmdPrimoClick() override;
    void cmdIndietroClick() override;
    void cmdAvantiClick() override;
    void cmdUltimoClick() override;
    void cmdNuovoClick() override;
    void cmdDuplicaClick() override;
    void cmdSalvaClick() override;
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnCostiClick();

protected:
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    void setupFields();
    void showPhoto(const foto::Picture &picture, bool changed);

    std::unique_ptr<Ui::TfrmAutoparco> m_ui;
    foto::Picture m_photo;
    bool m_photoChanged = true;
};
