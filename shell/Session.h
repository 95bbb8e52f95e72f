#pragma once
// Session values that the main window owns: the edition year and the working period.

#include <cstdint>

// The release year; set to 2021 by the main window's load before anything else runs.
extern int16_t gAnoPrograma;
// The working period (month 1 to 12, four-digit year), set when a taxpayer and period open.
extern int16_t gMesTrabajo;
extern int16_t gAnoTrabajo;
