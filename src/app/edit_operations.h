// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The values of ProgramState::EditOperation. Windows compare and set these,
// never a literal text, so a misspelt operation cannot pass unnoticed.
namespace EditOperations {
inline const QString Delete = QStringLiteral("DEL");
inline const QString SetStandard = QStringLiteral("SETSTD");
inline const QString SetShortSale = QStringLiteral("SETSHORT");
} // namespace EditOperations
