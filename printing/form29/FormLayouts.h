#pragma once
// The stored layouts of the pre-printed Form 29 pages in the print-layout database Form_Imp.mdb
// (PAR, template in NEW): one FORMULARIO row per owner (the taxpayer's dotted RUT, or "TODOS" for
// all) and template file, its items in CODIGOS_FORM. The template file of a page by period, the
// loads of a stored layout into a layout's codes, and the save, all or nothing.

#include "platform/db/Database.h"
#include "printing/page/PrintLayout.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vt::printing {

inline const QString kDuenoGeneral = QStringLiteral("TODOS");

// The report template of a page (1 front, 2 back) for a working year and month.
QString plantillaPaginaF29(int16_t pagina, int16_t ano, int16_t mes);
// PAR/Form_Imp.mdb and NEW/Form_Imp.mdb beside the program folder.
QString formImpPath();
QString formImpTemplatePath();
// The empty print-layout database.
bool createFormImpTemplate(const QString& path, vt::db::Error& err);

struct StoredLayout {
    qint64 id = 0;
    QString archivo;
    double mrgIzq = 0, mrgDer = 0;
    QString fuente;
    int16_t tamano = 9;
};
// The first layout of an owner for a template file; empty when none (err set on failure).
std::optional<StoredLayout> findLayout(vt::db::Database& db, const QString& dueno, const QString& archivo,
                                       vt::db::Error& err);

// Moves the items to the stored positions (by label for the header rows, by parameter for the
// codes); adds, removes and revalues nothing.
bool loadStoredPositions(vt::db::Database& db, qint64 id, int16_t pagina, ListCod& codigos, vt::db::Error& err);

// The owner of a save kind: 1 the taxpayer (`rut`), 2 and 3 "TODOS".
QString layoutOwner(int16_t tipo, const QString& rut);
// Stores the layout for the owner and template: the row keeps its key, the items are rewritten in
// list order with ORDEN from 0; kind 3 also removes the personal layouts of the template when
// the general one had items. All or nothing: on failure the stored layouts stay as they were.
bool saveLayout(vt::db::Database& db, int16_t tipo, const QString& rut, const QString& archivo, const Formulario& formu,
                vt::db::Error& err);

} // namespace vt::printing

// The item list of a stored front layout: header items, the codes added to the form since, then
// the stored codes. A layout without header rows takes the initial front items instead.
bool CargaConfigCodigosANV(vt::db::Database& db, qint64 id, ListCod& codigos, int16_t ano, int16_t mes,
                           vt::db::Error& err);
// The stored back items; a layout without code rows takes the initial back items.
bool CargaConfigCodigosREV(vt::db::Database& db, qint64 id, ListCod& codigos, vt::db::Error& err);
// True for the thirteen header items of the front (exact names).
bool TIDUSENCERO(const QString& nombre);
// The Form 29 code of an item name: 0 for a header item, else the number after "Cod_".
int16_t codTidu(const QString& nombre);
// Opens the print-layout database; when the file is missing the template is copied into place
// and the answer is false for this call (err says why).
bool AbreFormImp(vt::db::Database& db, vt::db::Error& err);
