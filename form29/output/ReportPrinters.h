#pragma once
// The Form 29 front through the report templates: the official front and the draft of 2006 to
// March 2008 (Form29.rpt, Form29Borr.rpt), and the draft fronts by period from April 2008. Each
// value reaches the template as one parameter "name;value;true", numbered from 0 without gaps.

#include "session/PrintState.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// variante 0 official (printed), any other the draft (preview).
void ImprimeF29Reporte(TablaImpresion& impresion, int16_t variante);
void ImprimeF29ReportePeriodo(TablaImpresion& impresion, int16_t variante);
// The back: variante 0 official (printed), 1 the draft (preview).
void ImprimeF29Reverso(TablaImpresion& impresion, int16_t variante);

namespace vt::f29out {

// The identification the fronts pass besides the codes.
struct Identificacion {
    int16_t tipoRut = 0; // 0 a company
    bool modificaAntecedentes = false;
};

// Entries 0 to 109 of the front.
QStringList frontParameters(TablaImpresion& impresion, const QVector<QString>& valores, const Identificacion& id);
// The draft template of a period from April 2008 ("\Form29Borr2016.rpt"...).
QString periodDraftTemplate(int16_t ano, int16_t mes);
// The entries of the period draft. `valores` is the caller's copy: code 714 is emptied in it
// when 715 is "0" or empty, so the shared print values stay as collected.
QStringList periodDraftParameters(TablaImpresion& impresion, QVector<QString>& valores, const Identificacion& id,
                                  int16_t ano, int16_t mes);
// The back's template by variant and period.
QString backTemplate(int16_t ano, int16_t mes, bool oficial);
// The back's entries: amounts 0 to 63 (547 computed on the official page), the identification
// block 64 to 78 (empty unless the data changed; e-mail and postal address over 15 characters
// left out with `aviso` set), and the draft's later codes by period.
QStringList backParameters(TablaImpresion& impresion, const QVector<QString>& valores, bool modificaAntecedentes,
                           bool oficial, int16_t ano, int16_t mes, QString& aviso);
// The report file of a template name: the program folder, "/../PAR" and the name.
QString reportPath(const QString& plantilla);

} // namespace vt::f29out
