#pragma once
// What the wizard does with a template and an imported file besides the run: the new template
// saved from the pages, a template copied back into the pages and its associations replayed,
// the check of the imported file that decides the registry state, the environment of a pending
// process prepared again, and the conversion lists handed to an import-file object.

#include "import_assistant/Engine.h"
#include "import_assistant/Registry.h"
#include "import_assistant/WizardRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class Aplicacion;
class ImpArchivoPlantilla;
class WzCallBack;

namespace vt::ia {

// ---- templates -------------------------------------------------------------------------------

// The pages' settings a new template is saved from.
struct PaginasPlantilla {
    int32_t lIdDoc = 0;
    QString txtNombrePlantilla;
    QString txtDescripcionPlantilla;
    bool fijo = true;
    QString cSeparador;
    bool msDos = false;
    bool chkHeadRegistro = false;
    bool chkDelimitadorTexto = false;
    QString txtDelimitadorTexto;
    bool decimalComa = true;
    QString txtNulos = QStringLiteral("0");
    bool chkRegistrosContinuos = false;
    QString txtHeader = QStringLiteral("1");
    bool chkFiltro = false;
    std::array<QString, 256> filtro;
    std::vector<RegistroDocumento> registrosArchivo; // the tree of the file, in order
    std::vector<std::pair<int, int>> colCamposFijos;
    QString cRutContrib;
    QString cCarpetaLibro;
    QDate hoy;
};

// Saves the template of the pages. lIdGrabado is the identifier this process saved before (the
// page entered again): that template is saved over; 0 saves a new one. The leading count is
// the entered number, plus the header lines of a line-by-line file. Answers the saved template (lId set) or false with err.
bool GrabaPlantilla(Aplicacion& app, const PaginasPlantilla& paginas, const Asociacion& asociacion, int32_t lIdGrabado,
                    Plantilla& plantilla, vt::db::Error& err);

// What a copied template sets on the pages.
struct PaginasCopiadas {
    bool fijo = true;
    bool msDos = false;
    bool chkHeadRegistro = false;
    bool chkDelimitadorTexto = false;
    QString txtDelimitadorTexto;
    QString txtNulos;
    bool chkRegistrosContinuos = false;
    bool chkFiltro = false;
    QStringList celdasFiltro;       // only with the filter
    std::vector<int32_t> registros; // record types to move into the tree of the file, in order
};
// txtHeader is the header box's line count, which the save added to the leading lines of a
// line-by-line template.
PaginasCopiadas CargaPlantillaClone(const Plantilla& plantilla, const QString& txtHeader);

// The associations of a copied template: (row of the field list, source column from 0) in row
// order. completo is false when the list has more rows than the template's first record type
// has fields (the replay stops there).
struct Reasociacion {
    std::vector<std::pair<int, int>> asignaciones;
    bool completo = true;
};
Reasociacion AsociarCamposClone(const Plantilla& plantilla, int filas, int columnas);

// ---- the imported file -----------------------------------------------------------------------

// The article-24 notice the run leaves for the first check after it.
struct AvisoDfl {
    bool MensajeDfl = false;
    int ContMensajeDfl = 0;
};

enum class EtiquetaArchivo { SinCambio, ConProblemas, SinErrores };
struct Validacion {
    bool valido = false;
    EtiquetaArchivo etiqueta = EtiquetaArchivo::SinCambio;
};
// Reopens "ICN" on the canonical database and checks, in order: records with an error type,
// RUTs repeated in a month (books 1 and 7 only), the engine's own check. texto takes the reason
// of a failure. The notice is shown (once) before any check decides.
Validacion ValidaArchivoImportado(Aplicacion& app, ImpArchivo& imp, const QString& cBDCanonica, int idLibro,
                                  AvisoDfl& aviso, QString& texto);

// A pending process made ready again without importing.
struct Ambiente {
    Plantilla plantilla;
    Documento documento;
    std::unique_ptr<ImpArchivoPlantilla> imp;
    QString cBDCanonica;
    QString archivo; // the source path as the import object gives it
};
// False (after its message) when the canonical database is missing or anything fails.
bool PreparaAmbienteImport(Aplicacion& app, const ProcesoRegistrado& fila, const QString& cBDParametros,
                           WzCallBack& callBack, Ambiente& ambiente);

// The canonical name of a canonical database path: its file name, ".mdb" made "_", one trailing
// "_" dropped.
QString nombreDestino(const QString& cBDCanonica);

// The six conversion tables of "PARAM" into the import object's lists, each ending with "".
void CargaConversiones(Aplicacion& app, ImpArchivo& imp);

} // namespace vt::ia
