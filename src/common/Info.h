/*
 * Declares the information box. Its form is built on first use, and ui() builds it before
 * returning the controls.
 */
#pragma once

#include "common/LazyForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmInfo;
}

// The information box: product facts and the maker's e-mail.
class TfrmInfo : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
    ~TfrmInfo() override;
    Ui::TfrmInfo *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

public slots:
    void lnkWebClick();

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmInfo> m_ui;
};
