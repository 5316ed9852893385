#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmPassword;
}

// The login window: the program's main window and the first thing the desk sees.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
    ~TfrmPassword() override;

    Ui::TfrmPassword *ui() const { return m_ui.get(); }

public slots:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::unique_ptr<Ui::TfrmPassword> m_ui;
};
