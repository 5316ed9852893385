#pragma once

#include <QString>

class QLabel;
class QObject;

// What screen readers are given of the labels, and how labels show text.
namespace forms {

// A label that shows data (record number, count, total): screen readers hear its name with its
// current value, "Numero della scheda: 12", and are told when the value changes. Its plain
// accessible name is replaced by that reading.
void setDataLabel(QLabel *label, const QString &name);
// Installs the reading of data labels; setDataLabel() does it on first use as well.
void installDataLabelReading();
// Installed once on the application: every label shows its text as plain text, never markup.
void installPlainTextLabels(QObject *application);
// A hidden label that holds a word for the program (who asked, where to go back): hidden, and
// kept out of what screen readers are given.
void setKeywordLabel(QLabel *label);

} // namespace forms
