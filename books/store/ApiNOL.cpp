// The period's tax tables and the closing of the books aliases, run when a period is opened.

#include "books/store/ApiNOL.h"

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "books/store/BooksSession.h"
#include "platform/db/AliasManager.h"

void FijaTasaIVA(int16_t mes, int16_t anio) { gTasaIva = TasaIVAPeriodo(anio, mes); }

void CargaFactoresCorreccion(int16_t anio)
{
    CargaTramosImptoUnico(anio);
    FactoresCorreccionAnio(anio, gUtmImptoUnico);
}

void CierraBasesNol()
{
    auto& gestor = vt::books::booksAliasManager();
    vt::db::Error err;
    for (const char* alias : {"DefL", "Nol", "BVParamNOL_2012"})
        gestor.closeAlias(QString::fromLatin1(alias), err);
    gGestorBD.reset();
}
