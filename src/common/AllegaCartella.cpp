/*
 * Runs a dialog of three attachment groups, each a file-name box, a description box, and browse,
 * open and clear buttons, all found by numbered object names. OpenAttachments opens it modal and
 * stores the caller's keyword in the hidden lblMemory. It fills the boxes from the caller's
 * labels, trimmed, and keeps those labels as the target. Browsing copies the chosen document into
 * the attachment folder and puts its trimmed name in the box. Apply writes each trimmed box back
 * to its target label, for a known keyword only, and closes.
 */
#include "common/AllegaCartella.h"

#include "ui_AllegaCartella.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/EnableOnText.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/Placing.h"
#include "common/services/FileDialogs.h"
#include "common/services/Messages.h"
#include "common/services/Shell.h"
#include "core/attachments/Attachments.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/text/Text.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <exception>

namespace {

// The keywords of the windows that keep attachments, in the order "Applica e chiudi" compares
// them.
const char *const kKeywords[] = {"clienti", "autoparco", "tariffario", "contratti_did_moto",
                                 "contratti_did_scooter"};

// Object name of a group's widget with the number padded to two digits: numbered("txtFile", 3)
// gives "txtFile03".
QString numbered(const char *prefix, int group)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(group, 2, 10, QLatin1Char('0'));
}

const QString kFolderFailed =
    QStringLiteral("Attenzione: non è stato possibile creare la cartella dei documenti "
                   "allegati.\r\n\r\nIl file non è stato allegato.");
const QString kCopyFailed =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei "
                   "documenti allegati.\r\n\r\nIl file non è stato allegato.");
const QString kAskOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                   "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
const QString kNotAName =
    QStringLiteral("Attenzione: il nome del file allegato non è valido, il file non può essere "
                   "aperto.");

} // namespace

// The Ui object is made here, but setupUi runs only in build().
TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent)
    : LazyForm<QDialog>(parent), m_ui(new Ui::TfrmAllegaCartella)
{
}

TfrmAllegaCartella::~TfrmAllegaCartella() = default;

void TfrmAllegaCartella::build()
{
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, QColor(0x69, 0x9B, 0xC4), Qt::white);
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/logo_wide.svg"));
    // lblMemory holds the caller's keyword, which Apply checks; it is hidden and kept away from
    // screen readers.
    forms::setKeywordLabel(m_ui->lblMemory);
    // Groups 1 to 3 share one wiring; each lambda captures g by value, so a button always acts on
    // its own group.
    for (int g = 1; g <= 3; ++g) {
        forms::setVerticalGradient(findChild<QWidget *>(numbered("shpGruppo", g)),
                                   QColor(0xA8, 0xCA, 0xE5), Qt::white);
        forms::setPicture(imgCancella(g), QStringLiteral(":/img/btn_foto_cancella.svg"),
                          QStringLiteral("Cancella il nome del %1° file allegato").arg(g));
        btnApri(g)->setAccessibleName(QStringLiteral("Apri il %1° file allegato").arg(g));
        btnSfoglia(g)->setAccessibleName(
            QStringLiteral("Sfoglia per scegliere il %1° file allegato").arg(g));
        forms::enableOnText(btnApri(g), {txtFile(g)});
        connect(btnSfoglia(g), &QPushButton::clicked, this, [this, g] { btnSfogliaClick(g); });
        connect(btnApri(g), &QPushButton::clicked, this, [this, g] { btnApriClick(g); });
        connect(imgCancella(g), &QToolButton::clicked, this, [this, g] { imgCancellaClick(g); });
    }
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

void TfrmAllegaCartella::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    forms::centreOnScreen(this);
}

QStringList TfrmAllegaCartella::Keywords()
{
    QStringList out;
    // The known keywords, in the order kKeywords lists them.
    for (const char *k : kKeywords)
        out << QLatin1String(k);
    return out;
}

void TfrmAllegaCartella::setTarget(const allegati::Labels &labels)
{
    m_target = labels;
}

QLineEdit *TfrmAllegaCartella::txtFile(int group) const
{
    // These lookups search panContainer by numbered name and give null when no child has that
    // name.
    return ui()->panContainer->findChild<QLineEdit *>(numbered("txtFile", group));
}

QLineEdit *TfrmAllegaCartella::txtDesc(int group) const
{
    return ui()->panContainer->findChild<QLineEdit *>(numbered("txtDesc", group));
}

QPushButton *TfrmAllegaCartella::btnSfoglia(int group) const
{
    return ui()->panContainer->findChild<QPushButton *>(numbered("btnSfoglia", group));
}

QPushButton *TfrmAllegaCartella::btnApri(int group) const
{
    return ui()->panContainer->findChild<QPushButton *>(numbered("btnApri", group));
}

QToolButton *TfrmAllegaCartella::imgCancella(int group) const
{
    return ui()->panContainer->findChild<QToolButton *>(numbered("imgCancella", group));
}

void TfrmAllegaCartella::btnSfogliaClick(int group)
{
    const QString chosen =
        filedialogs::service().openFile(this, QStringLiteral("Selezionare il file da allegare:"),
                                        QStringLiteral("Tutti i file (*)"));
    // An empty result from the file dialog leaves the box as it was.
    if (chosen.isEmpty())
        return;
    // The copy is stored under the name the record keeps: trimmed, as every value read back.
    const QString name = text::Trim(QFileInfo(chosen).fileName());
    // A name that trims to nothing is refused outright; otherwise NameRefusal gives the reason,
    // empty when the name is accepted.
    const QString refusal = name.isEmpty() ? kNotAName : attachments::NameRefusal(name);
    if (!refusal.isEmpty()) {
        msg::Warning(refusal);
        return;
    }
    const QString target = attachments::PathOf(name);
    // A document picked in the folder itself is already in place: copying it onto itself
    // would destroy it.
    if (attachments::SameFile(chosen, target)) {
        txtFile(group)->setText(name);
        return;
    }
    // A folder that cannot be made is logged and warned of, and the box keeps its old name.
    try {
        attachments::EnsureFolder();
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAllegaCartella, attachment folder"), e);
        msg::Warning(kFolderFailed);
        return;
    }
    try {
        // Declining the overwrite skips the copy.
        if (QFileInfo::exists(target) && !msg::Question(kAskOverwrite)) {
            // The record will name the document already in the folder.
            txtFile(group)->setText(name);
            return;
        }
        // A copy that throws is logged and warned of, and the box keeps its old name.
        attachments::CopyIn(chosen, name);
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAllegaCartella, copy of %1").arg(chosen), e);
        msg::Warning(kCopyFailed);
        return;
    }
    txtFile(group)->setText(name);
}

void TfrmAllegaCartella::btnApriClick(int group)
{
    const QUrl url = attachments::UrlOf(text::Trim(txtFile(group)->text()));
    // An empty URL from UrlOf means the typed name cannot be opened.
    if (url.isEmpty()) {
        msg::Warning(kNotAName);
        return;
    }
    TMisc::Open(url);
}

void TfrmAllegaCartella::imgCancellaClick(int group)
{
    // Only the record's link goes: the document stays in the folder for any other record.
    txtFile(group)->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // Nobody's keyword: the dialog stays open and only "Annulla" closes it.
    if (!Keywords().contains(text::Trim(m_ui->lblMemory->text())))
        return;
    // The order of the stored record: each group's name, then its description.
    for (int g = 1; g <= 3; ++g) {
        // A null target label skips its slot, so a caller can hand fewer than three file or
        // description labels.
        if (QLabel *file = m_target.file[g - 1])
            file->setText(text::Trim(txtFile(g)->text()));
        if (QLabel *desc = m_target.desc[g - 1])
            desc->setText(text::Trim(txtDesc(g)->text()));
    }
    close();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    close();
}

namespace allegati {

void OpenAttachments(QWidget *owner, const QString &keyword, const Labels &labels)
{
    openModal<TfrmAllegaCartella>(owner, [&](TfrmAllegaCartella &d) {
        d.ui()->lblMemory->setText(keyword);
        // A null label gives an empty box.
        const auto textOf = [](const QLabel *label) {
            return label ? text::Trim(label->text()) : QString();
        };
        for (int g = 1; g <= 3; ++g) {
            d.txtFile(g)->setText(textOf(labels.file[g - 1]));
            d.txtDesc(g)->setText(textOf(labels.desc[g - 1]));
        }
        // Kept so Apply writes the edited names and descriptions back into the same labels they
        // were read from.
        d.setTarget(labels);
    });
}

} // namespace allegati
