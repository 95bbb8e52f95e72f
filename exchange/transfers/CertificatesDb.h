#pragma once
// The taxpayer's database of the certificates product (Kovr2016.mdb in the taxpayer's folder):
// its copy from the template, its opening on a manager of its own with the product's settings and
// the layout upgrade, and the row services the transfer to that product uses.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::db {
class Database;
}

// True when the opening ran to its end; a copy, open or database error shows its message, leaves
// the database closed and the path empty, and answers False.
bool AbreBaseCertificados();
void CierraBaseCertificados();
bool CopiaBaseCertificados(const QString& carpeta);
// Brings the layout up to the current one; running it again changes nothing. err: an error the
// opening's trap handles (a version that is not a number, a failed read or write).
void ActualizaBaseCertificados(vt::db::Database& db, vt::db::Error& err);

// The parameter family. The "Db" forms take the database; the others work on the open one.
QString LeeParametroCertDb(vt::db::Database& db, const QString& nombre, bool& porDefecto, vt::db::Error& err);
QString LeeParametroCert(const QString& nombre, vt::db::Error& err);
// Errors of the write are ignored.
void GrabaParametroCertDb(vt::db::Database& db, const QString& nombre, const QString& valor,
                          const QString& descripcion);
void GrabaParametroCert(vt::db::Database& db, const QString& nombre, const QString& valor, const QString& descripcion,
                        vt::db::Error& err);
void MarcaTraspaso(vt::db::Database& db, int32_t valor, vt::db::Error& err);

// Exact letter case, unlike the database's own look-up.
bool ExisteTabla(vt::db::Database& db, const QString& tabla);
bool ExisteTablaF1897(vt::db::Database& db);
bool ExisteTablaF1822Cert(vt::db::Database& db);
// Every text column takes the empty text already: nothing to change.
void PermiteLargoCero(vt::db::Database& db, const QString& tabla, const QString& campo);
// Runs the index statement; every error (an index that exists already) is ignored. campos is
// used from position 1, as many as cuantos.
void CreaIndice(vt::db::Database& db, const QString& indice, const QString& tabla, const QStringList& campos,
                int16_t cuantos, bool unico, bool primario);

// The data and numbering tables of a certificate kind; empty for kind 12 and outside 0 to 15.
QString TablaDatosCert(int16_t tipo);
QString TablaNumeracionCert(int16_t tipo);
void BorraDatosCertificado(vt::db::Database& db, int16_t tipo, vt::db::Error& err);
// False, with nothing written, for a negative number.
bool NumeraCertificado(vt::db::Database& db, const QString& rut, int32_t numero, int16_t tipo, vt::db::Error& err);
void GrabaCliente(vt::db::Database& db, const QString& rut, const QString& nombre, const QString& contribuyente,
                  vt::db::Error& err);

void MensajeErrorCert(const QString& texto);

namespace vt::exchange {

inline constexpr const char* kBaseCertificados = "Kovr2016.mdb";
inline constexpr const char* kAliasCertificados = "Kovr2016";

// The certificates product's template at the layout this release knows (version "3"); version
// "0", "1" or "2" gives the layout of those releases, for an upgrade.
bool creaBaseCertificados(const QString& path, const QString& version, vt::db::Error& err);

// The statement CreaIndice runs.
QString sentenciaIndice(const QString& indice, const QString& tabla, const QStringList& campos, int16_t cuantos,
                        bool unico, bool primario);

} // namespace vt::exchange
