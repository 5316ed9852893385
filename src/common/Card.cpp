#include "common/Card.h"

#include "common/AmountField.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/records/ArchiveFile.h"
#include "core/text/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <exception>

using records::ArchiveFile;

namespace {

bool isRecordNumber(const QString &s)
{
    return !s.isEmpty() && text::IsAllDigits(s) && s.size() <= 12;
}

qint64 parseNumber(const QString &s)
{
    if (!isRecordNumber(s))
        throw FileError(QStringLiteral("record number \"%1\" is not a number").arg(s));
    return s.toLongLong();
}

// The number shown, or 0 when it is none.
qint64 numberOrZero(const QString &s)
{
    return isRecordNumber(s) ? s.toLongLong() : 0;
}

} // namespace

CardController::CardController(QWidget *window, QLabel *lblPosizione,
                               const records::RecordLayout &layout, std::function<QString()> path,
                               MessageKind accessErrorKind)
    : m_window(window), m_lblPosizione(lblPosizione), m_buffer(layout), m_path(std::move(path)),
      m_errorKind(accessErrorKind)
{
    // The number sits where the form puts it, among controls no layout moves: a label that may
    // change its size asks its parent to lay it out again at every new number, and the parent
    // has nothing to lay out. Its size is the form's, so every step is spared that request.
    if (QWidget *parent = lblPosizione->parentWidget(); parent && !parent->layout())
        lblPosizione->setFixedSize(lblPosizione->size());
}

QString CardController::AccessErrorText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString CardController::EmptyArchiveText()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

void CardController::bind(const QString &field, QWidget *control)
{
    m_fields.append({field, m_buffer.layout().field(field), control, fields::TextControl(control),
                     qobject_cast<QCheckBox *>(control) != nullptr, m_amounts.contains(control)});
}

void CardController::setAmountFields(const QList<QWidget *> &controls, int decimals)
{
    m_amounts = controls;
    m_amountDecimals = decimals;
    for (Bound &b : m_fields)
        b.amount = m_amounts.contains(b.control.data());
}

QString CardController::number() const
{
    return m_lblPosizione->text();
}

void CardController::setNumber(const QString &n)
{
    m_lblPosizione->setText(n);
}

void CardController::focusFirst()
{
    if (m_first)
        m_first->setFocus(Qt::OtherFocusReason);
}

void CardController::load(const records::Record &r)
{
    const QByteArray &bytes = r.bytes();
    for (const Bound &b : std::as_const(m_fields)) {
        QWidget *control = b.control.data();
        if (!control)
            continue;
        if (b.yesNo) {
            // Anything but a clear yes leaves the box unticked, so the previous record's tick
            // is never saved into this one.
            static_cast<QCheckBox *>(control)->setChecked(b.field.loadYesNo(bytes).value_or(false));
        } else if (b.amount) {
            fields::showAmountAsRead(control, b.field.load(bytes));
        } else {
            // An equal text is left as it is: set again, it would only move the cursor to the
            // end for the start-of-value rule to judge the value anew.
            const QString value = b.field.load(bytes);
            if (b.text.text() != value)
                b.text.setText(value);
        }
    }
}

void CardController::store(records::Record &r) const
{
    for (const Bound &b : m_fields) {
        QWidget *control = b.control.data();
        if (!control)
            continue;
        if (b.yesNo)
            r.setYesNo(b.name, static_cast<QCheckBox *>(control)->isChecked());
        else
            r.set(b.name, b.text.text());
    }
}

MessageKind CardController::errorKind(Operation op) const
{
    return m_opErrorKind[int(op)].value_or(m_errorKind);
}

CardController::Outcome CardController::navigate(const std::function<Outcome()> &op,
                                                 MessageKind errorKind)
{
    try {
        return op();
    } catch (const std::exception &e) {
        logging::logFailure(m_window->objectName() + QStringLiteral(", card operation"), e);
        msg::service().show(errorKind, AccessErrorText());
        return Outcome::Failed;
    }
}

CardController::Outcome CardController::first()
{
    return navigate(
        [this] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            // The read says whether there is a first record; only an archive without one is
            // asked its length, to tell an empty archive from one whose record ends early.
            if (!f.readIfWhole(1, m_buffer)) {
                if (f.recordCount() == 0) {
                    f.close();
                    msg::Information(EmptyArchiveText());
                    return Outcome::Empty;
                }
                f.read(1, m_buffer);
            }
            load(m_buffer);
            setNumber(QStringLiteral("1"));
            f.close();
            return Outcome::Done;
        },
        errorKind(Operation::First));
}

CardController::Outcome CardController::last()
{
    return navigate(
        [this] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            const qint64 c = f.recordCount();
            if (c == 0) {
                f.close();
                msg::Information(EmptyArchiveText());
                return Outcome::Empty;
            }
            f.read(c, m_buffer);
            load(m_buffer);
            setNumber(QString::number(c));
            f.close();
            return Outcome::Done;
        },
        errorKind(Operation::Last));
}

CardController::Outcome CardController::next()
{
    return navigate(
        [this] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            if (number().isEmpty())
                setNumber(QStringLiteral("0"));
            const qint64 k = parseNumber(number());
            // The read says whether there is a next record; the length is asked only when
            // there is none, to tell an empty archive from the end of one.
            if (f.readIfWhole(k + 1, m_buffer)) {
                load(m_buffer);
                setNumber(QString::number(k + 1));
                f.close();
                return Outcome::Done;
            }
            if (f.recordCount() == 0) {
                setNumber(QString());
                f.close();
                msg::Information(EmptyArchiveText());
                return Outcome::Empty;
            }
            f.close();
            return Outcome::Nothing;
        },
        errorKind(Operation::Next));
}

CardController::Outcome CardController::nextWrapping(MessageKind accessErrorKind)
{
    return navigate(
        [this] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            if (number().isEmpty())
                setNumber(QStringLiteral("0"));
            qint64 k = parseNumber(number());
            const qint64 c = f.recordCount();
            if (c == 0) {
                setNumber(QString());
                f.close();
                return Outcome::Empty; // the slideshow shows its own message and closes
            }
            // A position beyond the end (records can only grow, but the folder may have been
            // replaced) starts again from the first record.
            if (k > c)
                k = 0;
            if (k < c) {
                f.read(k + 1, m_buffer);
                load(m_buffer);
                setNumber(QString::number(k + 1));
            } else {
                setNumber(QStringLiteral("0"));
            }
            f.close();
            return Outcome::Done;
        },
        accessErrorKind);
}

CardController::Outcome CardController::previous()
{
    return navigate(
        [this] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            const QString shown = number();
            if (shown == QLatin1String("1")) {
                f.close();
                return Outcome::Nothing;
            }
            // The read of the record before says whether it is there; the length is asked only
            // when it is not (or the number names none), and then everything goes as it would
            // have without the read: an empty archive first, then the number, then the record.
            qint64 target = shown.isEmpty() ? 1 : numberOrZero(shown) - 1;
            if (target < 1 || !f.readIfWhole(target, m_buffer)) {
                if (f.recordCount() == 0) {
                    f.close();
                    msg::Information(EmptyArchiveText());
                    return Outcome::Empty;
                }
                target = shown.isEmpty() ? 1 : parseNumber(shown) - 1;
                f.read(target, m_buffer);
            }
            load(m_buffer);
            setNumber(QString::number(target));
            f.close();
            return Outcome::Done;
        },
        errorKind(Operation::Previous));
}

CardController::Outcome CardController::newRecord(bool clearComboSelection)
{
    if (m_newOpensFile) {
        const Outcome o = navigate(
            [this] {
                ArchiveFile f(path(), m_buffer.layout());
                f.openOrCreate();
                f.close();
                return Outcome::Done;
            },
            errorKind(Operation::New));
        if (o == Outcome::Failed)
            return o;
    }
    clear(clearComboSelection);
    return Outcome::Done;
}

void CardController::clear(bool clearComboSelection)
{
    for (const Bound &b : std::as_const(m_fields)) {
        QWidget *control = b.control.data();
        if (!control || m_keptOnNew.contains(control))
            continue;
        if (auto *chk = qobject_cast<QCheckBox *>(control)) {
            chk->setChecked(false);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (clearComboSelection)
                combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else {
            fields::setTextOf(control, QString());
        }
    }
    for (QWidget *a : m_amounts)
        fields::showAmountAsRead(a, QStringLiteral("0,00"));
    setNumber(QString());
    focusFirst();
}

CardController::Outcome CardController::duplicate()
{
    if (number().isEmpty()) {
        msg::Warning(QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                    "soltanto dopo che questa è stata inserita in archivio."));
        return Outcome::Refused;
    }
    for (QWidget *a : m_attachments)
        fields::setTextOf(a, QString());
    setNumber(QString());
    if (m_duplicateOpensFile) {
        const Outcome o = navigate(
            [this] {
                ArchiveFile f(path(), m_buffer.layout());
                f.openOrCreate();
                focusFirst();
                f.close();
                return Outcome::Done;
            },
            errorKind(Operation::Duplicate));
        if (o == Outcome::Failed)
            return o;
    } else {
        focusFirst();
    }
    msg::Information(QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                    "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                    "scheda in archivio."));
    return Outcome::Done;
}

CardController::Outcome CardController::save(const std::function<void()> &alongside)
{
    // The normaliser of an amount runs when the field is left, which a click on Salva does
    // only after this handler: without this the file would keep "12,5" under a "12,50". A
    // blank amount is left for the checks (a mandatory one must still be asked for) and
    // becomes "0,00" only once they have passed. An amount still as it was read is stored as
    // read: a figure the program cannot read ("12.50") is not zeroed by saving another field.
    const auto normaliseAmounts = [this](bool blanks) {
        for (QWidget *a : m_amounts) {
            if (fields::isAmountAsRead(a))
                continue;
            const QString typed = fields::textOf(a);
            if (!blanks && text::Trim(typed).isEmpty())
                continue;
            const QString shown = text::NormaliseAmount(typed, m_amountDecimals);
            if (shown != typed)
                fields::setTextOf(a, shown);
        }
    };
    normaliseAmounts(false);
    for (const Mandatory &m : m_mandatory) {
        if (m.refuses ? m.refuses() : text::Trim(fields::textOf(m.control)).isEmpty()) {
            msg::Warning(m.warning);
            m.control->setFocus(Qt::OtherFocusReason);
            return Outcome::Refused;
        }
    }
    normaliseAmounts(true);
    return navigate(
        [this, &alongside] {
            ArchiveFile f(path(), m_buffer.layout());
            f.openOrCreate();
            if (!number().isEmpty()) {
                const qint64 k = parseNumber(number());
                store(m_buffer);
                f.overwrite(k, m_buffer);
                setNumber(QString::number(k));
                f.close();
                if (alongside)
                    alongside();
                msg::Information(QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                "state salvate in archivio."));
                return Outcome::Done;
            }
            store(m_buffer);
            const qint64 n = f.append(m_buffer);
            setNumber(QString::number(n));
            f.close();
            if (alongside)
                alongside();
            msg::Information(m_inserted);
            return Outcome::Done;
        },
        errorKind(Operation::Save));
}
