#pragma once
// The record editor's rules apart from its window: a record of the process loaded into rows
// (caption, value text, error mark) with the period rules and the import's error rows, the
// check of one typed value, the record check before saving, the month-and-year check, the change
// test and the save. The record is read and written, and its error rows deleted, through the
// canonical database's alias "ICN": the opener holds its transaction there.

#include "import_assistant/EngineRecord.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace vt::db {
class Database;
}

namespace vt::ia {

struct FilaEdicion {
    QString caption;    // column 0: the result grid's caption
    QString columna;    // the record column
    QString valor;      // column 1
    QString error;      // column 2
    bool marca = false; // the error picture beside the text
};

struct Edicion {
    qlonglong lRegNum = 0;
    std::vector<FilaEdicion> filas; // record columns 3 and on
    QVariantList almacenados;       // their stored values
    QStringList originales;         // value texts at loading
    int filaMes = -1;
    int filaAno = -1;
    bool compras = false; // "Libro de Compras"
    int mesProceso = 0;
    int anoProceso = 0;
    bool estadoError = false; // the status line's picture: 10 when true, 11 otherwise
    QString estado;           // the status line
};

// "[" + code + "]" + the description of tblError; "[" + code + "] Error sin descripción. " without a row.
QString TraDescError(vt::db::Database& iplp, int codigo);

// Loads record lRegNum of the record table; captions are the result grid's, by column ordinal.
bool cargaEdicion(vt::db::Database& icn, vt::db::Database& iplp, const QString& tabla, const QString& canonico,
                  qlonglong lRegNum, const QStringList& captions, const QString& libro, int mes, int ano, Edicion& e,
                  vt::db::Error& err);

// The check of the value t typed on row fila (the editing box losing the focus).
void revisaCampo(Edicion& e, int fila, const QString& t, RegistroMotor& registro, vt::db::Database& iplp);
// The engine's checks of the whole record, redrawing the error column and the status line.
bool ValidaDatos(Edicion& e, RegistroMotor& registro, vt::db::Database& iplp);
// Month and year against the process; failures write their texts and the status line.
bool ValidaPeriodo(Edicion& e);
bool CambioDatos(const Edicion& e);
// Writes the record's values (amounts as numbers), a blank state and code 0, and deletes its
// error rows; all through icn. False (err filled) when the database refuses.
bool ReemplazaCampos(const Edicion& e, RegistroMotor& registro, vt::db::Database& icn, const QString& tabla,
                     const QString& canonico, vt::db::Error& err);

} // namespace vt::ia
