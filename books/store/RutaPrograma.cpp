/*
 * Defines the one shared program folder string, empty until something assigns it.
 */
#include "books/store/RutaPrograma.h"

QString gRutaPrograma;
