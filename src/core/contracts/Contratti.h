#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <span>

namespace lists {
struct Column;
}

// The rental contracts: one window kind in two variants, motorbike and scooter, that differ
// only in the values of their variant; every rule is shared.
namespace contracts {

enum class Kind { Moto, Scooter };

// Everything that tells one variant from the other, for each of its windows: the card, the
// contract print and condition sheet, the search, the unpaid list and the export.
struct Variant {
    Kind kind;
    const char *archiveName;   // in the program folder
    const char *caption;       // window title, leading blank included
    const char *callerKeyword; // what the pickers and dialogs read in their lblMemory
    const char *dateKeyword;   // date picker keywords of txtData, txtDataInizio, txtDataFine
    const char *startKeyword;
    const char *endKeyword;
    const char *customerIcon; // picture beside the customer
    const char *vehicleIcon;  // picture beside the vehicle
    int customerShift;        // txtCliente starts this much further left and is as much wider
    int vehicleShift;         // the same for txtVeicolo
    // The printed contract's front page.
    const char *contractReport;   // the print job's document name
    const char *contractTitle;    // title line in the heading box
    const char *contractFootnote; // the line at the foot of the page
    const char *sheetReport;      // the vehicle condition sheet's document name
    const char *printCaption;     // the contract print window's title
    const char *frontButton;      // its front page button
    // The search, the unpaid list and the export of the variant's archive.
    const char *searchCaption;
    const char *searchTitle; // the search's list report
    const char *sidePicture; // beside the search's filters
    const char *unpaidCaption;
    const char *unpaidTitle; // the unpaid list's report
    const char *exportCaption;
    const char *exportFile; // in the program folder
    const char *worksheet;
    const char *exportHelpTitle;
    const char *exportSubject; // what the export help says the file holds
    // The condition sheet's line drawings of the vehicle's right and left side (resources).
    const char *rightSide;
    const char *leftSide;
};

const Variant &Moto();
const Variant &Scooter();
const Variant &VariantOf(Kind kind);

// The rental days from start to end counted on the calendar (never from seconds, so a night
// that changes the clock counts as any other); the same day counts as one day. An end before
// the start gives a negative count, which callers refuse beforehand.
int RentalDays(const QDate &start, const QDate &end);

// The line that stands for a contract in the search and in the unpaid list: customer, phone,
// make and model, plate, the two dates in fixed columns (145 characters), then the total.
std::span<const lists::Column> ContractListLine();
// The record fields the search's ten filters are tested against, in their order; the edit of
// each is "txt" + field.
QStringList SearchFields();
// A contract still to be paid: its trimmed DaSaldare is exactly "Sì" (the check box's yes),
// so "No", an empty field or another writing such as "si" is not. `record` is the whole record.
bool IsUnpaid(QByteArrayView record);

// The firm's standing data kept between sessions: settings file, section, and the keys with
// the controls they feed, in the order they are read and written.
QString SettingsFileName(); // "Velarion.ini"
QString SettingsSection();  // "Contratti DID"
struct StandingKey {
    const char *key;
    const char *control;
};
QList<StandingKey> StandingKeys();
// The eight values of the settings file at path; missing ones are empty. Throws FileError when
// the file is there but cannot be read.
QStringList ReadStandingData(const QString &path);
// Writes the eight values (trimmed) in one replacement of the file. Throws FileError.
void WriteStandingData(const QString &path, const QStringList &values);

// The help topic of the contracts application: the window and the menu show the same text.
QString HelpTitle();
QStringList HelpParagraphs();

} // namespace contracts
