#pragma once
// The template-import engine's objects as the assistant uses them: the book definition
// (Documento) read from "IPLP", the template (Plantilla) kept in "IPLD" with its record types and
// field items, the template list of a book, and the import-file object that reads a source file
// into the canonical database open under "ICN". The parsing engine itself implements ImpArchivo;
// the assistant drives it through this interface only.

#include "import_assistant/EngineRecord.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Aplicacion;
class WzCallBack;

struct CampoDocumento {
    int32_t lId = 0;
    QString cNombre;
    QString cNomDisplay;
    QString cNomUser;
    QString cObliga; // "O" mandatory
    QString cTipo;
};

struct RegistroDocumento {
    int32_t lId = 0;
    QString cNombre;
    std::vector<CampoDocumento> oCampos;
};

// A book definition.
class Documento {
public:
    int32_t lId = 0;
    QString cNombre;
    QString cCarpeta; // folder name under the taxpayer's IMPORT folder
    std::vector<RegistroDocumento> registros;

    // Reads the definition of lId from "IPLP"; false when the alias fails or there is no book.
    bool Load(Aplicacion& app, vt::db::Error& err);
    // The field of the first record type named cNombre (letter case ignored); null when none.
    const CampoDocumento* campo(const QString& nombre) const;
};

struct ItemLista {
    int32_t lId = 0;
    QString cNombre;
};
// The book list in its order (lId, cNombre).
std::vector<ItemLista> listaDocumentos(Aplicacion& app, vt::db::Error& err);

struct CampoPlantilla {
    int32_t lIdCampo = 0; // field of the book definition
    QString cNomUser;
    int32_t lCmpOrd = 0; // column order from 1; 0 when not associated
    int32_t lCmpPos = 0; // start, fixed width
    int32_t lCmpLen = 0; // length, fixed width
};

struct RegistroPlantilla {
    int32_t lIdReg = 0;
    std::vector<CampoPlantilla> oCampos;
};

// A template. Every property round-trips through Save and Load.
class Plantilla {
public:
    int32_t lId = 0; // 0 for a new template
    QString cNombre;
    QString cDesc;
    int32_t lIdDoc = 0;
    QString cTipoArch;   // "FIJO" or "CSV"
    QString cSepCampo;   // a blank for "FIJO"
    QString cCodigoChar; // "WIN" or "DOS"
    QString cSepDec;     // "," or "."
    bool bHeader = false;
    QString cDelimTexto;
    int32_t nSaltar = 0; // leading lines (or characters, after the header line) to skip
    bool bContinuos = false;
    bool bFiltro = false;
    std::array<QString, 256> filtro; // replacement per character code; empty: none
    bool bMultiReg = false;
    QString cPathWork;
    QDate dFechaCreacion;
    std::vector<RegistroPlantilla> registros;

    // Reads template lId with its record types and fields (their user names from "IPLP").
    bool Load(Aplicacion& app, vt::db::Error& err);
    // Writes a new template (lId 0) or replaces the one of lId, with its record types and
    // fields, in one transaction of "IPLD"; lId then holds its identifier.
    bool Save(Aplicacion& app, vt::db::Error& err);
};

struct PlantillaListada {
    int32_t lId = 0;
    QString cnombre;
    QString cPath; // folder of the taxpayer's last source file with it (tblPltRel), empty when none
};
// The templates of a book, by name; cPath for the taxpayer's RUT without check digit.
std::vector<PlantillaListada> listaPlantillas(Aplicacion& app, int32_t lIdDoc, const QString& rutSinDigito,
                                              const QString& convenio, vt::db::Error& err);

// The import-file object of the parsing engine.
class ImpArchivo {
public:
    virtual ~ImpArchivo() = default;
    virtual void setPlantilla(const Plantilla& plantilla) = 0;
    virtual void setAplicacion(Aplicacion& app) = 0;
    virtual void setCallBack(WzCallBack& callBack) = 0;
    virtual void setArchivo(const QString& path) = 0;
    // Reads the source file into the database of "ICN": the record table of record type 1 and
    // its error table, an error row per refused field, the counts in the callback; stops when
    // the callback's bCancelar is set. False when it could not run at all.
    virtual bool Importar() = 0;
    // The record tables written, record type 1 first.
    virtual QStringList tablas() const = 0;

    // The canonical name: the record tables' base (the error table is it + "_ERR").
    virtual QString nombreCanonico() const;
    // The engine's own check of the imported data; lError 0 when it found nothing.
    struct ErrorRevision {
        bool bError = false;
        int32_t lError = 0;
    };
    virtual ErrorRevision RevisaImportado() { return {}; }
    // The first record of the result structure, for checks of single records; null when the
    // engine has none.
    virtual RegistroMotor* oRegistro() { return nullptr; }
    // Conversion lists by table name: codes as source files write them, and as stored.
    std::map<QString, QVariantList> colCodigosExternos;
    std::map<QString, QVariantList> colCodigosSistema;
};

// Makes import-file objects; the program has none until the parsing engine is in.
class FabricaImpArchivo {
public:
    virtual ~FabricaImpArchivo() = default;
    virtual std::unique_ptr<ImpArchivo> crear() = 0;
};
