#pragma once
// The parsing engine: reads a source file as its template describes it (code page, leading
// lines or characters, character filter, fixed fields or delimited columns, decimal separator)
// into the canonical database open under "ICN": the record table <base>_R1 with every field of
// the book's first record type, and <base>_ERR with one row per refused field. Good and bad
// records are counted in the callback, which hears the start, at least each tenth of the bytes,
// and the end; a stop asked at a notice keeps the records written until then.

#include "import_assistant/Engine.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vt::db {
class Database;
}

class ImpArchivoPlantilla : public ImpArchivo {
public:
    void setPlantilla(const Plantilla& plantilla) override { plantilla_ = plantilla; }
    void setAplicacion(Aplicacion& app) override { app_ = &app; }
    void setCallBack(WzCallBack& callBack) override { callBack_ = &callBack; }
    void setArchivo(const QString& path) override { archivo_ = path; }
    QString archivo() const { return archivo_; }

    bool Importar() override;
    QStringList tablas() const override { return tablas_; }
    QString nombreCanonico() const override { return nombre_; }
    ErrorRevision RevisaImportado() override;
    RegistroMotor* oRegistro() override { return &registro_; }

    // Reads the template's book and makes the result structure's record, without importing.
    bool Prepara(vt::db::Error& err);
    // Names the result after a canonical database already imported: base + "_R" + n for each
    // record type of the template.
    void NombraDestino(const QString& base);
    const Documento& documento() const { return documento_; }
    // Why Importar answered false; empty otherwise.
    QString ultimoError() const { return error_; }

private:
    bool importa(vt::db::Database& db, vt::db::Error& err);

    Plantilla plantilla_;
    Aplicacion* app_ = nullptr;
    WzCallBack* callBack_ = nullptr;
    QString archivo_;
    Documento documento_;
    RegistroMotor registro_;
    QString nombre_;
    QStringList tablas_;
    QString error_;
};

class FabricaImpArchivoPlantilla : public FabricaImpArchivo {
public:
    std::unique_ptr<ImpArchivo> crear() override { return std::make_unique<ImpArchivoPlantilla>(); }
};

namespace vt::ia {

// One record of a delimited line cut as the column preview cuts it: every piece between
// delimiters; a piece longer than 2 characters that begins with the text qualifier loses its
// first and last characters.
QStringList cortaDelimitado(const QString& linea, const QString& separador, const QString& calificador);

} // namespace vt::ia
