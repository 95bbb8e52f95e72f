#pragma once
// The entity through which the import of books prepared in the auxiliary-books product adds
// withholding rows: one object for the whole import, filled per source row, asked whether the
// book holds the row already and then told to add it, each row in a transaction of its own.

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

class ClsRetencion {
public:
    vt::db::AliasManager* Cn = nullptr; // the books alias manager, for the transaction
    vt::db::Database* dbCn = nullptr;   // its "Nol" database
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0; // key of the last row added
    int32_t nlNumItemSuc = 0;
    int16_t nMeswrk = 0;
    QString cRut;
    QString cNombre;
    QString cDireccion;
    QString cCodDatoUsuario;
    uint8_t nbTipo = 0;
    QString nlNumDoc;
    QDate dtFechaDoc;
    double ndBruto = 0;
    double ndImpto = 0;
    double ndCredito = 0;
    double ndNeto = 0; // not read: the net is computed when the row is added
    double ndIncremento = 0;
    double ndPrestamo = 0;

    // True when the book holds the row (payee, month, type, trimmed number, establishment), and
    // also when the check failed: the importer then adds nothing. A failed check leaves its error
    // in mdNumErr and mcDesErr (and in gNumErrBD, gDesErrBD) for the importer to report.
    bool dbcValidar();
    // 0 when the row was added (nlNumItem its key), 10 when nothing was.
    int16_t dbcAgregar();
};
