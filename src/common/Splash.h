#pragma once

#include "common/LazyForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSplash;
}

// The splash box: the product picture and the maker's web site.
class TfrmSplash : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;
    Ui::TfrmSplash *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

public slots:
    void lnkWebClick();

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmSplash> m_ui;
};
