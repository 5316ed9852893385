#pragma once

#include "common/ListWindow.h"

// The lists of vehicles whose revision, service, insurance or road tax is past or falls due
// within the week: one list window, four members that differ only by their row of a table
// (caption, due date field, report title, the line under the list).
class TfrmScadenze : public TListWindow {
    Q_OBJECT
public:
    enum Kind { Revisione, Tagliando, Assicurazione, Bollo };
    struct Member {
        const char *caption;
        const char *field; // the vehicle's due date
        const char *title; // the list report's
        const char *hint;  // lblRigo03
    };
    static const Member &member(Kind kind);

    explicit TfrmScadenze(Kind kind, QWidget *parent = nullptr);
    ~TfrmScadenze() override;

    Kind kind() const { return m_kind; }

protected:
    void build() override;
    // Each showing builds the list again.
    void showEvent(QShowEvent *e) override;

private:
    Kind m_kind;
};

class TfrmScadRevisione : public TfrmScadenze {
public:
    explicit TfrmScadRevisione(QWidget *parent = nullptr) : TfrmScadenze(Revisione, parent) {}
};
class TfrmScadTagliando : public TfrmScadenze {
public:
    explicit TfrmScadTagliando(QWidget *parent = nullptr) : TfrmScadenze(Tagliando, parent) {}
};
class TfrmScadAssicurazione : public TfrmScadenze {
public:
    explicit TfrmScadAssicurazione(QWidget *parent = nullptr) : TfrmScadenze(Assicurazione, parent)
    {
    }
};
class TfrmScadBollo : public TfrmScadenze {
public:
    explicit TfrmScadBollo(QWidget *parent = nullptr) : TfrmScadenze(Bollo, parent) {}
};
