#pragma once

#include "common/ControlText.h"
#include "common/services/Messages.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// The record card operations every archive window offers: first, previous, next, last, new,
// duplicate and save. A card window states only its particulars (file, layout, the control of
// each field, mandatory fields, first field); the operations, their order of checks and their
// messages live here once.
class CardController {
public:
    // One check of the save, run in the order given: it refuses the save when its predicate
    // holds, or, without a predicate, when the control's trimmed text is empty.
    struct Mandatory {
        QWidget *control;
        QString warning;
        std::function<bool()> refuses = {};
    };
    enum class Outcome { Done, Nothing, Empty, Refused, Failed };
    // The operations whose access error a card may show in a box of its own kind.
    enum class Operation { First, Previous, Next, Last, New, Duplicate, Save };

    CardController(QWidget *window, QLabel *lblPosizione, const records::RecordLayout &layout,
                   std::function<QString()> path, MessageKind accessErrorKind = MessageKind::Error);

    // Field name to control: a line edit, an editable combo, a check box (yes/no field) or a
    // hidden label. The order of binding is the order of the record.
    void bind(const QString &field, QWidget *control);
    void setMandatory(const QList<Mandatory> &checks) { m_mandatory = checks; }
    // The box kind of the access error of one operation (the constructor's kind otherwise).
    void setAccessErrorKind(Operation op, MessageKind kind) { m_opErrorKind[int(op)] = kind; }
    // Controls that New and clear() leave as they are (data that stays from card to card).
    void setKeptOnNew(const QList<QWidget *> &controls) { m_keptOnNew = controls; }
    // New opens the archive first, creating it when missing; a failure leaves the card as it was.
    void setNewOpensFile(bool opens) { m_newOpensFile = opens; }
    void setFirstField(QWidget *control) { m_first = control; }
    // Edits that New sets to "0,00" and Save normalises (with the window's decimals) before
    // its checks, so an amount reaches the file as the screen shows it. One still as it was
    // read (loaded, or set by New) is stored as read.
    void setAmountFields(const QList<QWidget *> &controls, int decimals = 4);
    // Hidden attachment labels that Duplicate empties.
    void setAttachmentLabels(const QList<QWidget *> &labels) { m_attachments = labels; }
    void setInsertedMessage(const QString &text) { m_inserted = text; }
    // The fleet card's duplicate does not touch the file.
    void setDuplicateOpensFile(bool opens) { m_duplicateOpensFile = opens; }

    Outcome first();
    Outcome previous();
    Outcome next();
    // The slideshow's step: like next, but after the last record the number becomes "0" so the
    // following step shows record 1 again; a number beyond the end starts from the first.
    Outcome nextWrapping(MessageKind accessErrorKind);
    Outcome last();
    Outcome newRecord(bool clearComboSelection = true);
    // The new-record state without touching the archive (a window being shown).
    void clear(bool clearComboSelection = true);
    Outcome duplicate();
    // alongside writes what the window keeps beside its record (the fleet card's photo): once
    // the record is stored and its archive closed, before the desk is told the card is saved.
    Outcome save(const std::function<void()> &alongside = {});

    // Record field load and store for every bound control.
    void load(const records::Record &r);
    void store(records::Record &r) const;

    QString number() const;
    void setNumber(const QString &n);
    const records::Record &buffer() const { return m_buffer; }
    QString path() const { return m_path(); }

    static QString AccessErrorText();
    static QString EmptyArchiveText();

private:
    Outcome readInto(qint64 n);
    Outcome navigate(const std::function<Outcome()> &op, MessageKind errorKind);
    MessageKind errorKind(Operation op) const;
    void focusFirst();

    QWidget *m_window;
    QLabel *m_lblPosizione;
    records::Record m_buffer;
    std::function<QString()> m_path;
    MessageKind m_errorKind;
    // Each bound control with its field, found in the layout once: a card shows records
    // faster than a search by name per field would allow.
    struct Bound {
        QString name;
        records::FixedField field;
        QPointer<QWidget> control;
        fields::TextControl text;
        bool yesNo;  // a check box
        bool amount; // one of the amount fields
    };
    QList<Bound> m_fields;
    QList<Mandatory> m_mandatory;
    QPointer<QWidget> m_first;
    QList<QWidget *> m_amounts;
    int m_amountDecimals = 4;
    QList<QWidget *> m_attachments;
    QString m_inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
    bool m_duplicateOpensFile = true;
    bool m_newOpensFile = false;
    QList<QWidget *> m_keptOnNew;
    std::optional<MessageKind> m_opErrorKind[int(Operation::Save) + 1];
};
