#pragma once

#include <QString>
#include <QStringList>

// The help topics shown by the help window and written into Guida.pdf.
namespace help {

// Paragraphs joined by CR LF CR LF, nothing after the last.
QString JoinParagraphs(const QStringList &paragraphs);

QString LauncherTitle();          // "Uno sguardo a Velarion"
QStringList LauncherParagraphs(); // the 65 paragraphs of the launcher's help

QString PlannerTitle();          // "App Planner Noleggi"
QStringList PlannerParagraphs(); // the seven paragraphs of the chooser's and the planner's help

} // namespace help
