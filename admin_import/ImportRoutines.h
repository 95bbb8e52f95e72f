#pragma once
// The routines the administration data imports share: the rows they add (users, their links,
// legal representatives and theirs), the catalogue look-ups (commune, activity, taxpayer type),
// the clean-up of the texts the sources bring, the taxpayer file's line check and product
// numbers, and the RUT check of the text imports. None shows or logs anything: the calling import
// decides what to write in its log.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace vt::db {
class Database;
}

// The older sources' accented letters as their code page shows them turned into plain letters,
// "+" into "E" and "," into ".". "Ñ" and "ñ" stay.
QString NormalizaTexto(const QString& texto);

// The inserts: a failed statement leaves the database as it was and is not reported.
void InsertaUsuarioContrib(vt::db::Database& conexion, int16_t idUsuario, int16_t idContrib);
// The password is stored in the administration database's hash form.
void InsertaUsuario(vt::db::Database& conexion, const QString& login, const QString& clave);
void InsertaRepLegal(vt::db::Database& conexion, const QString& rut, const QString& nombre, const QString& paterno);
void InsertaRepContrib(vt::db::Database& conexion, int16_t idRep, int16_t idContrib);

// Null gives the empty text; any other value its text, trimmed.
QString TextoCampo(const QVariant& valor);
// The trimmed text without ".", "," and "-".
QString RutSinSimbolos(const QVariant& valor);

// The look-ups answer the id found as text, "0" for none, an empty input or a failure.
QString BuscaComuna(vt::db::Database& conexion, const QString& nombre, int16_t& idRegion);
// The catalogue's spelling of a commune name: "Ñ" written as "N" restored for the communes that
// carry it, and the older sources' names of three more.
QString NormalizaComuna(const QVariant& nombre);
QString BuscaActividad(vt::db::Database& conexion, const QString& codigo);
QString BuscaTipoContrib(const QString& rut, const QString& tipoEmpresa, const QString& segundoTipo);

// The taxpayer file's product numbers 1 to 5 are the product ids 6 to 10; anything else 0.
int16_t IdProducto(const QString& numero);
// Trimmed, cut to maximo characters when maximo is above 0, "," turned into ".".
QString AjustaTexto(const QString& texto, int maximo);
// Whether a split line of the taxpayer file is a "C", "R" or "P" record of its layout.
bool ValidaLinea(const QStringList& campos);
// The RUT of the text imports (digits and check digit): formateado receives NN.NNN.NNN-D.
bool ValidaRutImportado(const QString& rut, QString& formateado);
