#pragma once
// Steps of the period open that widen the taxpayer's Form 29 database of the year: tables
// created when missing and columns added to the month tables of the working month. Each step
// adds only what is missing, so a step cut short is completed at the next opening.

#include "platform/db/DbError.h"

#include <QString>
#include <functional>

namespace vt::db {
class AliasManager;
}

namespace vt::f29 {

// The Form 29 database the steps work on: the alias manager, its alias and the month; the PPM
// table routine (0 when all went well), run by the PPM step when set. Until a base is given
// the steps use gGestorBDF29 with gAliasF29, the working month gMesTrabajo and fncModTablaPPM.
struct F29StepsDatabase {
    vt::db::AliasManager* manager = nullptr;
    QString alias = QStringLiteral("FORM29");
    int month = 0;
    std::function<int()> ppmTableRoutine;
};
void useF29StepsDatabase(F29StepsDatabase base);

// The first failure of a step of the month's layout since the last clear (ok when none), another
// program's hold or any other, and the file it failed on: the opening does not show a month whose
// layout a step left incomplete. What a step answers when its work is done already or its table is
// not the period's (a table or column already there, a table missing) is no failure. `path` empty:
// the Form 29 file the steps work on.
void clearLayoutFailure();
vt::db::Error layoutFailure();
QString layoutFailureFile();
void noteLayoutFailure(const vt::db::Error& err, const QString& path = {});

// While it lives, the layout's steps leave the telling of their failures to the opening, which
// tells the one it reads from layoutFailure().
class LayoutFailuresToldByCaller {
public:
    LayoutFailuresToldByCaller();
    ~LayoutFailuresToldByCaller();
    LayoutFailuresToldByCaller(const LayoutFailuresToldByCaller&) = delete;
    LayoutFailuresToldByCaller& operator=(const LayoutFailuresToldByCaller&) = delete;
};
bool layoutFailuresToldByCaller();
// A layout step's failure: noted for the opening, and shown as showF29Failure shows it (`texto` for
// a failure of its own, the file for a hold) unless the opening tells it.
void showLayoutFailure(const QString& texto, const vt::db::Error& err);

// The table a "Create Table <name> (...)" statement makes.
QString createdTableName(const QString& sqlCreate);

} // namespace vt::f29

// Transactional steps: the status is 3 when columns or the table were added and committed, 2
// when there was nothing to add (or a statement failed and everything was rolled back), -1 when
// the begin, commit or rollback failed.
void CreaTablaIEPD(double& numErr, int& estado);
void CreaTablaIVAExport(double& numErr, int& estado);
void AgregaCamposRetencionComdata(double& numErr, int& estado);
void dbcUpdateTblComData_NCFC(double& numErr, int& estado);
void dbcUpdateTblComData_NDFC(double& numErr, int& estado);
void AgregaCamposFcoComdata(double& numErr, int& estado);
void CreaTablaDETc511Mes(double& numErr, int& estado);
// Older members of the same shape that no step runs any more; kept for the layout they give.
void CreaTablaTOLMARMes(double& numErr, int& estado);
void CreaTablaAjustesMes(double& numErr, int& estado);
void dbcAgregaOtrosTotalAfectos_old(double& numErr, int& estado);
void CreaTablaSinPPMMes(double& numErr, int& estado);
void AgregaCamposTiduForm29(double& numErr, int& estado);
void AgregaCamposDetTotF29(double& numErr, int& estado);
void dbcAlteraCampoDeta09_old(double& numErr, int& estado);
// Older operations that nothing runs: lines 29, 37, 38, 39 and 51 of the month record (gRsF29)
// set to 0, telling the user which ones held values; EmbExtra of DETA9_<mm> filled from Emb.
void DeleteRetenciones_old();
void Parche_EmbExtra_Old();

int dbcAgregaComprasSuper(double& numErr);
int dbcAgregaComprasInmueble(double& numErr);

// Widening of the month record table F29_<mm>: False when the missing columns of the step were
// added (and the month's row set), True when there was nothing to add or a statement failed.
bool dbcAgregaCamposTasaMin();
bool dbcAgregaCamposCod127();
bool dbcAgregaCamposCod127_LT();
bool dbcAgregaCodigos700a711();
bool dbcAgregaCodigos712a720();
bool dbcAgregaCodigos721a724();
bool dbcAgregaCamposA20326();
bool dbcAgregaCodigos729y730();
bool dbcAgregaCodigos725a737();
bool dbcAgregaCodigos738a745();
bool dbcAgregaCampoB750();
bool dbcNulosACeroCamposF29();

// Side tables of the month.
bool dbcAgregaCamposIEPD();
bool dbcAgregaCamposPPM();
bool dbcAgregaDelGiroVtaData();
