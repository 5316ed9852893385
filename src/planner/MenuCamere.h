#pragma once

#include "common/AppWindow.h"
#include "common/LazyForm.h"
#include "core/lists/Order.h"

#include <memory>

class QListWidgetItem;

namespace Ui {
class TfrmMenuCamere;
}

// The way into the planner: the clerk keeps this year or types another, picks a vehicle of the
// fleet and presses "Apri". The picked vehicle and the year file's path stay in the hidden
// labels lblVeicolo, lblMarca, lblModello, lblTarga and lblFile, where the planner reads them.
// Closing shows the planner after "Apri" ("planning" in lblMemory), the launcher otherwise.
class TfrmMenuCamere : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    explicit TfrmMenuCamere(QWidget *parent = nullptr);
    ~TfrmMenuCamere() override;

    Ui::TfrmMenuCamere *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    static QString YearWarning();
    static QString EmptyListWarning();
    static QString NoVehicleWarning();
    static QString PlateWarning();

    // The fleet archive the list is read from.
    static QString FleetPath();

public slots:
    void btnApriFattureClick();
    // Every change of the current line, by mouse or keyboard, takes that line's vehicle.
    void lstRecordsCurrentRowChanged(int row);
    void imgGuidaClick();
    void imgEsciClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    QWidget *windowAfterClose() const override;

private:
    void fillList();
    void setVehicle(const QString &tipo, const QString &marca, const QString &modello,
                    const QString &targa);

    std::unique_ptr<Ui::TfrmMenuCamere> m_ui;
    // Row i of the list is entry i: its line and the fleet record it was built from.
    lists::ListEntries m_entries;
};
