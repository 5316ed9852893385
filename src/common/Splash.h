#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSplash;
}

// The splash box: the product picture and the maker's web site.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;
    Ui::TfrmSplash *ui() const { return m_ui.get(); }

public slots:
    void lnkWebClick();

private:
    std::unique_ptr<Ui::TfrmSplash> m_ui;
};
