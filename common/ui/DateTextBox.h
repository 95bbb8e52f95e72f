#pragma once
// The typed-date text boxes: rewritten or refused by the regional settings.

class QLineEdit;

// Rewrites a text that reads as a date as "dd/mm/yyyy" with the regional separator.
void FormateaFechaTexto(QLineEdit* txt);
// As FormateaFechaTexto; a text that is no date is refused, emptied and focused again.
void ValidaFechaTexto(QLineEdit* txt);
