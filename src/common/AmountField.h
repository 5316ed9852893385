#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace fields {

// On leaving an amount edit: normalised with the window's number of decimals, unless it still
// holds the amount as the program read it (see showAmountAsRead).
void installAmountExit(QLineEdit *edit, int decimals);
// Puts an amount into its field as it was read (from a record, or "0,00" on a new card). Until
// the text changes, neither leaving the field nor saving rewrites it: a stored figure the
// program cannot read stays for the desk to see and mend, never zeroed behind its back.
void showAmountAsRead(QWidget *amount, const QString &text);
// True while the field holds the text showAmountAsRead put there.
bool isAmountAsRead(const QWidget *amount);

} // namespace fields
