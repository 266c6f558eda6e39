#pragma once

#include <QString>

// The values of DisplayMode: what a menu command asks of the window it opens,
// and how a window tells its opener it was left. Windows compare and set
// these, never a literal text, so a misspelt mode cannot pass unnoticed.
namespace DisplayModes {
inline const QString Display = QStringLiteral("Display");
inline const QString Edit = QStringLiteral("Edit");
inline const QString NoYTD = QStringLiteral("NoYTD");
inline const QString GProfit = QStringLiteral("GProfit");
inline const QString GPercent = QStringLiteral("GPercent");
inline const QString GCurrent = QStringLiteral("GCurrent");
inline const QString GFees = QStringLiteral("GFees");
inline const QString GSummary = QStringLiteral("GSummary");
inline const QString Index = QStringLiteral("Index");
inline const QString Detail = QStringLiteral("Detail");
inline const QString DetailSingle = QStringLiteral("DetailSingle");
inline const QString About = QStringLiteral("About");
inline const QString Time = QStringLiteral("Time");
// The last date or time entered was rejected.
inline const QString Error = QStringLiteral("Error");
// The data-file commands of the Utilities menu: open, copy, delete.
inline const QString OpenFile = QStringLiteral("OF");
inline const QString CopyFile = QStringLiteral("CF");
inline const QString DeleteFile = QStringLiteral("DF");
// How a window was left.
inline const QString RtnMain = QStringLiteral("RtnMain");
// The edit window stored a change: the record list fills itself again.
inline const QString Changed = QStringLiteral("Changed");
// A record delete has started.
inline const QString Deleted = QStringLiteral("Deleted");
// The data file conversion did not produce a usable file: the selection
// refuses the file and asks for another.
inline const QString ConversionErrors = QStringLiteral("Conversion Errors");
} // namespace DisplayModes

// The values of ProgramState::EditOperation.
namespace EditOperations {
inline const QString Delete = QStringLiteral("DEL");
inline const QString SetStandard = QStringLiteral("SETSTD");
inline const QString SetShortSale = QStringLiteral("SETSHORT");
} // namespace EditOperations
