#pragma once

#include "common/Forms.h"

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

public slots:
    void btnApriFattureClick();
    void imgGuidaClick();
    void imgEsciClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    QWidget *windowAfterClose() const override;

private:
    std::unique_ptr<Ui::TfrmMenuCamere> m_ui;
};
