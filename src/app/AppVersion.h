/*
 * Supplies the program's fixed title text and its version text.
 */
#pragma once
#include <QString>

inline QString ProgramTitle() { return QStringLiteral("オルヴェインＷ３２"); }
inline QString ProgramVersion() { return QStringLiteral("0.9.96"); }
