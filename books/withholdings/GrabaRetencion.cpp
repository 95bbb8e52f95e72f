// The save of one withholding document and its export reference, putting the record's keys back when a
// write fails.

#include "books/store/BasesLibros.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/TotalesRet.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"
#include "session/Period.h"

namespace vt::books {

bool saveWithholding(RegRet& reg, const WithholdingSave& x)
{
    const int32_t claveAntes = reg.nlNumItem;
    const int32_t refAntes = reg.nlNumItemRefExp;
    auto fail = [&](const QString& mensaje) {
        gMensaje = mensaje;
        reg.nlNumItem = claveAntes;
        reg.nlNumItemRefExp = refAntes;
        return false;
    };
    vt::db::Error err;
    // The Form 29 database's level is opened first and committed last, so that a failure anywhere
    // before the books commit leaves code 155 as it was too.
    std::unique_ptr<vt::db::Transaction> f29;
    if (x.codigo155) {
        f29 = std::make_unique<vt::db::Transaction>(vt::f29::f29Database(), err);
        if (!err.ok())
            return fail(dbErrorText(err.number, err.text));
    }
    vt::db::Transaction tx(ret::nol(), err);
    if (!err.ok())
        return fail(dbErrorText(err.number, err.text));
    if (x.referencia) {
        gMensaje.clear();
        QString clave = x.clave;
        int32_t item = reg.nlNumItemRefExp;
        RegistraReferenciaExp(2, item, clave, x.nombre, x.direccion);
        if (!gMensaje.isEmpty())
            return fail(gMensaje);
        reg.nlNumItemRefExp = item;
    }
    if (x.persona && GrabaPersona(x.rut, x.nombre, x.direccion, 2))
        return fail(gMensaje);
    if (gBARegRet_Update(reg))
        return fail(gMensaje);
    if (x.codigo155) {
        TotRetF29 t;
        // The all-establishments sum writes the code inside the Form 29 level opened above.
        TotalesRetencionesF29(0, reg.nMesWrk, reg.nlNumItemSuc, t);
        // A code that cannot be read back is no code known to be written.
        double guardado = 0;
        vt::db::Error lectura;
        if (!TraerValorCodigoF29(QStringLiteral("155"), guardado, lectura) || guardado != t.Prestamo155)
            return fail(QStringLiteral("No se puede grabar el codigo : 155"));
    }
    if (!tx.commit(err))
        return fail(dbErrorText(err.number, err.text));
    if (f29 && !f29->commit(err))
        return fail(dbErrorText(err.number, err.text));
    return true;
}

} // namespace vt::books
