#pragma once
// The program folder as the book and Form 29 windows' help calls read it (no trailing separator).

#include <QString>

extern QString gRutaPrograma;
