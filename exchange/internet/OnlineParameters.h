#pragma once
// The monthly parameters brought up to date from the parameters web service, up to the clock's
// month, with the outcome told to the user and each success logged in LOG/ActParam.txt.

#include <QDate>
#include <functional>

// Runs one update: its message and, on success, its log line.
void ActualizaParamOnline();

namespace vt::exchange {
// The clock the update reads its month and the log its date from; the system's by default. An
// empty function restores it.
void setParametersClock(std::function<QDate()> clock);
// The log line of a success on that date: "yyyymmdd;product;user".
QString parametersLogLine(const QDate& fecha, int producto, int usuario);
} // namespace vt::exchange
