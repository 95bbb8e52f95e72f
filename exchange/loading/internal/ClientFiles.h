#pragma once
// One data file of a client package: the table of the kinds of file (by the three letters of the
// file's name: the lines each reads, its book, and the steps of each of its documents), its
// fixed-width lines read into the book's document and detail records, and the file loaded into the
// books through the book stores, refused records and failures going to the package's load log.

#include "books/purchases/ComprasStore.h"
#include "books/remunerations/RegRem.h"
#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/VentasExp.h"
#include "books/sales/VentasNac.h"
#include "books/withholdings/Retenciones.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The load log of one package load (CargaDatos.shl in the taxpayer folder): our own UTF-8 file,
// started anew by each load, one entry a line.
class LogCarga {
public:
    QString NomArchivo;
    void Agregar(const QString& rut, const QString& libro, const QString& archivo, int32_t codigo,
                 const QString& mensaje);
    void CierraArchivo();
    int32_t NumeroLineas() const { return lineas_; }
    // Opens the log with the desktop's viewer.
    void Display() const;

private:
    bool abierto_ = false;
    int32_t lineas_ = 0;
};

// The records one reader fills: the kind's document and detail, and the identity line's name,
// RUT, foreign reference key and address.
struct RegistrosCarga {
    RegRem rem;
    RegRemDetalle remDet;
    RegRet ret;
    RegCom com;
    RegComDetalle comDet;
    RegVtaNac vna;
    RegVtaNacDetalle vnaDet;
    RegVtaExp vex;
    RegVtaExpDetalle vexDet;
    RegVtaBol vbo;
    RegVtaDev vde;
    RegVtaBolDevDetalle bolDet;
    QString nombre, clave, direccion;
    // The month and establishment the last document line named, whatever its kind.
    int16_t mesLeido = 0;
    int32_t sucLeida = 0;
};

struct LineaCliente; // one line of a kind's fixed-width layout

// One kind of client data file and what the load does with it. A new kind is one row of the table
// in ClientFiles.cpp.
struct ClientFileKind {
    const char* code;        // the three letters of the file's name, upper case
    int16_t book;            // the book code the establishment's month is enabled by
    const char* bookName;    // the book's name in the load log (UTF-8)
    const char* serverGroup; // the group in the name of the package the exchange server is asked for
    const std::vector<LineaCliente>& (*lines)();
    // A document named in the log, with the establishment's number as text.
    QString (*describe)(const RegistrosCarga&, const QString& sucursal);
    // The document's check: true when it may be written, else the refusal's code. Null: every
    // document may.
    bool (*check)(RegistrosCarga&, int32_t& codigo);
    bool (*writeDocument)(RegistrosCarga&); // true when it was stored
    bool (*writeDetail)(RegistrosCarga&);   // true when it was stored; null: the kind has no lines
    // The person (nEstadoRegistro 10) or foreign reference (11) of the document; true when it ran
    // well. Null: the kind has none.
    bool (*personOrReference)(RegistrosCarga&, int16_t& nEstadoRegistro);
    bool (*deleteMonth)(int16_t mes, int32_t sucursal);
};

// The kind of three letters, in any letter case; null for none.
const ClientFileKind* clientFileKind(const QString& tipo);

// Reads one line of the kind into the records: false when it was taken or ignored, true when a
// field did not convert (the fields before it keep their new values).
bool LeeLineaCliente(const QString& tipo, int16_t& nEstadoRegistro, RegistrosCarga& r, const QString& linea);

// A file the load refuses whole (logged with kRechazoArchivo): its documents name another month or
// establishment than its name, or it holds no document; its month must stay as it was.
inline constexpr int16_t kArchivoRechazado = 1;
inline constexpr int32_t kRechazoArchivo = 302;

// Loads one file (its book's month already replaced): 0 taken (refused records only logged, a book
// not enabled included), kArchivoRechazado refused whole, -1 the load stopped.
int16_t CargaArchivoCliente(const QString& sRuta, int16_t nAno, int16_t nMes, int32_t nSucursal, const QString& sTipo,
                            const QString& sVersion, const QString& sArchivo, LogCarga& log);

// The book code of a kind (0 for none) and its name in the log.
int16_t LibroCarga(const QString& tipo);
void NombreLibroCarga(QString& nombre, const QString& tipo);
void TextoErrorCarga(QString& texto, int32_t codigo);
