#pragma once

#include "core/contracts/Contratti.h"
#include "core/report/Document.h"
#include "core/report/Sheets.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

// The printed contract: its front page, filled from what the contract window shows (saved or
// not), and the conditions page printed on its back. Values print literally: nothing is
// converted, checked or evaluated, and a value wider than its memo is cut at the memo's edge.
namespace contracts {

// The front page. `controls` returns the contract window's control texts by name; each is
// trimmed and written after its label.
report::Document ContractFront(const Variant &variant, const report::ControlText &controls,
                               const QImage &logo, const QImage &vehiclePicture);

// The vehicle condition sheet: the contract's parties and vehicle, the two side drawings to
// mark damage on by pen (SVG, the variant's rightSide and leftSide), and the moment of printing.
// Its accessories line is the memo txtConducente, filled from the contract's txtImpianti.
report::Document ConditionSheet(const Variant &variant, const report::ControlText &controls,
                                const QDateTime &now, const QImage &logo,
                                const QByteArray &rightSide, const QByteArray &leftSide);

// The personal-data notice, filled from the notice window's own edits (`edits` by name).
report::Document PrivacyNotice(const report::ControlText &edits);

// The general conditions, the same for every contract and variant.
report::Document ContractConditions();

// The memos the front page fills from the contract window, in filling order.
QStringList ContractFrontFields();

} // namespace contracts
